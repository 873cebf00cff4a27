// The largest irregular QUERSAL plan the dialogs allow: 10 naves with
// cranes, 100 modules of 10000, an outline of 100 vertices whose far side
// zigzags with arc edges. Two runs: the naves alone (the module row drawn by
// the module drawer as the elevation draws it, then every nave's plan cut by
// the outline, its section, dimensions and axes), and the whole run through
// the entry (elevation, column lines, joint lines and purlins cut by the
// outline, edge dimensions and columns, every nave). Each then saves the
// drawing. Reports entities and peak memory as counters.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "bench/write_floor.h"
#include "bench_beam/modulo.h"
#include "cad/preparar.h"
#include "cad/tiposlinea.h"
#include "comun.h"
#include "estado/EstadoPrograma.h"
#include "kit/contorno.h"
#include "kit/mensajes.h"
#include "kit/tablas.h"
#include "platform/acad/acad.h"
#include "quersal/irregular/entrada.h"
#include "quersal/irregular/nave.h"
#include "quersal/regular/modulos.h"
#include "tests/support/seleccion.h"

namespace {

using soporte::UnaSeleccion;

constexpr double kLargo = 1000000, kAncho = 300000;

// 100 vertices: the near side straight, the far side a zigzag of 98
// vertices between Y 300000 and 285000, every other edge an arc.
std::shared_ptr<acad::LWPolyline> contornoMayor(acad::ModelSpace& ms) {
    acad::DoubleList xy = {0, 0, kLargo, 0};
    for (int i = 0; i < 98; ++i)
        xy.insert(xy.end(), {kLargo - i * kLargo / 97, i % 2 == 0 ? kAncho : kAncho - 15000});
    auto pl = ms.AddLightWeightPolyline(xy);
    for (int i = 2; i < 99; i += 2) pl->SetBulge(i, 0.2);
    return pl;
}

// Draws the outline on D's empty drawing and selects it through PICKS, as the
// user would before the entry.
void elegirContornoMayor(benchmark::State& state, DibujoBench& d, UnaSeleccion& picks) {
    d.app->SetPickService(&picks);
    picks.entidad = contornoMayor(d.doc->ModelSpace());
    if (seleccionarContorno(*d.estado) != SeleccionContorno::Hecha) state.SkipWithError("outline pick");
}

void soltarSeleccion(DibujoBench& d) { d.app->SetPickService(nullptr); }

void BM_PlantaIrregularMayor(benchmark::State& state) {
    ServicioMensajesTemporal mensajes{
        [](const std::string&, BotonesMensaje) { return RespuestaMensaje::Aceptar; }};
    UnaSeleccion picks;
    medirHastaGuardado(
        state, "bench_quersal_irregular",
        [&](DibujoBench& d, benchfloor::EntryToSaved& tiempos) {
            auto& [estado, app, doc] = d;
            elegirContornoMayor(state, d, picks);
            asegurarTipoLinea(*estado, "Trazo_y_punto");
            prepararDibujoQuersal(*estado, 250, estado->quersal.irregular.osmodeGuardado);
            tiempos.start();

            const auto& c = estado->contorno;
            auto& q = estado->quersal;
            q.numModulos = 100;
            for (int k = 1; k <= 100; ++k) {
                q.semimodulosLucernario[k] = q.semimodulosCiegos[k] = 5000;
                q.irregular.vigaRedActual = dibujarModuloVigaBanco(
                    *estado, 10000, Punto{c.xMinContorno + 10000.0 * (k - 1), -10000, 0}, 5000, 5000,
                    q.orientacion, 0, 25);
                q.modulosVigaBanco[k] = q.irregular.vigaRedActual;
            }

            // Every nave with a 15 t crane: inner lines of class 3, both edges 1.
            const int16_t tamano = calcularTamanoPilar(10000, 15, "Si");
            double longitudTotal = kLargo;
            for (int i = 0; i < 10; ++i) {
                NaveQuersal n;
                n.numModulos = q.numModulos;
                n.longitudModulo = 10000;
                n.luzNave = kAncho / 10;
                n.alturaNave = 10000;
                n.alturaTexto = 250;
                n.cargaNieve = 80;
                n.origenYNave = kAncho / 10 * i;
                n.esUltimaNave = i == 9 ? 1 : 0;
                n.esPrimeraNave = i == 0 ? 1 : 0;
                n.claseGruaInicio = i == 0 ? 1 : 3;
                n.claseGruaFin = i == 9 ? 1 : 3;
                n.tamanoPilarInicio = n.tamanoPilarFin = tamano;
                n.longitudTotal = longitudTotal;
                dibujarNaveIrregularQuersal(*estado, n);
                longitudTotal = n.longitudTotal;
            }
        },
        soltarSeleccion);
}

BENCHMARK(BM_PlantaIrregularMayor)->Unit(benchmark::kMillisecond)->Iterations(9);

// The whole run through the entry, on the same outline: capacities from 5 to
// 50 t, so every column-line class and several sizes.
void BM_PlantaIrregularCompleta(benchmark::State& state) {
    ServicioMensajesTemporal mensajes{
        [](const std::string&, BotonesMensaje) { return RespuestaMensaje::Aceptar; }};
    UnaSeleccion picks;
    medirHastaGuardado(
        state, "bench_quersal_irregular_planta",
        [&](DibujoBench& d, benchfloor::EntryToSaved& tiempos) {
            auto& [estado, app, doc] = d;
            elegirContornoMayor(state, d, picks);
            auto& q = estado->quersal;
            for (int i = 0; i < 10; ++i) {
                estado->comun.lucesNave[i] = kAncho / 10;
                estado->comun.puenteGruaNave[i] = "Si";
                q.toneladasGruaNave[i] = 5.0 * (i + 1);
            }
            q.longitudTotal = kLargo;
            aplicarReparto(q, 10000, repartirSemimodulos(10000, q.longitudTotal, false, false));
            double naves = 10, longitudModulo = 10000, altura = 10000, texto = 250, nieve = 80, origenY = 0,
                   total = q.longitudTotal;
            tiempos.start();
            dibujarPlantaIrregularQuersal(*estado, naves, longitudModulo, altura, texto, nieve, origenY,
                                          total);
        },
        soltarSeleccion);
}

BENCHMARK(BM_PlantaIrregularCompleta)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace

BENCHMARK_MAIN();
