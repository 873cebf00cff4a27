// The nave drawn from the records the module drawer really returns: the
// fields the nave reads are those the hand-built records assume, and a row
// of real modules with its naves saves cleanly.
#include <gtest/gtest.h>

#include <cmath>

#include "bench_beam/modulo.h"
#include "tests/quersal_regular_draw/lienzo_quersal.h"

using namespace lienzo_quersal;

namespace {

// The row drawn as the plan's entry draws its elevation: one module per
// (S, C) at y = −longitudModulo, kind 1 with no blind half, 2 with no
// skylight half.
void dibujarFila(Obra& o, const std::vector<std::pair<double, double>>& filas) {
    auto& q = o.estado.quersal;
    q.numModulos = static_cast<int16_t>(filas.size());
    double x = 0;
    for (size_t k = 1; k <= filas.size(); ++k) {
        const auto [S, C] = filas[k - 1];
        q.semimodulosLucernario[k] = S;
        q.semimodulosCiegos[k] = C;
        const int tipo = C == 0 ? 1 : (S == 0 ? 2 : 0);
        q.regular.vigaRedActual = dibujarModuloVigaBanco(o.estado, 10000, Punto{x, -o.longitudModulo, 0}, S,
                                                         C, q.orientacion, tipo, o.texto / 10);
        q.modulosVigaBanco[k] = q.regular.vigaRedActual;
        x += S + C;
    }
    q.longitudTotal = x;
}

TEST(NaveQuersalModulosReales, CamposQueLeeLaNave) {
    Obra o({NaveObra{}});
    dibujarFila(o, {{5000, 5000}, {4000, 6000}, {0, 7500}, {6250, 6250}});
    const auto& q = o.estado.quersal;
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const ModuloVigaBanco& r = q.modulosVigaBanco[k];
        EXPECT_NEAR(r.xPrimeraCorreaLucernario(), kPrimeraCorreaLucernario, 1e-3);
        EXPECT_NEAR(r.yPlacaCumbrera(), kYPlacaCumbrera, 1e-2);
        EXPECT_NEAR(r.yBase(), kYBase, 1e-2);
        const double C = q.semimodulosCiegos[k];
        EXPECT_NEAR(r.anguloCiego(), std::atan(kAlturaCumbrera / C), 1e-5);
    }
    // The ridge ends of the roof chords, 20 either side of the ridge.
    EXPECT_NEAR(q.modulosVigaBanco[1].xFinCordonCubierta(), 4980, 1e-6);
    EXPECT_NEAR(q.modulosVigaBanco[1].xInicioCordonCiego(), 5020, 1e-6);
    EXPECT_NEAR(q.modulosVigaBanco[2].xFinCordonCubierta(), 3980, 1e-6);
    EXPECT_NEAR(q.modulosVigaBanco[2].xInicioCordonCiego(), 4020, 1e-6);
    // The section's roof depth from the last record.
    EXPECT_NEAR(q.regular.vigaRedActual.yPlacaCumbrera() - q.regular.vigaRedActual.yBase(),
                kAlturaPlacaCumbrera, 1e-2);
}

// Two naves, the second with a crane, on a row of real modules, both
// orientations: every purlin inside its nave, the section at the row's end
// plus one module, the drawing saved and audited.
TEST(NaveQuersalModulosReales, EdificioCompleto) {
    for (int16_t orientacion : {0, 1}) {
        SCOPED_TRACE(orientacion);
        Obra o({NaveObra{30000, "No", 10, 50000, 0}, NaveObra{24000, "Si", 20, 50000, 0}});
        o.estado.quersal.orientacion = orientacion;
        dibujarFila(o, {{0, 7500}, {5000, 5000}, {5000, 5000}, {5000, 5000}, {6250, 6250}});
        const int elevacion = o.ms().Count();
        o.dibujar();
        EXPECT_GT(o.ms().Count(), elevacion);
        auto correas = o.de<acad::Line>("correas", elevacion);
        EXPECT_GT(correas.size(), 40u);
        for (const auto& c : correas) {
            EXPECT_GE(c->StartPoint().x, 0);
            EXPECT_LE(c->StartPoint().x, 50000);
        }
        // Upper chord band of the first nave from the roof reference.
        const double x0 = 50000 + 10000;
        int cordones = 0;
        for (const auto& p : o.de<acad::Polyline>("*", elevacion)) {
            const auto v = vertices(*p);
            if (v.size() == 5 && cerca(v[0].x, x0) && cerca(v[1].x, x0 + 120)) ++cordones;
        }
        EXPECT_EQ(cordones, 2);
        EXPECT_EQ(o.guardarYAuditar("quersal_modulos_reales_" + std::to_string(orientacion)), "");
    }
}

}  // namespace
