// The module drawer of the QUERSAL plans: a row of 100 modules (the most a
// plan draws), each moved to its place and, with orientation 1, mirrored,
// then the drawing saved. Reports the time per module and the entities.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench_beam/modulo.h"
#include "comun.h"
#include "estado/EstadoPrograma.h"
#include "platform/acad/acad.h"

namespace {

void BM_FilaModulos(benchmark::State& state) {
    const int numModulos = static_cast<int>(state.range(0));
    const auto orientacion = static_cast<int16_t>(state.range(1));
    const bool guardar = state.range(2) != 0;
    const auto ruta = rutaGuardadoBench("bench_modulo_banco");
    int entidades = 0;
    for (auto _ : state) {
        DibujoBench d;
        auto& [estado, app, doc] = d;
        double x = 0;
        for (int k = 1; k <= numModulos; ++k) {
            // Alternating half lengths, as a plan's module editor leaves them.
            const double w3 = k % 2 ? 5000 : 4500, w4 = k % 2 ? 5000 : 5500;
            benchmark::DoNotOptimize(
                dibujarModuloVigaBanco(*estado, 10000, {x, -10000, 0}, w3, w4, orientacion, 0, 25));
            x += w3 + w4;
        }
        if (guardar) doc->SaveAs(ruta.string());
        entidades = doc->ModelSpace().Count();
    }
    std::filesystem::remove(ruta);
    state.counters["entidades"] = entidades;
    state.counters["por_modulo"] =
        benchmark::Counter(static_cast<double>(numModulos),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Modules, orientation, saved (1) or not (0).
BENCHMARK(BM_FilaModulos)
    ->Args({1, 0, 0})
    ->Args({100, 0, 0})
    ->Args({100, 1, 0})
    ->Args({100, 1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
