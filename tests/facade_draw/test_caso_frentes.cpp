// Gable-case dispatch, the blocks a run inserts, and the two front cases:
// south front with its wave of false ceiling, north front with its closing
// piece, the terrace flashing and tube of both.
#include <gtest/gtest.h>

#include <cmath>

#include "etapa_fachada.h"
#include "facade/caso_pinon.h"
#include "facade/seccion.h"

using namespace etapa_fachada;

namespace {

using Lista = std::vector<std::string>;

// Each row names a gable case, a terrace text and an overhang, and the block files the run should
// use. In this table a terrace other than "No" with no overhang picks the "a" block for cases 1 to
// 3 and "\\caso42b.dwg" for case 4; with overhang 300 the plain block comes back. "otro" behaves
// like "Si", and cases 0 and 5 expect no block at all.
TEST(CasoPinon, BloquesQueInserta) {
    struct Caso {
        int caso;
        const char* terraza;
        int vuelo;
        Lista bloques;
    };
    for (const auto& c : std::vector<Caso>{{1, "No", 0, {"\\caso1.dwg"}},
                                           {1, "No", 300, {"\\caso1.dwg"}},
                                           {1, "Si", 0, {"\\caso1a.dwg"}},
                                           {1, "Si", 300, {"\\caso1.dwg"}},
                                           {1, "otro", 0, {"\\caso1a.dwg"}},
                                           {2, "No", 0, {"\\caso2.dwg"}},
                                           {2, "Si", 0, {"\\caso2a.dwg"}},
                                           {2, "Si", 300, {"\\caso2.dwg"}},
                                           {3, "No", 0, {"\\caso3.dwg"}},
                                           {3, "Si", 0, {"\\caso3a.dwg"}},
                                           {3, "Si", 300, {"\\caso3.dwg"}},
                                           {4, "No", 0, {"\\caso41.dwg", "\\caso42.dwg"}},
                                           {4, "Si", 0, {"\\caso41.dwg", "\\caso42b.dwg"}},
                                           {4, "Si", 300, {"\\caso41.dwg", "\\caso42.dwg"}},
                                           {0, "No", 0, {}},
                                           {5, "Si", 0, {}}}) {
        auto f = entradas(c.caso, c.terraza, c.vuelo);
        // Streaming case, terrace and overhang into the failure message labels which table row
        // failed.
        EXPECT_EQ(bloquesCasoPinon(f), c.bloques) << c.caso << c.terraza << c.vuelo;
        // The entry checks them with the facade's own two.
        if (c.caso >= 1 && c.caso <= 4) {
            // An empty string from comprobarBloquesFachada counts as a pass here, and it is only
            // checked for cases 1 to 4.
            EXPECT_EQ(comprobarBloquesFachada(f), "") << c.caso;
        }
    }
}

// Cases 0, 5 and -1 each get a fresh stage, so messages and entities do not carry over from one
// case to the next.
TEST(CasoPinon, FueraDeUnoACuatroAvisaYNoDibuja) {
    for (int caso : {0, 5, -1}) {
        Etapa e(entradas(caso, "No", 0), 160);
        dibujarCasoPinon(e.ctx);
        // The Lienzo message service records each text and answers Aceptar, so the dispatch has to
        // report exactly this one message and nothing more.
        EXPECT_EQ(e.l.mensajes, Lista{"error en caso de piñon"});
        EXPECT_EQ(e.total(), 0);
    }
}

// Only case 4 has a lower bound. 937 is rejected and 938 accepted, and negative heights such as
// -16 are rejected too. Cases 3 and 1 accept 500 and 0 without a notice.
TEST(CasoPinon, AlturaMinimaDeLaVigaPortante) {
    struct Caso {
        int caso, alturaPinon;
        bool rechazada;
    };
    for (auto c : std::vector<Caso>{{4, 937, true},
                                    {4, 437, true},
                                    {4, -16, true},
                                    {4, 938, false},
                                    {4, 2263, false},
                                    {3, 500, false},
                                    {1, 0, false}}) {
        // Sheet type 1 is passed explicitly. Only alturaPinon changes between rows.
        const auto aviso = comprobarCasoPinon(entradas(c.caso, "No", 0, 1, c.alturaPinon));
        EXPECT_EQ(!aviso.empty(), c.rechazada) << c.alturaPinon;
        if (c.rechazada) {
            EXPECT_NE(aviso.find("938 mm"), std::string::npos) << aviso;
            // A rejection notice must quote both the minimum and the given height in millimetres,
            // for example "938 mm" and "437 mm".
            EXPECT_NE(aviso.find(std::to_string(c.alturaPinon) + " mm"), std::string::npos) << aviso;
        }
    }
    // Drawn anyway, the stage fails with the same reason before drawing anything.
    Etapa e(entradas(4, "No", 0, 1, 937), 160);
    // Drawing does not depend on the notice. It throws acad::Error before any entity is added, so
    // the model space stays empty.
    EXPECT_THROW(dibujarCasoPinon(e.ctx), acad::Error);
    EXPECT_EQ(e.total(), 0);
}

// The exploded block at P: its pieces and bolts are in the drawing.
void bloqueEn(Etapa& e, const std::string& literal, acad::Point p) {
    // The reference is the same block exploded alone at the same point in a separate document, so
    // its bolt centres are already in drawing coordinates.
    const auto b = piezasBloque(literal, p);
    auto pernos = e.pernos();
    EXPECT_EQ(pernos.size(), b.pernos.size()) << literal;
    for (auto& q : b.pernos) {
        EXPECT_TRUE(contiene(pernos, q)) << literal << " " << q.x << " " << q.y;
    }
    // No block reference may remain, which means the stage explodes every block it inserts. Only
    // circles are compared, not the block's other pieces.
    EXPECT_TRUE(e.l.de<acad::BlockReference>().empty());
}

// Counts arcs on FALSO_TECHO that have this centre, radius 25 and start and end angles a0 and a1.
// The angles are given in degrees and compared in radians.
int arcos(Etapa& e, acad::Point centro, double a0, double a1) {
    int n = 0;
    const double pi = 4 * std::atan(1.0);
    for (auto& a : e.l.de<acad::Arc>("FALSO_TECHO"))
        if (cerca(a->Center().x, centro.x) && cerca(a->Center().y, centro.y) && cerca(a->Radius(), 25) &&
            cerca(a->StartAngle(), pi * a0 / 180) && cerca(a->EndAngle(), pi * a1 / 180))
            ++n;
    return n;
}

// For case 1 (south front), each row fixes the terrace, overhang and column width C, then the
// expected block position, wave count, number of flashing lines and tube foot.
TEST(FrenteSur, BloqueFalsoTechoRemateYTubo) {
    struct Caso {
        const char* terraza;
        int vuelo;
        double C;
        const char* bloque;
        double xBloque, yBloque;  // insertion point
        int ondas;                // N + 1, or 0 without false ceiling
        int remates;              // flashing lines
        double pieTubo;           // above the column top; 0: no tube
    };
    // Vertical sheets: with the overhang 300, X = -300.
    for (auto c : std::vector<Caso>{
             {"No", 0, 160, "\\caso1.dwg", 80, 7000, 11, 0, 0},  // worked example: W = 828, N = 10
             {"No", 300, 160, "\\caso1.dwg", 80, 7000, 11, 0, 0},
             {"No", 0, 330, "\\caso1.dwg", 165, 7000, 12, 0, 0},  // W = 913: N = 11
             {"Si", 0, 160, "\\caso1a.dwg", 0, 6957.5, 0, 0, 0},
             {"otro", 300, 160, "\\caso1.dwg", 96.24, 7000, 11, 0, 0},    // shifted, no flashing nor tube
             {"Si", 300, 160, "\\caso1.dwg", 96.24, 7000, 11, 0, 344.3},  // W = X + 1144.24
             {"Si", 300, 220, "\\caso1.dwg", 110, 7000, 11, 1, 416.3},
             {"Si", 300, 300, "\\caso1.dwg", 150, 7000, 11, 2, 436.3}}) {
        SCOPED_TRACE(c.terraza);
        SCOPED_TRACE(c.C);
        Etapa e(entradas(1, c.terraza, c.vuelo), c.C);
        dibujarCasoPinon(e.ctx);
        bloqueEn(e, c.bloque, P(c.xBloque, c.yBloque));
        // s is the block's shift to the right of C/2, counted only when the block sits at 7000.
        // For "otro" with C 160 the block is at 96.24, so s = 96.24 - 80 = 16.24. The "Si" row
        // without overhang sits at 6957.5, so its s is 0.
        const double s = c.xBloque - c.C / 2 > 1e-9 && c.yBloque == 7000 ? c.xBloque - c.C / 2 : 0;
        // Worked example: C 160 with no shift gives W = 80 + 748 = 828. 828 / 86 ≈ 9.63 rounds to
        // N = 10, so there are 11 waves.
        const double W = c.C / 2 + 748 + s;
        // nearbyint follows the current rounding mode, which by default rounds halves to even.
        // That is why exact halves stay at N = 10 in MediosRedondeadosAlPar.
        const int N = static_cast<int>(std::nearbyint(W / 86));
        if (c.ondas) {
            EXPECT_EQ(N + 1, c.ondas) << W;
        }
        // Each wave is two arcs, an upper one from 30° to 150° and a lower one from 210° to 330°,
        // and the layer holds nothing else.
        EXPECT_EQ(e.cuenta("FALSO_TECHO"), c.ondas ? 2 * (N + 1) : 0);
        for (int j = 0; c.ondas && j <= N; ++j) {
            EXPECT_EQ(arcos(e, P(21.75 + 86 * j, 6945), 30, 150), 1) << j;
            EXPECT_EQ(arcos(e, P(65.25 + 86 * j, 6970), 210, 330), 1) << j;
        }
        if (c.ondas) {
            // The label's leader hangs from the upper arc of wave N - 2. With N = 10 that is at x
            // 21.75 + 688 = 709.75.
            const double cx = 21.75 + 86 * (N - 2);
            EXPECT_EQ(e.lineas("TEXTOS", P(cx, 6870), P(cx, 6970)), 1);
            EXPECT_EQ(e.lineas("TEXTOS", P(cx, 6870), P(1275, 6870)), 1);
            EXPECT_TRUE(e.textoEn("Falso Techo", P(1275, 6880), 2));
        } else {
            // With no false ceiling there is no wave label, and the TEXTOS layer stays empty.
            EXPECT_EQ(e.cuenta("TEXTOS"), 0);
        }
        EXPECT_EQ(e.cuenta("REMATES"), c.remates);
        // Every row that has flashing or a tube uses overhang 300, so X is fixed at -300 here. m
        // is half the column width C.
        const double m = c.C / 2, X = -300;
        if (c.remates == 1) {
            EXPECT_EQ(e.lineas("REMATES", P(m - 236.24, 7415.3), P(X + 160, 7415.3)), 1);
        }
        if (c.remates == 2) {
            EXPECT_EQ(e.lineas("REMATES", P(m - 236.24, 7415.3), P(X + 190, 7435.3)), 1);
            EXPECT_EQ(e.lineas("REMATES", P(X + 190, 7435.3), P(X + 160, 7435.3)), 1);
        }
        // The tube is a closed 28 by 30 rectangle with width 2, standing at X + 161 with its foot
        // pieTubo above the column top.
        if (c.pieTubo) {
            const double b = 7000 + c.pieTubo, xt = X + 161;
            EXPECT_EQ(e.polilineas("ESTRUCTURA_CIERRE",
                                   {P(xt, b), P(xt, b + 30), P(xt + 28, b + 30), P(xt + 28, b), P(xt, b)}, 2),
                      1);
        }
        // The tube is the only polyline allowed on ESTRUCTURA_CIERRE, so rows with no tube must
        // leave that layer without polylines.
        EXPECT_EQ(e.l.de<acad::Polyline>("ESTRUCTURA_CIERRE").size(), c.pieTubo ? 1u : 0u);
    }
}

TEST(FrenteSur, MediosRedondeadosAlPar) {
    // W / 86 = 9.5 gives 10 waves, 10.5 gives 11 (N = 10 both).
    for (auto [C, ondas] : std::vector<std::pair<double, int>>{
             {2 * (9.5 * 86 - 748), 11}, {2 * (10.5 * 86 - 748), 11}, {2 * (10.5 * 86 - 748) + 2, 12}}) {
        // First row: W = 817 and 817 / 86 = 9.5 rounds to 10. Second: 903 / 86 = 10.5 also rounds
        // to 10. Third: 2 more on C puts W at 904, which rounds to 11, giving 12 waves.
        Etapa e(entradas(1, "No", 0), C);
        dibujarCasoPinon(e.ctx);
        EXPECT_EQ(e.l.de<acad::Arc>("FALSO_TECHO").size(), 2u * ondas) << C;
    }
}

// desde is the start x of the piece relative to X0. bulge is the bulge of its only segment.
struct Cierre {
    double desde, bulge;
};

// The closing piece of the north front: a two-vertex polyline to x0.
std::vector<Cierre> cierres(Etapa& e) {
    std::vector<Cierre> v;
    for (auto& p : e.l.de<acad::Polyline>("FALSO_TECHO")) {
        auto pv = vertices(*p);
        // Each polyline on FALSO_TECHO must have exactly two vertices. It must run level at
        // 6960.65 and end at X0.
        EXPECT_EQ(pv.size(), 2u);
        EXPECT_TRUE(cerca(pv.back().x, X0) && cerca(pv.back().y, Y0 + 6960.65) &&
                    cerca(pv.front().y, Y0 + 6960.65));
        // The start x is stored relative to X0 so that it can be compared with the table values.
        v.push_back({pv.front().x - X0, p->GetBulge(0)});
    }
    return v;
}

// For case 2 (north front), each row fixes C, the expected count of whole waves, whether an extra
// upper arc follows them, and the closing piece's start and bulge.
TEST(FrenteNorte, OndasYPiezaDeCierre) {
    struct Caso {
        double C;
        int ondas;       // whole waves
        bool arcoExtra;  // r above 43.5
        double desde;    // start of the closing piece
        double bulge;
    };
    // yF is the height of the closing piece. Upper arcs are centred 12.5 below it and lower arcs
    // 12.5 above.
    const double yF = 6960.65;
    for (auto c : std::vector<Caso>{
             {160, 1, false, 30.56, 25.0 / 30},  // worked example: W = 117.46, r = 30
             {270, 1, true, 172.46 - 21.75 - 43.5 - 43.5 - 21.65, -25 / 41.5},    // r = 85
             {450, 3, false, 262.46 - 21.75 - 2 * 86.6025 - 43.5 - 21.65, 25.0},  // r = 1: a small loop
             // r = 0 (W = 86.96 rounds to 87): a straight closing piece, not a division by zero.
             {99, 1, false, 86.96 - 21.75 - 43.5 - 21.65, 0},
             // W = 77.46, below one wave: the piece starts at x0 + W (r = 77: after one more upper arc).
             {80, 0, true, 77.46 + 21.65 - 43.5 - 21.65, -25 / 33.5}}) {
        SCOPED_TRACE(c.C);
        Etapa e(entradas(2, "No", 0), c.C);
        dibujarCasoPinon(e.ctx);
        bloqueEn(e, "\\caso2.dwg", P(c.C / 2, 7000));
        // Worked example: C 160 gives W = 80 + 37.46 = 117.46. That rounds to 117, and 117 % 87 =
        // 30 = r.
        const double W = c.C / 2 + 37.46;
        const long r = std::lround(std::nearbyint(W)) % 87;
        EXPECT_EQ(r > 43.5, c.arcoExtra) << r;
        double cL = W + 21.65;
        // Waves step 86.6025 leftwards from W - 21.75. Each lower arc is 43.5 left of its upper
        // one, and cL ends at the last lower arc's centre.
        for (int j = 0; j < c.ondas; ++j) {
            const double cj = W - 21.75 - 86.6025 * j;
            EXPECT_EQ(arcos(e, P(cj, yF - 12.5), 30, 150), 1) << j;
            EXPECT_EQ(arcos(e, P(cj - 43.5, yF + 12.5), 210, 330), 1) << j;
            cL = cj - 43.5;
        }
        // A remainder over 43.5 adds one more upper arc 43.5 left of cL. With C 270, W 172.46
        // gives r = 172 % 87 = 85, so the extra arc is drawn.
        const bool extra = r > 43.5;
        if (extra) {
            EXPECT_EQ(arcos(e, P(cL - 43.5, yF - 12.5), 30, 150), 1);
        }
        EXPECT_EQ(e.l.de<acad::Arc>("FALSO_TECHO").size(), 2u * c.ondas + (extra ? 1 : 0));
        auto cs = cierres(e);
        ASSERT_EQ(cs.size(), 1u);
        // With one wave and no extra arc at C 160: cL = 95.71 - 43.5 = 52.21, so the piece starts
        // at 52.21 - 21.65 = 30.56.
        const double desde = extra ? cL - 43.5 - 21.65 : cL - 21.65;
        // A remainder of 0 gives a straight piece, as at C 99 where W = 86.96 rounds to 87.
        // Otherwise the bulge is 25 / r, or -25 / (r - 43.5) after an extra arc. For r = 85 that
        // is -25 / 41.5.
        const double bulge = extra ? -25 / (r - 43.5) : (r == 0 ? 0.0 : 25.0 / r);
        EXPECT_NEAR(cs[0].desde, desde, 1e-6);
        EXPECT_NEAR(cs[0].bulge, bulge, 1e-12);
        EXPECT_TRUE(std::isfinite(cs[0].bulge));
        // These two checks compare with the table's literal values, while the two before them
        // compare with the formula. Together they show the formula and the table agree.
        EXPECT_NEAR(cs[0].desde, c.desde, 1e-9);
        EXPECT_NEAR(cs[0].bulge, c.bulge, 1e-12);
        EXPECT_EQ(e.cuenta("TEXTOS"), 0);  // the north front has no label
        EXPECT_EQ(e.cuenta("REMATES"), 0);
    }
}

// Case 2 with a terrace. "\\caso2a.dwg" is used only when there is no overhang, and that row has
// no false ceiling.
TEST(FrenteNorte, TerrazaYVuelo) {
    struct Caso {
        const char* terraza;
        int vuelo;
        double C, xBloque, yBloque;
        bool techo;
        int remates;
        double pieTubo;
    };
    for (auto c : std::vector<Caso>{{"Si", 0, 160, 0, 6970.73, false, 0, 0},
                                    {"Si", 300, 160, 95.54, 7000, true, 0, 471.47},
                                    {"Si", 300, 220, 110, 7000, true, 1, 503.57},
                                    {"Si", 300, 300, 150, 7000, true, 2, 523.57},
                                    {"otro", 300, 160, 95.54, 7000, true, 0, 0}}) {
        SCOPED_TRACE(c.terraza);
        SCOPED_TRACE(c.C);
        Etapa e(entradas(2, c.terraza, c.vuelo), c.C);
        dibujarCasoPinon(e.ctx);
        bloqueEn(e, c.vuelo ? "\\caso2.dwg" : "\\caso2a.dwg", P(c.xBloque, c.yBloque));
        EXPECT_EQ(cierres(e).size(), c.techo ? 1u : 0u);
        if (c.techo) {
            // The false ceiling starts 37.46 beyond the block, shifted or not.
            const double W = c.xBloque + 37.46;
            // The upper arc of the first wave lies 21.75 left of W at 6948.15, which is yF - 12.5.
            EXPECT_EQ(arcos(e, P(W - 21.75, 6948.15), 30, 150), 1);
        }
        // Every flashing and tube row has overhang 300, so X is fixed at -300. The flashing level
        // here is 7502.57, not the south front's 7415.3.
        const double m = c.C / 2, X = -300;
        EXPECT_EQ(e.cuenta("REMATES"), c.remates);
        if (c.remates == 1) {
            EXPECT_EQ(e.lineas("REMATES", P(m - 235.54, 7502.57), P(X + 160, 7502.57)), 1);
        }
        if (c.remates == 2) {
            EXPECT_EQ(e.lineas("REMATES", P(m - 235.54, 7502.57), P(X + 190, 7522.57)), 1);
            EXPECT_EQ(e.lineas("REMATES", P(X + 190, 7522.57), P(X + 160, 7522.57)), 1);
        }
        EXPECT_EQ(e.l.de<acad::Polyline>("ESTRUCTURA_CIERRE").size(), c.pieTubo ? 1u : 0u);
        if (c.pieTubo) {
            const double b = 7000 + c.pieTubo, xt = X + 161;
            EXPECT_EQ(e.polilineas("ESTRUCTURA_CIERRE",
                                   {P(xt, b), P(xt, b + 30), P(xt + 28, b + 30), P(xt + 28, b), P(xt, b)}, 2),
                      1);
        }
    }
}

}  // namespace
