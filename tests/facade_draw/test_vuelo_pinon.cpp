// The gable overhang: band, profile, purlin and drip flashing, by overhang,
// sheet offset, false terrace and gable case.
#include <gtest/gtest.h>

#include "etapa_fachada.h"
#include "facade/vuelo.h"

using namespace etapa_fachada;

namespace {

// Each case builds a fresh stage and checks every entity the gable overhang draws, with heights
// taken from yA.
TEST(VueloPinon, BandaPerfilCorreaYVierteaguas) {
    struct Caso {
        int vuelo, tipoChapa, caso;
        const char* terraza;
        double cima;  // top of the band above the column top
    };
    for (auto c : std::vector<Caso>{{300, 1, 1, "No", 507},
                                    {300, 0, 2, "Si", 2263},
                                    {50, 3, 4, "No", 2263},
                                    {-200, 2, 3, "No", 507},
                                    {700, 1, 3, "Si", 2263}}) {
        SCOPED_TRACE(c.vuelo);
        SCOPED_TRACE(c.terraza);
        Etapa e(entradas(c.caso, c.terraza, c.vuelo, c.tipoChapa), 160);
        dibujarVueloPinon(e.ctx);
        // Q is 24 for sheet types 1 and 3 and 74 otherwise; with overhang 300 and type 1 the
        // band's right edge xb is -102 - 24 - 300 = -426.
        const double Q = c.tipoChapa == 1 || c.tipoChapa == 3 ? 24 : 74, v = c.vuelo, yA = 7000,
                     yB = yA + c.cima;
        const double xb = -102 - Q - v;
        // Nine verticals run 2.875 apart from the band top down to yA - 100, 23 wide in all; the
        // outer two are on CIERRE_EXTERIOR and the seven between are on the fill layer.
        for (int k = 0; k <= 8; ++k)
            EXPECT_EQ(e.lineas(k == 0 || k == 8 ? "CIERRE_EXTERIOR" : "CIERRE_EXTERIOR_RELLENO",
                               P(xb - 2.875 * k, yB), P(xb - 2.875 * k, yA - 100)),
                      1)
                << k;
        // The band's top joins its outer verticals: -125 - Q - v lies 23 left of xb, which is 8 ×
        // 2.875, and this line makes the third CIERRE_EXTERIOR line.
        EXPECT_EQ(e.lineas("CIERRE_EXTERIOR", P(xb, yB), P(-125 - Q - v, yB)), 1);
        EXPECT_EQ(e.cuenta("CIERRE_EXTERIOR"), 3);
        EXPECT_EQ(e.cuenta("CIERRE_EXTERIOR_RELLENO"), 7);

        const bool terraza = std::string(c.terraza) == "Si";
        // With a terrace the structure lines stop at 184 - Q - v instead of xb; type 0 with
        // overhang 300 gives 184 - 74 - 300 = -190.
        const double xp = terraza ? 184 - Q - v : xb;
        EXPECT_EQ(e.lineas("ESTRUCTURA_CIERRE", P(xp, yA - 10), P(0, yA - 10)), 1);
        EXPECT_EQ(e.lineas("ESTRUCTURA_CIERRE", P(0, yA - 15), P(xp, yA - 15)), 1);
        EXPECT_EQ(e.lineas("ESTRUCTURA_CIERRE", P(0, yA - 95), P(xp, yA - 95)), 1);
        // The lowest structure line ignores the terrace and ends at -101 - Q - v, one unit right
        // of xb.
        EXPECT_EQ(e.lineas("ESTRUCTURA_CIERRE", P(0, yA - 100), P(-101 - Q - v, yA - 100)), 1);
        auto correas = e.correas();
        ASSERT_EQ(correas.size(), 1u);
        // The single purlin block sits at 24 - Q - v, 5 lower with a terrace than without.
        EXPECT_TRUE(contiene(correas, P(24 - Q - v, terraza ? yA - 100 : yA - 95)));
        EXPECT_EQ(e.l.de<acad::BlockReference>("ESTRUCTURA_CIERRE").size(), 1u);

        // xg and xr lie 50 either side of xi, and k is the equal x and y offset of the flashing's
        // slanted end.
        const double xi = -101 - Q - v, xg = -151 - Q - v, xr = -51 - Q - v, k = 24.7487;
        auto remates = e.l.de<acad::Line>("REMATES");
        ASSERT_EQ(remates.size(), 7u);
        EXPECT_TRUE(esLinea(*remates[0], P(xi, yA - 100), P(xi, yA - 30)));
        EXPECT_TRUE(esLinea(*remates[1], P(xi, yA - 100), P(xg, yA - 100)));
        EXPECT_TRUE(esLinea(*remates[2], P(xg, yA - 140), P(xg, yA - 100)));
        EXPECT_TRUE(esLinea(*remates[3], P(xg, yA - 140), P(xr, yA - 140)));
        EXPECT_TRUE(esLinea(*remates[4], P(xr + k, yA - 140 + k), P(xr, yA - 140)));
        // The soffit ends on the facade cladding, which the overhang does not move.
        EXPECT_TRUE(esLinea(*remates[5], P(xr + k, yA - 140 + k), P(-125 - Q, yA - 140 + k)));
        EXPECT_TRUE(esLinea(*remates[6], P(-125 - Q, yA - 170 + k), P(-125 - Q, yA - 140 + k)));

        // yM halves the band's height: with a top of 507, (7507 + 6900) / 2 = 7203.5.
        const double xt = -713 - Q - v, yM = (yB + yA - 100) / 2;
        EXPECT_EQ(e.lineas("TEXTOS", P(-113 - Q - v, yM), P(xt, yM)), 1);
        EXPECT_EQ(e.lineas("TEXTOS", P(xg, yA - 120), P(xt, yA - 120)), 1);
        EXPECT_EQ(e.cuenta("TEXTOS"), 5);
        EXPECT_TRUE(e.textoEn("Chapa perfilada", P(xt, yM), 12));
        EXPECT_TRUE(e.textoEn("'vierteaguas-vuelo'", P(xt, yA - 120), 12));
        EXPECT_TRUE(e.textoEn("Remate", P(xt, yA - 60), 12));
        // The 27 entities are nine band verticals, its top, four structure lines, one purlin
        // block, seven flashing lines and five on TEXTOS.
        EXPECT_EQ(e.total(), 9 + 1 + 4 + 1 + 7 + 5);
    }
}

// A zero overhang draws nothing in any of the four gable cases, with or without a terrace.
TEST(VueloPinon, SinVueloNoDibujaNada) {
    for (int caso = 1; caso <= 4; ++caso)
        for (const char* terraza : {"Si", "No"}) {
            Etapa e(entradas(caso, terraza, 0), 160);
            dibujarVueloPinon(e.ctx);
            EXPECT_EQ(e.total(), 0) << caso << terraza;
        }
}

}  // namespace
