// The largest regular ZENTARIKO building the dialogs allow: 10 naves with
// cranes, 49 intermediate frames, 49 facade columns a side; from the entry
// call to the saved drawing. Reports entities and peak memory as counters.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "comun.h"
#include "estado/EstadoPrograma.h"
#include "bench/write_floor.h"
#include "platform/acad/acad.h"
#include "zentariko/regular/entrada.h"

namespace {

void BM_EdificioMayor(benchmark::State& state) {
    const auto ruta = rutaGuardadoBench("bench_zentariko");
    int entidades = 0;
    benchfloor::EntryToSaved tiempos;
    for (auto _ : state) {
        DibujoBench d;
        auto& [estado, app, doc] = d;
        acad::registry::Register("Autocad.Application.16", app);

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

        tiempos.start();
        dibujarPlantaRegularZentariko(*estado, numNaves, altura, porticos, texto, libre);
        doc->SaveAs(ruta.string());
        tiempos.stop();
        entidades = doc->ModelSpace().Count();
        acad::registry::Unregister("Autocad.Application.16");
    }
    tiempos.report(state, ruta.string());
    std::filesystem::remove(ruta);
    contarEntidadesYMemoria(state, entidades);
}

BENCHMARK(BM_EdificioMayor)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
