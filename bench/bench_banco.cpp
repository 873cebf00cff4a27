// The stand-alone bench beam from the entry call to the saved drawing, for
// growing module lengths. The dialog sets no upper bound on the length, so
// the range runs from the default 10 m to 1 km: IPE 200, both halves, sheet
// roof (the only covering whose purlins go on without bound) and false
// ceiling. Reports entities and peak memory as counters.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/write_floor.h"
#include "bench_beam/entrada.h"
#include "comun.h"
#include "estado/EstadoPrograma.h"
#include "kit/mensajes.h"
#include "platform/acad/acad.h"

namespace {

void BM_VigaBanco(benchmark::State& state) {
    const std::string longitud = std::to_string(state.range(0));
    const std::string mitad = std::to_string(state.range(0) / 2);
    const std::string cubierta = state.range(1) == 0   ? "Chapa"
                                 : state.range(1) == 1 ? "Panel"
                                                       : "Fibrocemento";
    const auto ruta = rutaGuardadoBench("bench_banco");
    ServicioMensajesTemporal silencio{
        [](const std::string&, BotonesMensaje) { return RespuestaMensaje::Aceptar; }};
    int entidades = 0;
    benchfloor::EntryToSaved tiempos;
    for (auto _ : state) {
        std::filesystem::remove(ruta);  // a new file, as the floor writes one
        DibujoBench d;
        auto& [estado, app, doc] = d;
        int16_t tamano = 200;
        tiempos.start();
        dibujarVigaBanco(*estado, "Ambos", "IPE", tamano, longitud, mitad, mitad, "0", "35", cubierta,
                         "Policarbonato Simple", "", "", "", "", "Sí");
        doc->SaveAs(ruta.string());
        tiempos.stop();
        entidades = doc->ModelSpace().Count();
    }
    tiempos.report(state, ruta.string());
    std::filesystem::remove(ruta);
    contarEntidadesYMemoria(state, entidades);
}

// Lengths in mm; second argument: 0 "Chapa", 1 "Panel", 2 "Fibrocemento".
// 13800 is about the longest module whose fibre-cement roof the sheet tables
// still cover.
BENCHMARK(BM_VigaBanco)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({10000, 2})
    ->Args({13800, 2})
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
