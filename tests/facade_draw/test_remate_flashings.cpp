// The crown flashing (foot depth by case, sheet and terrace; continuation by
// case) and the wall-top flashing (projecting and flush).
#include <gtest/gtest.h>

#include "etapa_fachada.h"
#include "facade/remate_coronacion.h"
#include "facade/remate_muro.h"

using namespace etapa_fachada;

namespace {

// Each row pairs a gable case, a sheet type and a terrace answer with the foot depth. In these
// rows cases 3 and 4 give 94 and 95 whatever the sheet or terrace. Cases 1 and 2 give 75 with a
// terrace, or with sheet types 0 and 2, and 100 for types 1 and 3 without one. An answer other
// than "Si" ("otro") counts as no terrace, and case 0 still yields 100 or 75 by sheet type.
TEST(RemateCoronacion, ProfundidadDelPie) {
    struct Caso {
        int caso, tipoChapa;
        const char* terraza;
        double d;
    };
    for (auto c : std::vector<Caso>{{3, 1, "No", 94},
                                    {3, 0, "Si", 94},
                                    {4, 3, "No", 95},
                                    {4, 2, "Si", 95},
                                    {1, 0, "No", 75},
                                    {2, 2, "No", 75},
                                    {1, 1, "Si", 75},
                                    {2, 3, "Si", 75},
                                    {1, 1, "No", 100},
                                    {2, 3, "No", 100},
                                    {1, 3, "otro", 100},
                                    {0, 1, "No", 100},
                                    {0, 0, "No", 75}})
        EXPECT_EQ(profundidadRemateCoronacion(entradas(c.caso, c.terraza, 0, c.tipoChapa)), c.d)
            << c.caso << " " << c.tipoChapa << " " << c.terraza;
}

// Draws the crown flashing and checks the five profile lines, then the leader and label, then the
// continuation. The continuation depends on the terrace answer first and on the gable case second.
TEST(RemateCoronacion, PerfilRotuloYContinuacion) {
    struct Caso {
        int caso, tipoChapa, vuelo;
        const char* terraza;
        double C;
    };
    for (auto c : std::vector<Caso>{{1, 1, 0, "No", 160},  // worked example
                                    {2, 1, 0, "No", 300},
                                    {1, 0, 300, "No", 160},
                                    {3, 1, 0, "No", 160},
                                    {4, 0, 300, "No", 160},
                                    {1, 1, 0, "Si", 160},
                                    {2, 0, 300, "Si", 160},
                                    {3, 3, 400, "Si", 160},
                                    {4, 1, 0, "Si", 160},
                                    {2, 1, 0, "otro", 160}}) {
        SCOPED_TRACE(c.caso);
        SCOPED_TRACE(c.terraza);
        SCOPED_TRACE(c.vuelo);
        auto f = entradas(c.caso, c.terraza, c.vuelo, c.tipoChapa);
        Etapa e(f, c.C);
        dibujarRemateCoronacion(e.ctx);
        const double Q = e.ctx.Q, U = e.ctx.alturaSobrePilar, X = e.ctx.desplazamientoVuelo, yA = 7000;
        const double d = profundidadRemateCoronacion(f);
        const acad::Point A = P(-125 - Q - c.vuelo, yA + U - d);
        auto m = [](acad::Point p, double dx, double dy) { return acad::Point{p.x + dx, p.y + dy, 0}; };
        // The last profile segment runs from A + (70, 110) to F, a 45-degree drop of 14.142 each
        // way, about 20 long.
        const auto F = m(A, 84.142, 95.858);
        auto r = e.l.de<acad::Line>("REMATES");
        ASSERT_GE(r.size(), 5u);
        EXPECT_TRUE(esLinea(*r[0], A, m(A, 0, 30)));
        EXPECT_TRUE(esLinea(*r[1], m(A, -30, 30), m(A, 0, 30)));
        EXPECT_TRUE(esLinea(*r[2], m(A, -30, 30), m(A, -30, 110)));
        EXPECT_TRUE(esLinea(*r[3], m(A, 70, 110), m(A, -30, 110)));
        EXPECT_TRUE(esLinea(*r[4], m(A, 70, 110), F));
        EXPECT_EQ(e.lineas("TEXTOS", m(A, -30, 70), m(A, -592, 70)), 1);
        EXPECT_TRUE(e.textoEn("Remate 'coronación'", m(A, -592, 70), 12));
        std::vector<std::pair<acad::Point, acad::Point>> resto;
        // yF takes Y0 off F's height so that P, which builds the other points, puts the
        // continuation back at F's level.
        const double yF = F.y - Y0;
        // With a terrace the run goes to X + 215 and drops 70. Without one, cases 1 and 2 run to C
        // / 2 - 203 (C = 160 gives x = -123) and drop to 200 or 90 below yA + U. The remaining
        // cases take a 160 run, a 32 drop and a 30 return outward.
        if (std::string(c.terraza) == "Si") {
            resto = {{P(X + 215, yF), F}, {P(X + 215, yF), P(X + 215, yF - 70)}};
        } else if (c.caso <= 2) {
            const double x = c.C / 2 - 203;
            resto = {{P(x, yF), F}, {P(x, yF), P(x, yA + U - (c.caso == 1 ? 200 : 90))}};
        } else {
            resto = {{m(F, 160, 0), F}, {m(F, 160, 0), m(F, 160, -32)}, {m(F, 190, -32), m(F, 160, -32)}};
        }
        // Exact count: the five profile lines plus the continuation, and nothing else on REMATES.
        ASSERT_EQ(r.size(), 5 + resto.size());
        for (size_t i = 0; i < resto.size(); ++i) {
            EXPECT_TRUE(esLinea(*r[5 + i], resto[i].first, resto[i].second)) << i;
        }
        EXPECT_TRUE(e.l.mensajes.empty());
    }
}

// Same inputs as the first row above, written out. With d = 100, A = (-149, 7407) implies Q = 24
// and U = 507, so F = (-64.858, 7502.858). The continuation runs to x = 160 / 2 - 203 = -123 and
// drops to 7000 + 507 - 200 = 7307.
TEST(RemateCoronacion, EjemploResuelto) {
    Etapa e(entradas(1, "No", 0, 1), 160);
    dibujarRemateCoronacion(e.ctx);
    EXPECT_EQ(e.lineas("REMATES", P(-149, 7407), P(-149, 7437)), 1);
    EXPECT_EQ(e.lineas("REMATES", P(-79, 7517), P(-64.858, 7502.858)), 1);
    EXPECT_EQ(e.lineas("REMATES", P(-123, 7502.858), P(-64.858, 7502.858)), 1);
    EXPECT_EQ(e.lineas("REMATES", P(-123, 7502.858), P(-123, 7307)), 1);
}

// Case 0 lies outside 1 to 4: the five profile lines and the label are still drawn, no
// continuation follows, and one error message is posted.
TEST(RemateCoronacion, CasoFueraDeUnoACuatro) {
    Etapa e(entradas(0, "No", 0, 1), 160);
    dibujarRemateCoronacion(e.ctx);
    EXPECT_EQ(e.cuenta("REMATES"), 5);
    EXPECT_TRUE(e.l.texto("Remate 'coronación'"));
    EXPECT_EQ(e.l.mensajes, std::vector<std::string>{"error en caso de piñon"});
}

// Column e is -(distanciaMuro + 35) when the wall distance exceeds the sheet's threshold, and
// -distanciaMuro otherwise. The threshold is 199 for types 0 and 2 and 149 for 1 and 3 in these
// rows. Column c is 155 for types 0 and 2 and 125 for 1 and 3. Rows with a zero wall height, or a
// wall at 7000 with an overhang, expect nothing drawn.
TEST(RemateMuro, SaledizoYEnrasado) {
    struct Caso {
        int alturaMuro, distanciaMuro, tipoChapa, vuelo;
        bool dibuja;
        double e, c;  // outer edge (from x0) and inner upstand
    };
    for (auto c : std::vector<Caso>{{2000, 200, 0, 0, true, -235, 155},  // worked example: 200 > 199
                                    {2000, 200, 1, 0, true, -235, 125},  // 200 > 149
                                    {2000, 199, 0, 0, true, -199, 155},  // exactly Q + 125: flush
                                    {2000, 149, 3, 0, true, -149, 125},
                                    {2000, 150, 3, 0, true, -185, 125},
                                    {2000, 100, 2, 0, true, -100, 155},  // wall inside the upstand: as given
                                    {2000, 200, 1, 300, true, -235, 125},  // below the column top
                                    {7000, 200, 1, 0, true, -235, 125},    // at the column top, no overhang
                                    {9000, 200, 1, 0, true, -235, 125},
                                    {7000, 200, 1, 300, false, 0, 0},
                                    {0, 200, 1, 0, false, 0, 0}}) {
        SCOPED_TRACE(c.alturaMuro);
        SCOPED_TRACE(c.distanciaMuro);
        auto f = entradas(1, "No", c.vuelo, c.tipoChapa);
        f.alturaMuro = static_cast<int16_t>(c.alturaMuro);
        f.distanciaMuro = static_cast<int16_t>(c.distanciaMuro);
        Etapa e(f, 160);
        dibujarRemateMuro(e.ctx);
        if (!c.dibuja) {
            EXPECT_EQ(e.total(), 0);
            continue;
        }
        const double yM = c.alturaMuro, DM = c.distanciaMuro;
        auto r = e.l.de<acad::Line>("REMATES");
        ASSERT_EQ(r.size(), 5u);
        // Traced with the first row (200, sheet 0): a 20 drop at x = -215 from 1980 to 1960, a run
        // to -235, a rise to 2000, a run back to -155 and a 60 upstand to 2060.
        EXPECT_TRUE(esLinea(*r[0], P(-DM - 15, yM - 20), P(-DM - 15, yM - 40)));
        EXPECT_TRUE(esLinea(*r[1], P(c.e, yM - 40), P(-DM - 15, yM - 40)));
        EXPECT_TRUE(esLinea(*r[2], P(c.e, yM - 40), P(c.e, yM)));
        EXPECT_TRUE(esLinea(*r[3], P(-c.c, yM), P(c.e, yM)));
        EXPECT_TRUE(esLinea(*r[4], P(-c.c, yM), P(-c.c, yM + 60)));
        EXPECT_EQ(e.lineas("TEXTOS", P(c.e, yM - 20), P(-900, yM - 20)), 1);
        EXPECT_TRUE(e.textoEn("Remate 'vierteaguas'", P(-900, yM - 20), 12));
        // Five flashing lines plus the leader and its text, so no other entity is added.
        EXPECT_EQ(e.total(), 7);
    }
}

}  // namespace
