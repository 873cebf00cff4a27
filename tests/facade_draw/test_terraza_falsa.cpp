// The false terrace: the overhang offset, the back sheet's foot level, and
// post, purlins, back sheet and tubes by gable case and overhang.
#include <gtest/gtest.h>

#include <optional>

#include "etapa_fachada.h"
#include "facade/falsa_terraza.h"

using namespace etapa_fachada;

namespace {

// With an overhang of 300 the offset is -300 for sheet types 1 and 3 and -350 for types 0 and 2.
// With no overhang it is 0, and an overhang of -200 gives +200.
TEST(FalsaTerraza, DesplazamientoDelVuelo) {
    struct Caso {
        int vuelo, tipoChapa;
        double X;
    };
    for (auto c : std::vector<Caso>{{0, 0, 0},
                                    {0, 1, 0},
                                    {300, 1, -300},
                                    {300, 3, -300},
                                    {300, 0, -350},
                                    {300, 2, -350},
                                    {-200, 1, 200}}) {
        auto f = entradas(1, "No", c.vuelo, c.tipoChapa);
        EXPECT_EQ(calcularDesplazamientoVuelo(f, calcularDesplazamientoChapa(c.tipoChapa)), c.X) << c.vuelo;
        // Set on every run, with or without a false terrace, nothing drawn without one.
        Etapa e(f, 160);
        // 12345 is planted so the check shows that dibujarFalsaTerraza overwrote the field.
        e.ctx.desplazamientoVuelo = 12345;
        dibujarFalsaTerraza(e.ctx);
        EXPECT_EQ(e.ctx.desplazamientoVuelo, c.X);
        EXPECT_EQ(e.total(), 0);
    }
}

// The result is optional: case 4 has no foot, with or without an overhang. Traced for case 1 with
// X = -300: C / 2 = 126.25 exceeds 126.24 and gives 435.3. At 126.24 the foot drops to 415.3,
// which holds down to 96.25, and 96.24 gives 320.
TEST(FalsaTerraza, PieDeLaChapaTrasdos) {
    struct Caso {
        int caso, vuelo;
        double C;  // with the overhang 300 on vertical sheets X = -300
        std::optional<double> pie;
    };
    const std::optional<double> ninguno;
    for (auto c : std::vector<Caso>{{1, 0, 160, 360},
                                    {2, 0, 160, 650},
                                    {3, 0, 160, 508},
                                    {4, 0, 160, ninguno},
                                    {4, 300, 160, ninguno},
                                    {3, 300, 160, 507},
                                    // Case 1: the column axis against X + 396.24 and X + 426.24, strictly.
                                    {1, 300, 2 * 126.25, 435.3},
                                    {1, 300, 2 * 126.24, 415.3},
                                    {1, 300, 2 * 96.25, 415.3},
                                    {1, 300, 2 * 96.24, 320},
                                    {1, 300, 100, 320},
                                    // Case 2: against X + 395.54 and X + 425.54; below, the tube foot of
                                    // the shifted block instead of no level at all.
                                    {2, 300, 2 * 125.55, 522.47},
                                    {2, 300, 2 * 125.53, 502.47},
                                    {2, 300, 2 * 95.55, 502.47},
                                    {2, 300, 2 * 95.53, 471.47},
                                    {2, 300, 160, 471.47}}) {
        auto f = entradas(c.caso, "Si", c.vuelo);
        const auto pie = pieChapaTrasdos(f, c.C, calcularDesplazamientoVuelo(f, 24));
        EXPECT_EQ(pie.has_value(), c.pie.has_value()) << c.caso << " " << c.C;
        if (pie && c.pie) {
            EXPECT_NEAR(*pie, *c.pie, 1e-9) << c.caso << " " << c.C;
        }
    }
}

// Checks the post, two purlins, the back sheet and two tubes for cases 1 to 3. With the fixture's
// sheet type the overhang offset is simply -vuelo.
TEST(FalsaTerraza, PostePetoYTubos) {
    struct Caso {
        int caso, vuelo;
        double C, pie;  // foot of the back sheet above the column top
    };
    for (auto c : std::vector<Caso>{{1, 0, 160, 360},
                                    {2, 0, 160, 650},
                                    {3, 0, 160, 508},
                                    {1, 300, 300, 435.3},
                                    {2, 300, 160, 471.47},
                                    {3, 400, 160, 507}}) {
        SCOPED_TRACE(c.caso);
        SCOPED_TRACE(c.vuelo);
        Etapa e(entradas(c.caso, "Si", c.vuelo), c.C);
        dibujarFalsaTerraza(e.ctx);
        EXPECT_TRUE(e.l.mensajes.empty());  // no meaningless "no"
        const double X = -c.vuelo, yA = 7000, yT = yA + 2263;
        // Worked for case 1 without an overhang: the middle purlin sits at 7000 + (2263 - 110) / 2
        // = 8076.5 and the post foot at 7000. With an overhang the subtracted gap is 105 and the
        // foot sits 100 lower.
        const double yP = yA + (2263 - (c.vuelo ? 105.0 : 110.0)) / 2, pie = yA + (c.vuelo ? -100 : 0);
        auto correas = e.correas();
        ASSERT_EQ(correas.size(), 2u);
        EXPECT_TRUE(contiene(correas, P(X, yT - 50)));
        EXPECT_TRUE(contiene(correas, P(X, yP)));
        for (double dx : {0.0, 7.5, 152.5, 160.0}) {
            EXPECT_EQ(e.lineas("ESTRUCTURA_CIERRE", P(X + dx, pie), P(X + dx, yT)), 1);
        }
        EXPECT_EQ(e.lineas("ESTRUCTURA_CIERRE", P(X, yT), P(X + 160, yT)), 1);
        const double yL = (pie + yT) / 2 - 200;
        EXPECT_EQ(e.lineas("TEXTOS", P(X + 7.5, yL), P(X - 737.5, yL)), 1);
        EXPECT_TRUE(e.textoEn("Bayoneta", P(X - 737.5, yL), 12));

        const double yF = yA + c.pie;
        // Nine verticals 2.875 apart span X + 191 to X + 214 (8 × 2.875 = 23). The two outer ones
        // are on CIERRE_INTERIOR_PETO and the seven inner ones on its fill layer.
        for (int k = 0; k <= 8; ++k)
            EXPECT_EQ(e.lineas(k == 0 || k == 8 ? "CIERRE_INTERIOR_PETO" : "CIERRE_INTERIOR_PETO_RELLENO",
                               P(X + 191 + 2.875 * k, yF), P(X + 191 + 2.875 * k, yT)),
                      1);
        EXPECT_EQ(e.lineas("CIERRE_INTERIOR_PETO", P(X + 191, yF), P(X + 214, yF)), 1);
        EXPECT_EQ(e.lineas("CIERRE_INTERIOR_PETO", P(X + 191, yT), P(X + 214, yT)), 1);
        const double yK = (yF + yT) / 2 + 100;
        EXPECT_EQ(e.lineas("TEXTOS", P(X + 202, yK), P(X - 738, yK)), 1);
        EXPECT_TRUE(e.textoEn("de peto", P(X - 738, yK + 10), 12));
        EXPECT_TRUE(e.textoEn("Chapa 'trasdós'", P(X - 738, yK + 70), 12));
        // Each tube is a closed 28 by 30 rectangle hanging from the top or middle purlin level,
        // between X + 161 and X + 189.
        for (double y : {yT, yP})
            EXPECT_EQ(
                e.polilineas(
                    "ESTRUCTURA_CIERRE",
                    {P(X + 161, y), P(X + 161, y - 30), P(X + 189, y - 30), P(X + 189, y), P(X + 161, y)}, 2),
                1);
        // 2 purlins, 5 post lines, the post leader and text, 11 sheet lines, the sheet leader and
        // two texts, and 2 tubes: 25 in all.
        EXPECT_EQ(e.total(), 2 + 5 + 2 + 11 + 3 + 2);
    }
}

// Without an overhang only the top purlin is drawn, at 7000 + 2263 - 50 = 9213. With an overhang
// of 300 and sheet type 0 the offset is -350, and the post runs from 6900, 100 below the column
// top, to 9263.
TEST(FalsaTerraza, VigaPortante) {
    // Case 4: the top purlin alone without an overhang; with one, the post too.
    {
        Etapa e(entradas(4, "Si", 0), 160);
        dibujarFalsaTerraza(e.ctx);
        ASSERT_EQ(e.total(), 1);
        EXPECT_TRUE(contiene(e.correas(), P(0, 9213)));
    }
    {
        Etapa e(entradas(4, "Si", 300, 0), 160);
        dibujarFalsaTerraza(e.ctx);
        EXPECT_TRUE(contiene(e.correas(), P(-350, 9213)));
        EXPECT_EQ(e.lineas("ESTRUCTURA_CIERRE", P(-350, 6900), P(-350, 9263)), 1);
        EXPECT_EQ(e.cuenta("ESTRUCTURA_CIERRE"), 1 + 5);
        EXPECT_EQ(e.total(), 1 + 5 + 2);
    }
}

}  // namespace
