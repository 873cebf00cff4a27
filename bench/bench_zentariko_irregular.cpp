// The largest irregular ZENTARIKO building the dialogs allow: 10 naves with
// cranes, 49 intermediate frames, on an outline of 100 vertices whose far
// side is a zigzag of arcs that the purlins near it cross many times; from
// the entry call to the saved drawing. Reports entities and peak memory.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "bench/write_floor.h"
#include "comun.h"
#include "estado/EstadoPrograma.h"
#include "platform/acad/acad.h"
#include "zentariko/irregular/entrada.h"

namespace {

constexpr double kLongitud = 100000, kLuz = 30000, kAncho = 10 * kLuz;

// 100 vertices: the near side, the right side, 96 vertices of arcs along the
// far side, and its left end.
std::shared_ptr<acad::LWPolyline> contornoMayor(acad::Document& doc, EstadoContorno& c) {
    std::vector<std::array<double, 2>> v = {{0, 0}, {kLongitud, 0}, {kLongitud, kAncho}};
    for (int k = 1; k <= 96; ++k) v.push_back({kLongitud - k * kLongitud / 97, kAncho - (k % 2 ? 3000 : 0)});
    v.push_back({0, kAncho});
    acad::DoubleList xy;
    for (const auto& p : v) xy.insert(xy.end(), {p[0], p[1]});
    auto pl = doc.ModelSpace().AddLightWeightPolyline(xy);
    pl->Closed(true);
    for (int i = 2; i < 99; ++i) pl->SetBulge(i, i % 2 ? 0.3 : -0.3);
    c.polilineaContorno = pl;
    c.numVerticesContorno = static_cast<int>(v.size());
    c.verticesContorno = v;
    c.xMinContorno = 0;
    c.xMaxContorno = kLongitud;
    c.yMinContorno = 0;
    c.yMaxContorno = kAncho;
    c.anchoContorno = kAncho;
    return pl;
}

void BM_EdificioIrregularMayor(benchmark::State& state) {
    medirHastaGuardado(
        state, "bench_zentariko_irregular",
        [](DibujoBench& d, benchfloor::EntryToSaved& tiempos) {
            auto& [estado, app, doc] = d;
            acad::registry::Register("Autocad.Application.16", app);
            contornoMayor(*doc, estado->contorno);

            estadoZentarikoMayor(*estado, kLongitud, kLuz);
            double numNaves = 10, altura = 10000, texto = 250;
            int16_t porticos = 49;
            bool libre = false;

            tiempos.start();
            dibujarPlantaIrregularZentariko(*estado, numNaves, altura, porticos, texto, libre);
        },
        [](DibujoBench&) { acad::registry::Unregister("Autocad.Application.16"); });
}

BENCHMARK(BM_EdificioIrregularMayor)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace

BENCHMARK_MAIN();
