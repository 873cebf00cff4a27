// The largest regular ZENTARIKO building the dialogs allow: 10 naves with
// cranes, 49 intermediate frames, 49 facade columns a side; from the entry
// call to the saved drawing. Reports entities and peak memory as counters.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "estado/EstadoPrograma.h"
#include "platform/acad/acad.h"
#include "zentariko/regular/entrada.h"

namespace {

void BM_EdificioMayor(benchmark::State& state) {
    const auto ruta =
        std::filesystem::temp_directory_path() / ("bench_zentariko_" + std::to_string(::getpid()) + ".dxf");
    int entidades = 0;
    for (auto _ : state) {
        auto estado = std::make_unique<EstadoPrograma>();
        auto app = std::make_shared<acad::Application>();
        auto doc = std::make_shared<acad::Document>();
        app->ActiveDocument(doc);
        acad::registry::Register("Autocad.Application.16", app);
        estado->comun.acadApp = app;
        estado->comun.acadDoc = doc;
        estado->comun.acadDoc2 = doc;

        auto& c = estado->comun;
        auto& z = estado->zentariko;
        double numNaves = 10, altura = 10000, texto = 250;
        int16_t porticos = 49;
        bool libre = false;
        const double longitud = 100000, luz = 30000;
        c.numNaves = numNaves;
        c.alturaTexto = texto;
        z.pendientePorcentaje = 10;
        z.longitudMaxima = longitud;
        z.numPorticosIntermedios = porticos;
        for (int i = 0; i < 10; ++i) {
            c.lucesNave[i] = luz;
            c.puenteGruaNave[i] = "Si";
            z.longitudesNavePortico[i] = longitud;
            for (int s = 0; s < 2; ++s) {
                z.numPilaresFachadaNave[s][i] = 49;
                for (int j = 1; j <= 50; ++j) z.huecosFachada[s][i][j] = luz / 50;
            }
        }
        for (int k = 1; k <= 50; ++k) z.distPorticos[k] = longitud / 50;

        dibujarPlantaRegularZentariko(*estado, numNaves, altura, porticos, texto, libre);
        doc->SaveAs(ruta.string());
        entidades = doc->ModelSpace().Count();
        acad::registry::Unregister("Autocad.Application.16");
    }
    std::filesystem::remove(ruta);
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    state.counters["entidades"] = entidades;
    state.counters["memoria_pico_MB"] = static_cast<double>(uso.ru_maxrss) / 1024.0;
}

BENCHMARK(BM_EdificioMayor)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
