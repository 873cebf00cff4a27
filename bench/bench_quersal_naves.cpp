// The largest regular QUERSAL building the dialogs allow: 10 naves with
// cranes, 100 modules. BM_NavesMayores: the module row drawn by the module
// drawer, then every nave's plan, section, dimensions and axes (the naves
// alone), then saved. BM_PlantaRegularMayor: the whole run through the entry,
// elevation included, then saved. Both report entities and peak memory as
// counters.
#include <benchmark/benchmark.h>

#include "bench/write_floor.h"
#include "bench_beam/modulo.h"
#include "cad/preparar.h"
#include "cad/tiposlinea.h"
#include "comun.h"
#include "estado/EstadoPrograma.h"
#include "platform/acad/acad.h"
#include "quersal/regular/entrada.h"
#include "quersal/regular/modulos.h"
#include "quersal/regular/nave.h"

namespace {

void BM_NavesMayores(benchmark::State& state) {
    medirHastaGuardado(state, "bench_quersal", [](DibujoBench& d, benchfloor::EntryToSaved& tiempos) {
        auto& [estado, app, doc] = d;
        asegurarTipoLinea(*estado, "Trazo_y_punto");
        prepararDibujoQuersal(*estado, 250, estado->quersal.regular.osmodeGuardado);
        tiempos.start();

        // The module row as the elevation draws it, one module drawer call each.
        auto& q = estado->quersal;
        q.numModulos = 100;
        for (int k = 1; k <= 100; ++k) {
            q.semimodulosLucernario[k] = q.semimodulosCiegos[k] = 5000;
            q.regular.vigaRedActual = dibujarModuloVigaBanco(
                *estado, 10000, Punto{10000.0 * (k - 1), -10000, 0}, 5000, 5000, q.orientacion, 0, 25);
            q.modulosVigaBanco[k] = q.regular.vigaRedActual;
        }
        q.longitudTotal = 1000000;

        // Every nave with a 15 t crane: inner lines of class 3, both edges 1.
        const int16_t tamano = 750;
        for (int i = 0; i < 10; ++i) {
            NaveQuersal n;
            n.numModulos = q.numModulos;
            n.longitudModulo = 10000;
            n.luzNave = 30000;
            n.alturaNave = 10000;
            n.alturaTexto = 250;
            n.cargaNieve = 80;
            n.origenYNave = 30000.0 * i;
            n.esUltimaNave = i == 9 ? 1 : 0;
            n.esPrimeraNave = i == 0 ? 1 : 0;
            n.claseGruaInicio = i == 0 ? 1 : 3;
            n.claseGruaFin = i == 9 ? 1 : 3;
            n.tamanoPilarInicio = n.tamanoPilarFin = tamano;
            n.longitudTotal = q.longitudTotal;
            n.longitudNave = q.longitudTotal;
            n.longitudNaveAnterior = i == 0 ? 0 : q.longitudTotal;
            dibujarNaveQuersal(*estado, n);
        }
    });
}

BENCHMARK(BM_NavesMayores)->Unit(benchmark::kMillisecond)->Iterations(9);

// The whole run of the largest building the dialogs allow, through the
// entry: 10 naves of 30000 x 1000000 mm, each with a crane (capacities from
// 5 to 50 t, so every column-line class and several sizes), 100 modules of
// 5000 + 5000; elevation, column lines, every nave, zoom, then saved.
void BM_PlantaRegularMayor(benchmark::State& state) {
    medirHastaGuardado(state, "bench_quersal_planta", [](DibujoBench& d, benchfloor::EntryToSaved& tiempos) {
        auto& [estado, app, doc] = d;
        auto& q = estado->quersal;
        for (int i = 0; i < 10; ++i) {
            estado->comun.lucesNave[i] = 30000;
            estado->comun.puenteGruaNave[i] = "Si";
            q.toneladasGruaNave[i] = 5.0 * (i + 1);
            q.longitudesNave[i] = 1000000;
            q.desplazamientosNave[i] = 0;
        }
        q.longitudTotal = 1000000;
        aplicarReparto(q, 10000, repartirSemimodulos(10000, q.longitudTotal, false, false));
        double naves = 10, longitudModulo = 10000, altura = 10000, texto = 250, nieve = 80, origenY = 0,
               total = q.longitudTotal;
        tiempos.start();
        dibujarPlantaRegularQuersal(*estado, naves, longitudModulo, altura, texto, nieve, origenY, total);
    });
}

BENCHMARK(BM_PlantaRegularMayor)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace

BENCHMARK_MAIN();
