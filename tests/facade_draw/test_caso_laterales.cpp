// The side facades: the gutter side (case 3) and the bearing beam with its
// roof (case 4), against the worked values and by terrace and overhang.
#include <gtest/gtest.h>

#include <cmath>

#include "etapa_fachada.h"
#include "facade/caso_pinon.h"

using namespace etapa_fachada;

namespace {

// Ribs of the roof sheet: feet X0 + xs + 275 k on YF; NLLENAS whole ribs,
// then, when CORTA, the valley alone from the last foot to XE.
void chapa(Etapa& e, double xs, double xe, double yf, int llenas, bool corta) {
    // Each whole rib is checked as four lines in the direction they are drawn: rise, crest, fall
    // and the valley back to the next foot.
    for (int k = 0; k < llenas; ++k) {
        const double xk = xs + 275.0 * k;
        EXPECT_EQ(e.lineas("CUBIERTA", P(xk, yf), P(xk + 24, yf + 32)), 1) << k;
        EXPECT_EQ(e.lineas("CUBIERTA", P(xk + 54, yf + 32), P(xk + 24, yf + 32)), 1) << k;
        EXPECT_EQ(e.lineas("CUBIERTA", P(xk + 54, yf + 32), P(xk + 78, yf)), 1) << k;
        const bool ultima = k == llenas - 1 && !corta;
        // The last rib's valley ends at xe rather than a full 275 on, unless a short valley
        // follows it.
        EXPECT_EQ(e.lineas("CUBIERTA", P(ultima ? xe : xk + 275, yf), P(xk + 78, yf)), 1) << k;
    }
    if (corta) {
        // The short valley runs from the foot after the last whole rib to xe. In the "Si" row of
        // CasoCanalon that is 160 + 825 = 985 to 988.
        EXPECT_EQ(e.lineas("CUBIERTA", P(xs + 275.0 * llenas, yf), P(xe, yf)), 1);
    }
    // The layer must hold only these lines: four per whole rib plus the short valley.
    EXPECT_EQ(e.cuenta("CUBIERTA"), 4 * llenas + (corta ? 1 : 0));
    // "Cubierta" hangs from the crest of the last rib but one.
    const int n = llenas - (corta ? 0 : 1);
    if (n >= 1) {
        // 39 is the middle of the crest, which runs from 24 to 54 past the foot.
        const double xc = xs + 275.0 * (n - 1) + 39;
        EXPECT_EQ(e.lineas("TEXTOS", P(xc, yf + 132), P(xc, yf + 32)), 1);
        EXPECT_EQ(e.lineas("TEXTOS", P(xc, yf + 132), P(1275, yf + 132)), 1);
        EXPECT_TRUE(e.textoEn("Cubierta", P(1275, yf + 142), 2));
    } else {
        EXPECT_FALSE(e.l.texto("Cubierta"));
    }
}

// For case 3 (gutter side), each row gives the shift s, the sheet start a and the insulation end
// e, then the expected count of whole ribs and whether a short valley ends the sheet.
TEST(CasoCanalon, AislamientoCanalonChapaYRemate) {
    struct Caso {
        const char* terraza;
        int vuelo;
        const char* bloque;
        double s, a, e;
        int llenas;
        bool corta;
    };
    // Levels of the insulation (yi), the gutter (yg) and the sheet feet (yb). yg is 81 above yi,
    // and yb is 161 above yg.
    const double yi = 7233.9166, yg = 7314.9166, yb = 7475.9166;
    for (auto c :
         std::vector<Caso>{{"No", 0, "\\caso3.dwg", 0, -82, -82, 4, false},  // worked example: Lc 1030, r 205
                           {"Si", 0, "\\caso3a.dwg", 40, 160, 0, 3, true},   // Lc 827, r 2: valley 985 to 988
                           {"Si", 300, "\\caso3.dwg", 0, -140, -300, 4, false},  // Lc 1087, r 262
                           {"No", 300, "\\caso3.dwg", 0, -382, -382, 5, false},  // Lc 1330: n 4, r 230
                           // Any text but "No" picks the block, s and the count of the false
                           // terrace; only "Si" its sheet start, insulation end, tube and flashing.
                           {"otro", 0, "\\caso3a.dwg", 40, -82, -82, 3, true}}) {
        SCOPED_TRACE(c.terraza);
        SCOPED_TRACE(c.vuelo);
        Etapa e(entradas(3, c.terraza, c.vuelo), 160);
        dibujarCasoPinon(e.ctx);
        // The block goes at (0, 6947) for every row. Only its file changes.
        const auto b = piezasBloque(c.bloque, P(0, 6947));
        EXPECT_EQ(e.pernos().size(), b.pernos.size());
        for (auto& q : b.pernos) {
            EXPECT_TRUE(contiene(e.pernos(), q));
        }
        // The insulation is a closed rectangle 80 high, from 424 + s to e.
        EXPECT_EQ(e.polilineas("AISLAMIENTO_CUBIERTA-PIÑON", {P(424 + c.s, yi), P(c.e, yi), P(c.e, yi + 80),
                                                              P(424 + c.s, yi + 80), P(424 + c.s, yi)}),
                  1);
        auto canalon = e.l.de<acad::Line>("CANALON");
        // The gutter lines are checked by index, so the order in which the stage draws them
        // matters as well as their ends.
        ASSERT_EQ(canalon.size(), 5u);
        EXPECT_TRUE(esLinea(*canalon[0], P(c.a, yg), P(424 + c.s, yg)));
        EXPECT_TRUE(esLinea(*canalon[1], P(947 + c.s, yg), P(606 + c.s, yg)));
        EXPECT_TRUE(esLinea(*canalon[2], P(947 + c.s, yg + 20), P(c.a, yg + 20)));
        EXPECT_TRUE(esLinea(*canalon[3], P(947 + c.s, yg + 160), P(c.a, yg + 160)));
        EXPECT_TRUE(esLinea(*canalon[4], P(c.a, yg), P(c.a, yg + 160)));
        // The sheet always ends at 948 + s.
        chapa(e, c.a, 948 + c.s, yb, c.llenas, c.corta);

        // Only "Si" brings the tube and flashing; "otro" does not, even though it shares the
        // shifted block.
        const bool si = std::string(c.terraza) == "Si";
        const double p = c.a;
        EXPECT_EQ(e.l.de<acad::Polyline>("ESTRUCTURA_CIERRE").size(), si ? 1u : 0u);
        // The flashing is exactly four lines, each checked in its drawn direction below.
        EXPECT_EQ(e.cuenta("REMATES"), si ? 4 : 0);
        if (si) {
            // The tube is a closed 30 by 30 rectangle with width 2, standing at the sheet start
            // from 7520.
            EXPECT_EQ(e.polilineas("ESTRUCTURA_CIERRE",
                                   {P(p, 7520), P(p, 7550), P(p + 30, 7550), P(p + 30, 7520), P(p, 7520)}, 2),
                      1);
            EXPECT_EQ(e.lineas("REMATES", P(p + 30, yb + 132), P(p + 30, yb + 33)), 1);
            EXPECT_EQ(e.lineas("REMATES", P(p + 353, yb + 33), P(p + 30, yb + 33)), 1);
            EXPECT_EQ(e.lineas("REMATES", P(p + 353, yb + 33), P(p + 353, yb + 1)), 1);
            EXPECT_EQ(e.lineas("REMATES", P(p + 353, yb + 1), P(p + 383, yb + 1)), 1);
            // The leader stands at p + 191.5, halfway across the 383 width of the flashing.
            EXPECT_EQ(e.lineas("TEXTOS", P(p + 191.5, yb + 333), P(p + 191.5, yb + 33)), 1);
            EXPECT_EQ(e.lineas("TEXTOS", P(p + 191.5, yb + 333), P(1275, yb + 333)), 1);
            EXPECT_TRUE(e.textoEn("Remate 'cubierta'", P(1275, yb + 343), 2));
        }
    }
}

// For case 4 (bearing beam), each row gives the expected plate count N and the x where the rail
// ends. In this table N is 0 up to 1437 and then rises by one for every 500 from 1438.
TEST(CasoVigaPortante, VigaPletinasCarrilYAislamiento) {
    struct Caso {
        const char* terraza;
        int vuelo, tipoChapa, alturaPinon;
        int N;
        double xr;  // rail's outer end
    };
    for (auto c : std::vector<Caso>{{"No", 0, 1, 2263, 2, -125},    // worked example
                                    {"Si", 0, 1, 2263, 2, -125},    // d = 66
                                    {"No", 300, 1, 2263, 2, -425},  // X - 125
                                    {"Si", 300, 0, 2263, 2, -190},  // X + 160, X = -350
                                    {"No", 0, 1, 938, 0, -125},
                                    {"No", 0, 1, 1437, 0, -125},
                                    {"No", 0, 1, 1438, 1, -125},
                                    {"No", 0, 1, 2438, 3, -125},
                                    {"No", 0, 1, 2938, 4, -125},
                                    {"otro", 0, 1, 3438, 5, -125}}) {
        SCOPED_TRACE(c.terraza);
        SCOPED_TRACE(c.alturaPinon);
        Etapa e(entradas(4, c.terraza, c.vuelo, c.tipoChapa, c.alturaPinon), 160);
        dibujarCasoPinon(e.ctx);
        const bool terraza = std::string(c.terraza) != "No";
        // d is 66 only with a terrace and no overhang. "otro" counts as a terrace here.
        const double d = terraza && !c.vuelo ? 66 : 0, yc = 7000, yp = yc + c.alturaPinon;
        // p is the spacing of the plates. Worked example: (2263 - 857.42) / 3 = 468.5267.
        const double p = (c.alturaPinon - 857.42 - d) / (c.N + 1);
        // m is the middle plate, N / 2 rounded up, so N 2 gives 1 and N 5 gives 3.
        const int m = c.N / 2 + c.N % 2;
        // y(0) is 245 above the column top. In the worked example y(1) = 7245 + 468.5267 =
        // 7713.5267.
        auto y = [&](int k) { return yc + 245 + k * p; };

        // Blocks at the column head and at the gable top.
        auto pernos = e.pernos();
        // Bolts from both blocks end up in the one drawing, so the reference sets are exploded
        // separately and their counts added.
        const auto b1 = piezasBloque("\\caso41.dwg", P(0, yc - 53));
        // The gable-top block takes its "b" variant exactly when d is not 0.
        const auto b2 = piezasBloque(d ? "\\caso42b.dwg" : "\\caso42.dwg", P(120, yp - 134));
        EXPECT_EQ(pernos.size(), b1.pernos.size() + b2.pernos.size());
        for (auto& q : b1.pernos) {
            EXPECT_TRUE(contiene(pernos, q));
        }
        for (auto& q : b2.pernos) {
            EXPECT_TRUE(contiene(pernos, q));
        }

        // Three long verticals run from 75 above the column top to 522.42 + d below the gable top,
        // which is 8740.58 in the worked example.
        for (double x : {128.0, 190.0, 120.0}) {
            EXPECT_EQ(e.lineas("ESTRUCTURA_Q2B", P(x, yc + 75), P(x, yp - 522.42 - d)), 1);
        }
        EXPECT_EQ(e.lineas("ESTRUCTURA_Q2B", P(50, y(0)), P(50, y(0) + p - 80)), 1);
        for (int k = 1; k <= c.N; ++k) {
            EXPECT_EQ(e.lineas("ESTRUCTURA_Q2B", P(25, y(k) - 80), P(120, y(k) - 80)), 1) << k;
            EXPECT_EQ(e.lineas("ESTRUCTURA_Q2B", P(215, y(k)), P(190, y(k))), 1) << k;
            EXPECT_EQ(e.lineas("ESTRUCTURA_Q2B", P(215, y(k) - 80), P(215, y(k))), 1) << k;
            // The middle plate has no piece above it like the others; its gap is split around the
            // rail instead.
            if (k != m) {
                EXPECT_EQ(e.lineas("ESTRUCTURA_Q2B", P(112, y(k)), P(112, y(k) + p - 80)), 1) << k;
            }
        }
        // The rail runs from x 120 out to xr, halfway between the middle plate and the next one.
        const int rails = e.lineas("ESTRUCTURA_CIERRE", P(120, y(m) + p / 2), P(c.xr, y(m) + p / 2));
        EXPECT_EQ(rails, c.N ? 1 : 0);
        EXPECT_EQ(e.l.texto("Viga Portante") != nullptr, c.N > 0);
        EXPECT_EQ(e.correas().size(), c.N ? 1u : 0u);
        if (c.N) {
            // In the worked example yM = 7713.5267 + 234.2633 = 7947.79. The lower insulation goes
            // down to 5 below the column top with an overhang, or to 10 below without one.
            const double yM = y(m) + p / 2, xr = c.xr, yb = c.vuelo ? yc - 5 : yc - 10;
            // The upper insulation reaches 50 below the gable top with a terrace, or 114 below
            // without one.
            const double yt = terraza ? yp - 50 : yp - 114;
            EXPECT_EQ(e.lineas("ESTRUCTURA_Q2B", P(50, y(m)), P(50, yM)), 1);
            EXPECT_EQ(e.lineas("ESTRUCTURA_Q2B", P(50, y(m) + p - 80), P(50, yM + 30)), 1);
            EXPECT_EQ(e.lineas("ESTRUCTURA_Q2B", P(112, y(m) + p - 80), P(112, yM + 30)), 1);
            EXPECT_EQ(e.lineas("ESTRUCTURA_CIERRE", P(120, yM + 30), P(xr, yM + 30)), 1);
            EXPECT_EQ(
                e.polilineas("ESTRUCTURA_CIERRE",
                             {P(xr + 0.75, yM + 29.25), P(xr + 0.75, yM + 0.75), P(xr + 38.25, yM + 0.75),
                              P(xr + 38.25, yM + 29.25), P(xr + 0.75, yM + 29.25)},
                             1.5),
                1);
            // The purlin stands 30 above the rail. Its x is 0 with no overhang. With overhang 300
            // it is at -300 for sheet type 1 and -350 for type 0.
            EXPECT_TRUE(
                contiene(e.correas(), P(c.vuelo ? 24 - (c.tipoChapa ? 24 : 74) - c.vuelo : 0, yM + 30)));
            EXPECT_EQ(e.polilineas("AISLAMIENTO_CUBIERTA-PIÑON",
                                   {P(xr, yM), P(xr, yb), P(xr + 80, yb), P(xr + 80, yM), P(xr, yM)}),
                      1);
            EXPECT_EQ(e.polilineas("AISLAMIENTO_CUBIERTA-PIÑON", {P(xr, yM + 80), P(xr, yt), P(xr + 80, yt),
                                                                  P(xr + 80, yM + 80), P(xr, yM + 80)}),
                      1);
            // ya is the middle of the upper insulation. In the worked example it is (8027.79 +
            // 9149) / 2 = 8588.395.
            const double yV = y(m) + p / 2 - 40, ya = (yM + 80 + yt) / 2;
            EXPECT_TRUE(e.textoEn("Viga Portante", P(-791, yV), 12));
            EXPECT_EQ(e.lineas("TEXTOS", P(50, yV), P(-791, yV)), 1);
            EXPECT_EQ(e.lineas("TEXTOS", P(xr + 20, ya), P(xr - 666, ya)), 1);
        }
        // Strip: foot piece, two lines a piece above each plate (the middle
        // one four), six a plate, three long verticals.
        const int viga = 3 + 1 + 6 * c.N + 2 * c.N + (c.N ? 2 : 0);
        // Roof lines add to this: six for the profile, plus two edge lines without a terrace or
        // eight with a terrace and an overhang.
        const int techo = 6 + (terraza ? (c.vuelo ? 8 : 0) : 2);
        // Each bolt of the blocks brings its axis line.
        const int pernosBloques = static_cast<int>(b1.pernos.size() + b2.pernos.size());
        // Worked example: viga 3 + 1 + 12 + 4 + 2 = 22, plus techo 8, plus one axis line per bolt.
        EXPECT_EQ(static_cast<int>(e.l.de<acad::Line>("ESTRUCTURA_Q2B").size()),
                  viga + techo + pernosBloques);
    }
}

TEST(CasoVigaPortante, EjemploResuelto) {
    Etapa e(entradas(4, "No", 0), 160);
    dibujarCasoPinon(e.ctx);
    // Middle piece and rail of the worked example.
    int pie = 0;
    // This one line is matched with a 1e-4 tolerance, because y(0) + p - 80 = 7633.5267 is
    // rounded.
    for (auto& l : e.l.de<acad::Line>("ESTRUCTURA_Q2B"))
        pie += esLinea(*l, P(50, 7245), P(50, 7633.5267), 1e-4);
    EXPECT_EQ(pie, 1);
    // These points are the formulas above with alturaPinon 2263, N 2 and d 0, written out as
    // literal numbers.
    EXPECT_EQ(e.lineas("ESTRUCTURA_Q2B", P(128, 7075), P(128, 8740.58)), 1);
    EXPECT_EQ(e.lineas("ESTRUCTURA_CIERRE", P(120, 7947.79), P(-125, 7947.79)), 1);
    EXPECT_TRUE(contiene(e.correas(), P(0, 7977.79)));
    EXPECT_TRUE(e.textoEn("Aislamiento", P(-791, 8588.395), 12));
    EXPECT_TRUE(e.textoEn("Viga Portante", P(-791, 7907.79), 12));
}

// Roof over case 4: each row gives the profile's outer end xE, the sheet start a and rib counts,
// whether a sheet is drawn, and the kind of edge pieces.
TEST(TechoVigaPortante, PerfilAislamientoChapaYBordes) {
    struct Caso {
        const char* terraza;
        int vuelo, tipoChapa;
        double xE, a;
        int llenas;
        bool corta, chapa;
        int bordes;  // 0 none, 1 angle and two lines, 2 eight lines
    };
    for (auto c :
         std::vector<Caso>{{"No", 0, 1, -81, -81, 4, false, true, 1},        // worked example: n 3, r 204
                           {"No", 300, 1, -382, -382, 5, false, true, 1},    // n 4, r 230
                           {"Si", 0, 1, 0, -81, 0, false, false, 0},         // profile to 24 - Q, no sheet
                           {"Si", 500, 0, -550, -550, 6, false, true, 2},    // n 5, r 123
                           {"otro", 0, 0, -50, -131, 4, false, true, 0}}) {  // sheet from -57 - Q, no edges
        SCOPED_TRACE(c.terraza);
        SCOPED_TRACE(c.vuelo);
        Etapa e(entradas(4, c.terraza, c.vuelo, c.tipoChapa), 160);
        dibujarCasoPinon(e.ctx);
        const bool terraza = std::string(c.terraza) != "No";
        // yp is 9263 because every row keeps the gable at 2263. The profile sits 134 + d below the
        // gable top.
        const double d = terraza && !c.vuelo ? 66 : 0, yc = 7000, yp = 9263, yR = yp - 134 - d;
        for (double dy : {0.0, 15.0, 85.0, 100.0}) {
            EXPECT_EQ(e.lineas("ESTRUCTURA_Q2B", P(948.05, yR + dy), P(c.xE, yR + dy)), 1) << dy;
        }
        EXPECT_EQ(e.lineas("ESTRUCTURA_Q2B", P(948.05, yR + 100), P(948.05, yR)), 1);
        EXPECT_EQ(e.lineas("ESTRUCTURA_Q2B", P(c.xE, yR + 100), P(c.xE, yR)), 1);
        // Every line starting at x 948.05 on this layer must use colour 9.
        for (auto& l : e.l.de<acad::Line>("ESTRUCTURA_Q2B"))
            if (cerca(l->StartPoint().x, X0 + 948.05)) {
                EXPECT_EQ(l->Color(), 9);
            }
        // The insulation fills the profile from 20 to 100 above its base, across its full length.
        EXPECT_EQ(e.polilineas("AISLAMIENTO_CUBIERTA-PIÑON",
                               {P(948.05, yR + 100), P(c.xE, yR + 100), P(c.xE, yR + 20), P(948.05, yR + 20),
                                P(948.05, yR + 100)}),
                  1);
        EXPECT_EQ(e.lineas("TEXTOS", P(898.05, yR - 40), P(898.05, yR + 60)), 1);
        EXPECT_TRUE(e.textoEn("Aislamiento", P(1275, yR - 30), 2));
        // The sheet always ends at 948.05 and has its feet 32 below the gable top.
        if (c.chapa)
            chapa(e, c.a, 948.05, yp - 32, c.llenas, c.corta);
        else
            EXPECT_EQ(e.cuenta("CUBIERTA"), 0);
        // The angle starts 44 left of the sheet start. It is 70 wide and 50 deep, with a thickness
        // of 2.
        const double yS = yp - 32, xa = c.a - 44;
        EXPECT_EQ(e.polilineas("ESTRUCTURA_CIERRE",
                               {P(xa, yS), P(xa + 70, yS), P(xa + 70, yS - 2), P(xa + 2, yS - 2),
                                P(xa + 2, yS - 50), P(xa, yS - 50), P(xa, yS)}),
                  c.bordes == 1 ? 1 : 0);
        EXPECT_EQ(e.lineas("ESTRUCTURA_Q2B", P(0, yp - 397.42), P(0, yp - 497.42)), c.bordes == 1 ? 1 : 0);
        EXPECT_EQ(e.lineas("ESTRUCTURA_Q2B", P(0, yc), P(0, yc + 50)), c.bordes == 1 ? 1 : 0);
        // X is the purlin x from the bearing-beam test: -300 for overhang 300 with type 1, and
        // -550 for overhang 500 with type 0.
        const double X = c.vuelo ? 24 - (c.tipoChapa ? 24 : 74) - c.vuelo : 0;
        int ocho = 0;
        for (double y :
             {yp - 397.42, yp - 405.42, yp - 447.42, yp - 489.42, yp - 497.42, yc, yc + 8, yc + 50})
            ocho += e.lineas("ESTRUCTURA_Q2B", P(0, y), P(X + 160, y));
        EXPECT_EQ(ocho, c.bordes == 2 ? 8 : 0);
    }
}

}  // namespace
