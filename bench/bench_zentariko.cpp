// The largest regular ZENTARIKO building the dialogs allow: 10 naves with
// cranes, 49 intermediate frames, 49 facade columns a side; from the entry
// call to the saved drawing. Reports entities and peak memory as counters.
#include <benchmark/benchmark.h>

#include "bench/write_floor.h"
#include "comun.h"
#include "estado/EstadoPrograma.h"
#include "platform/acad/acad.h"
#include "zentariko/regular/entrada.h"

namespace {

void BM_EdificioMayor(benchmark::State& state) {
    medirHastaGuardado(
        state, "bench_zentariko",
        [](DibujoBench& d, benchfloor::EntryToSaved& tiempos) {
            auto& [estado, app, doc] = d;
            acad::registry::Register("Autocad.Application.16", app);

            const double longitud = 100000, luz = 30000;
            estadoZentarikoMayor(*estado, longitud, luz);
            // The regular plan also reads each nave's length and its facade columns.
            auto& z = estado->zentariko;
            for (int i = 0; i < 10; ++i) {
                z.longitudesNavePortico[i] = longitud;
                for (int s = 0; s < 2; ++s) {
                    z.numPilaresFachadaNave[s][i] = 49;
                    for (int j = 1; j <= 50; ++j) z.huecosFachada[s][i][j] = luz / 50;
                }
            }
            double numNaves = 10, altura = 10000, texto = 250;
            int16_t porticos = 49;
            bool libre = false;

            tiempos.start();
            dibujarPlantaRegularZentariko(*estado, numNaves, altura, porticos, texto, libre);
        },
        [](DibujoBench&) { acad::registry::Unregister("Autocad.Application.16"); });
}

BENCHMARK(BM_EdificioMayor)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace

BENCHMARK_MAIN();
