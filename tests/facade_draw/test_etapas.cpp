// The first five stages of the facade section, each drawn on a set-up
// drawing at a picked point, against the worked values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "facade/alas.h"
#include "facade/cierre.h"
#include "facade/correas.h"
#include "facade/muro.h"
#include "facade/pilar.h"
#include "lienzo_fachada.h"

using namespace lienzo_fachada;

namespace {

// Every stage draws at this origin, and P turns an offset from it into a drawing point with z at
// 0. Expected values below therefore read as distances from the column's left face and foot.
constexpr double X0 = 1000, Y0 = 500;
acad::Point P(double dx, double dy) { return {X0 + dx, Y0 + dy, 0}; }

// The column stage runs on a default 7000 height. It draws two faces at x 0 and C up to 6990, and
// a 10-thick cap plate from 6990 to 7000 that overhangs each face by 15, so the cap spans -15 to C
// + 15.
TEST(PilarFachada, CarasRotuloYPlacaDeCabeza) {
    struct Caso {
        const char* perfil;
        int16_t indice, caso;
        double C;
        const char* rotulo;
    };
    // Each row pairs a profile, its index and a gable case with the width C it must yield and the
    // label text. Only gable case 1 gives the 'estructura' label in this table.
    for (auto c : std::vector<Caso>{{"2 UPN", 2, 4, 350, "Pilar 'cierre'"},
                                    {"IPE", 9, 1, 270, "Pilar 'estructura'"},
                                    {"HEA", 18, 2, 590, "Pilar 'cierre'"},
                                    {"HEB", 0, 3, 100, "Pilar 'cierre'"}}) {
        Lienzo l;
        l.estado.fachada.nombrePerfil = c.perfil;
        l.estado.fachada.indicePerfil = c.indice;
        l.estado.fachada.casoPinon = c.caso;
        auto ctx = l.preparado(X0, Y0);
        dibujarPilarFachada(ctx);
        // This is an exact double comparison, so C must come out as the tabulated value, not
        // merely near it.
        EXPECT_EQ(ctx.C, c.C);
        const double C = c.C;
        auto est = l.de<acad::Line>("ESTRUCTURA_Q2B");
        // The order of the six lines is part of what is checked: the two faces first, then the cap
        // bottom and top, then the cap's two ends.
        ASSERT_EQ(est.size(), 6u) << c.perfil;
        EXPECT_TRUE(esLinea(*est[0], P(0, 0), P(0, 6990)));
        EXPECT_TRUE(esLinea(*est[1], P(C, 0), P(C, 6990)));
        EXPECT_TRUE(esLinea(*est[2], P(-15, 6990), P(C + 15, 6990)));
        EXPECT_TRUE(esLinea(*est[3], P(-15, 7000), P(C + 15, 7000)));
        EXPECT_TRUE(esLinea(*est[4], P(-15, 6990), P(-15, 7000)));
        EXPECT_TRUE(esLinea(*est[5], P(C + 15, 6990), P(C + 15, 7000)));
        auto guias = l.de<acad::Line>("TEXTOS");
        ASSERT_EQ(guias.size(), 1u);
        // The leader sits at half the face height, 6990 / 2 = 3495. It runs from 30 inside the
        // left face out to -870, where the label is anchored.
        EXPECT_TRUE(esLinea(*guias[0], P(30, 3495), P(-870, 3495)));
        auto t = l.texto(c.rotulo);
        ASSERT_TRUE(t) << c.rotulo;
        EXPECT_EQ(t->Layer(), "TEXTOS");
        // The label uses alignment 12 and height 40, and its anchor is checked through
        // TextAlignmentPoint, which is the point that alignment uses.
        EXPECT_EQ(t->Alignment(), 12);
        EXPECT_EQ(t->Height(), 40);
        EXPECT_TRUE(cerca(t->TextAlignmentPoint().x, X0 - 870) &&
                    cerca(t->TextAlignmentPoint().y, Y0 + 3495));
    }
}

TEST(AlasPilarFachada, PerfilesLaminados) {
    struct Caso {
        const char* perfil;
        int16_t indice;
        double I;
    };
    for (auto c : std::vector<Caso>{{"IPE", 0, 5.2}, {"HEB", 18, 30}, {"HEA", 18, 25}, {"IPE", 9, 10.2}}) {
        Lienzo l;
        l.estado.fachada.nombrePerfil = c.perfil;
        l.estado.fachada.indicePerfil = c.indice;
        auto ctx = l.preparado(X0, Y0);
        // C is taken from the width calculation rather than from the column stage, so this stage
        // is checked on its own; the 7000 matches the default column height.
        ctx.C = calcularCantoPilarFachada(c.perfil, c.indice, 7000);
        dibujarAlasPilarFachada(ctx);
        EXPECT_EQ(ctx.I, c.I);
        auto lineas = l.de<acad::Line>("ESTRUCTURA_Q2B");
        ASSERT_EQ(lineas.size(), 2u);
        EXPECT_TRUE(esLinea(*lineas[0], P(c.I, 0), P(c.I, 6990)));
        EXPECT_TRUE(esLinea(*lineas[1], P(ctx.C - c.I, 0), P(ctx.C - c.I, 6990)));
        EXPECT_TRUE(l.mensajes.empty());
    }
}

// With no profile name set, the fixture's default is drawn as battened channels. There are n
// plates of height h spaced L apart, and the flange lines at b and C - b fill only the gaps
// between plates.
TEST(AlasPilarFachada, PresillasDeDosUPN) {
    struct Caso {
        int16_t tamano, altura;
        double C, h, b, L;
        int n;
    };
    // L follows from n L = altura + 90 - h / 2, which puts the top plate's upper edge 10 under the
    // column top. For example, 7000 + 90 - 70 = 7020 = 9 x 780, and 1965 + 90 - 60 = 1995 = 4 x
    // 498.75.
    for (auto c :
         std::vector<Caso>{{120, 7000, 350, 140, 55, 780, 9},
                           {80, 1965, 250, 120, 45, 498.75, 4},  // G an exact multiple of s
                           {300, 11, 250, 200, 100, 1, 1}}) {    // the lowest column with room for a plate
        Lienzo l;
        auto& f = l.estado.fachada;
        f.tamanoPerfil = c.tamano;
        f.alturaPilar = c.altura;
        auto ctx = l.preparado(X0, Y0);
        ctx.C = c.C;
        dibujarAlasPilarFachada(ctx);
        EXPECT_EQ(ctx.I, c.b);
        auto placas = l.de<acad::Polyline>("ESTRUCTURA_Q2B");
        ASSERT_EQ(placas.size(), static_cast<size_t>(c.n)) << c.tamano;
        auto puntas = l.de<acad::Line>("ESTRUCTURA_Q2B");
        ASSERT_EQ(puntas.size(), 2u * c.n);
        for (int k = 0; k < c.n; ++k) {
            // Plate k is centred on -100 + (k + 1) L. In the first row, k = 0 gives 680 - 70 = 610
            // as its bottom edge, and k = 8 gives 6850, whose top at 6990 is the cap underside.
            const double yb = -100 + (k + 1) * c.L - c.h / 2;
            auto v = vertices(*placas[k]);
            ASSERT_EQ(v.size(), 5u);
            const std::vector<acad::Point> esperado = {P(15, yb), P(15, yb + c.h), P(c.C - 15, yb + c.h),
                                                       P(c.C - 15, yb), P(15, yb)};
            for (size_t i = 0; i < 5; ++i)
                EXPECT_TRUE(cerca(v[i].x, esperado[i].x) && cerca(v[i].y, esperado[i].y)) << k << " " << i;
            // Each flange segment starts at the previous plate's top edge, (-100 + k L - h / 2) +
            // h, or at the foot for the first one, and ends at this plate's bottom. In the third
            // row it runs from 0 down to -199.
            const double ys = k == 0 ? 0 : -100 + k * c.L + c.h / 2;
            EXPECT_TRUE(esLinea(*puntas[2 * k], P(c.b, ys), P(c.b, yb))) << k;
            EXPECT_TRUE(esLinea(*puntas[2 * k + 1], P(c.C - c.b, ys), P(c.C - c.b, yb))) << k;
        }
        // The top plate meets the underside of the cap plate.
        EXPECT_TRUE(cerca(vertices(*placas.back())[1].y, Y0 + c.altura - 10));
    }
}

// These inputs draw nothing. The profile name must match exactly, so lowercase or empty is refused
// with a message, size 130 has no batten size, and a column 5 high is too short for a plate and
// leaves no message.
TEST(AlasPilarFachada, ValoresQueNoDibujan) {
    struct Caso {
        const char* perfil;
        int16_t tamano, altura;
        std::vector<std::string> mensajes;
    };
    for (auto c : std::vector<Caso>{{"ipe", 160, 7000, {"error en nombre de perfil"}},
                                    {"", 160, 7000, {"error en nombre de perfil"}},
                                    {"2 UPN", 130, 7000, {"error en funcion spresilla"}},
                                    {"2 UPN", 300, 5, {}}}) {  // lower than half a plate under the cap
        Lienzo l;
        l.estado.fachada.nombrePerfil = c.perfil;
        l.estado.fachada.tamanoPerfil = c.tamano;
        l.estado.fachada.alturaPilar = c.altura;
        auto ctx = l.preparado(X0, Y0);
        ctx.C = 250;
        dibujarAlasPilarFachada(ctx);
        // Besides giving the expected messages, a refused input must leave ctx.I at 0 and model
        // space empty, so later stages see no flange.
        EXPECT_EQ(ctx.I, 0) << c.perfil;
        EXPECT_EQ(l.ms().Count(), 0) << c.perfil;
        EXPECT_EQ(l.mensajes, c.mensajes) << c.perfil;
    }
}

// The wall stage draws the wall beside the column at distance DM, plus the column foot and the
// ground. It sets ctx.Q from the sheet type: in this table, 74 for types 0, 2 and -1, and 24 for
// types 1 and 3.
TEST(MuroFachada, MuroPieYSuelo) {
    struct Caso {
        int16_t tipoChapa, muro, espesor, distancia;
        double C, I, Q;
    };
    for (auto c : std::vector<Caso>{{0, 2000, 200, 200, 350, 55, 74},
                                    {1, 1500, 300, 500, 80, 5.2, 24},
                                    {2, 2000, 200, 200, 100, 10, 74},
                                    {3, 2000, 200, 200, 350, 55, 24},
                                    {-1, 2000, 200, 200, 350, 55, 74}}) {
        Lienzo l;
        auto& f = l.estado.fachada;
        f.tipoChapa = c.tipoChapa;
        f.alturaMuro = c.muro;
        f.espesorMuro = c.espesor;
        f.distanciaMuro = c.distancia;
        auto ctx = l.preparado(X0, Y0);
        ctx.C = c.C;
        ctx.I = c.I;
        dibujarMuroFachada(ctx);
        EXPECT_EQ(ctx.Q, c.Q);
        const double AM = c.muro, EM = c.espesor, DM = c.distancia, C = c.C, I = c.I;

        auto muro = l.de<acad::Polyline>("MURO");
        ASSERT_EQ(muro.size(), 1u);
        // The closed outline starts at the wall's inner face (-DM + EM) at ground level, climbs,
        // crosses to the outer face at -DM and returns, giving five vertices with the first
        // repeated.
        const std::vector<acad::Point> esperado = {P(-DM + EM, 0), P(-DM + EM, AM), P(-DM, AM), P(-DM, 0),
                                                   P(-DM + EM, 0)};
        auto v = vertices(*muro[0]);
        ASSERT_EQ(v.size(), 5u);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_TRUE(cerca(v[i].x, esperado[i].x) && cerca(v[i].y, esperado[i].y));
        ASSERT_EQ(l.de<acad::Hatch>("MURO").size(), 1u);
        EXPECT_EQ(l.de<acad::Hatch>("MURO")[0]->PatternName(), "SOLID");

        auto guias = l.de<acad::Line>("TEXTOS");
        ASSERT_EQ(guias.size(), 1u);
        EXPECT_TRUE(esLinea(*guias[0], P(-DM + 20, AM / 2), P(-900, AM / 2)));
        ASSERT_TRUE(l.texto("Muro de Obra"));
        // The stage records where its leader starts so that a later stage can place its label
        // relative to it.
        EXPECT_TRUE(cerca(ctx.inicioUltimaGuia.x, X0 - DM + 20) &&
                    cerca(ctx.inicioUltimaGuia.y, Y0 + AM / 2));

        auto pie = l.de<acad::Line>("ESTRUCTURA_Q2B");
        ASSERT_EQ(pie.size(), 7u);
        EXPECT_TRUE(esLinea(*pie[0], P(0, 0), P(-100, -200)));
        EXPECT_TRUE(esLinea(*pie[1], P(C, 0), P(C + 100, -200)));
        EXPECT_TRUE(esLinea(*pie[2], P(-500, 0), P(C + 500, 0)));
        EXPECT_EQ(pie[2]->Color(), 3);
        EXPECT_TRUE(esLinea(*pie[3], P(I, 0), P(I, -200)));
        EXPECT_TRUE(esLinea(*pie[4], P(C - I, 0), P(C - I, -200)));
        EXPECT_TRUE(esLinea(*pie[5], P(C - I - 10, 0), P(C - I - 10, -200)));
        EXPECT_TRUE(esLinea(*pie[6], P(I - 10, 0), P(I - 10, -200)));
        auto placa = l.de<acad::Polyline>("ESTRUCTURA_Q2B");
        ASSERT_EQ(placa.size(), 1u);
        EXPECT_TRUE(cerca(vertices(*placa[0])[2].x, X0 + C + 150) &&
                    cerca(vertices(*placa[0])[2].y, Y0 - 215));

        auto suelos = l.de<acad::BlockReference>("ESTRUCTURA_Q2B");
        ASSERT_EQ(suelos.size(), 2u);
        EXPECT_EQ(suelos[0]->Name(), "suelo");
        EXPECT_TRUE(cerca(suelos[0]->InsertionPoint().x, X0 - 100) &&
                    cerca(suelos[0]->InsertionPoint().y, Y0 - 200));
        // The two ground blocks sit at the flared foot ends, -100 and C + 100, so their spacing is
        // C + 200.
        EXPECT_TRUE(cerca(suelos[1]->InsertionPoint().x - suelos[0]->InsertionPoint().x, 200 + C));
    }
}

// A wall with zero height or thickness still gets its outline but no hatch, and the two ground
// blocks are still placed.
TEST(MuroFachada, MuroSinSuperficieSinRelleno) {
    for (auto [altura, espesor] : {std::pair<int16_t, int16_t>{0, 200}, {2000, 0}}) {
        Lienzo l;
        l.estado.fachada.alturaMuro = altura;
        l.estado.fachada.espesorMuro = espesor;
        auto ctx = l.preparado(X0, Y0);
        dibujarMuroFachada(ctx);
        EXPECT_EQ(l.de<acad::Polyline>("MURO").size(), 1u);
        EXPECT_TRUE(l.de<acad::Hatch>().empty());
        EXPECT_EQ(l.de<acad::BlockReference>().size(), 2u);
    }
}

// Ordinates of the purlin blocks, top down.
std::vector<double> correas(Lienzo& l) {
    std::vector<double> y;
    // Every purlin must be a c1252 block on the closure layer, inserted at the column's left face;
    // only the ordinates vary.
    for (auto& r : l.de<acad::BlockReference>("ESTRUCTURA_CIERRE")) {
        EXPECT_EQ(r->Name(), "c1252");
        EXPECT_TRUE(cerca(r->InsertionPoint().x, X0));
        y.push_back(r->InsertionPoint().y - Y0);
    }
    return y;
}

// Purlins run at equal spacing from a top purlin 60 under the column top (150 with an overhang)
// down to the wall top. This gives (6940 - 2000) / 4 = 1235 and (6850 - 2000) / 4 = 1212.5; with
// 2060 the top and bottom both land on 2000.
TEST(CorreasFachada, FilaRotulosYAislamiento) {
    struct Caso {
        const char* nombre;
        int16_t pilar, muro, vuelo, tipoChapa;
        std::vector<double> y;  // purlins, from y0
        double yRotulo;         // the purlin label's second leader
        int aislamientos;
        double yAislamiento;  // the insulation label's leader, or NaN
    };
    const double no = std::nan("");
    // In every row the purlin label's leader lies 75 under the middle purlin, index (n - 1) / 2
    // rounded down: 4470 - 75 = 4395, and 4000 - 75 = 3925.
    for (const auto& c : std::vector<Caso>{
             {"defecto", 7000, 2000, 0, 0, {6940, 5705, 4470, 3235, 2000}, 4395, 0, no},
             {"sandwich", 7000, 2000, 0, 2, {6940, 5705, 4470, 3235, 2000}, 4395, 4, 5112.5},
             {"vuelo", 7000, 2000, 300, 3, {6850, 5637.5, 4425, 3212.5, 2000}, 4350, 4, 5056.25},
             {"un vano", 3000, 2000, 0, 3, {2940, 2000}, 2865, 1, no},
             {"zona nula", 2060, 2000, 0, 2, {2000, 2000}, 1925, 1, no},
             {"multiplo", 5060, 2000, 0, 0, {5000, 4000, 3000, 2000}, 3925, 0, no}}) {
        Lienzo l;
        auto& f = l.estado.fachada;
        f.alturaPilar = c.pilar;
        f.alturaMuro = c.muro;
        f.vueloPinon = c.vuelo;
        f.tipoChapa = c.tipoChapa;
        auto ctx = l.preparado(X0, Y0);
        dibujarCorreasFachada(ctx);
        auto y = correas(l);
        ASSERT_EQ(y.size(), c.y.size()) << c.nombre;
        for (size_t i = 0; i < y.size(); ++i) EXPECT_NEAR(y[i], c.y[i], 1e-9) << c.nombre << " " << i;

        auto t = l.texto("Correa de Fachada");
        ASSERT_TRUE(t) << c.nombre;
        EXPECT_TRUE(cerca(t->TextAlignmentPoint().x, X0 - 900) &&
                    cerca(t->TextAlignmentPoint().y, Y0 + c.yRotulo));
        EXPECT_EQ(t->Alignment(), 12);

        auto rect = l.de<acad::Polyline>("AISLAMIENTO_CUBIERTA-PIÑON");
        // Types 2 and 3 draw one insulation rectangle per gap between purlins, from 50 above the
        // lower purlin up to the upper one, between x -45 and -125. Types 0 and 1 draw none.
        EXPECT_EQ(static_cast<int>(rect.size()), c.aislamientos) << c.nombre;
        for (size_t k = 1; k <= rect.size(); ++k) {
            auto v = vertices(*rect[k - 1]);
            ASSERT_EQ(v.size(), 5u);
            EXPECT_TRUE(cerca(v[0].x, X0 - 45) && cerca(v[0].y, Y0 + c.y[k] + 50)) << c.nombre << k;
            EXPECT_TRUE(cerca(v[2].x, X0 - 125) && cerca(v[2].y, Y0 + c.y[k - 1])) << c.nombre << k;
            EXPECT_TRUE(cerca(v[4].x, v[0].x) && cerca(v[4].y, v[0].y));
        }
        // The insulation label appears only where a second rectangle exists, with its leader at
        // that rectangle's mid-height. For example, (4520 + 5705) / 2 = 5112.5, and with the
        // overhang (4475 + 5637.5) / 2 = 5056.25.
        auto ais = l.texto("Aislamiento");
        if (std::isnan(c.yAislamiento)) {
            EXPECT_FALSE(ais) << c.nombre;
            // The last leader start is the purlin label's second leader.
            EXPECT_TRUE(cerca(ctx.inicioUltimaGuia.x, X0 - 50) &&
                        cerca(ctx.inicioUltimaGuia.y, Y0 + c.yRotulo));
        } else {
            ASSERT_TRUE(ais) << c.nombre;
            EXPECT_EQ(ais->Alignment(), 2);
            // Alignment 2 anchors the text at x 1275, 10 above the leader. The stage then reports
            // the leader start at x -85 as the last one.
            EXPECT_TRUE(cerca(ais->TextAlignmentPoint().x, X0 + 1275) &&
                        cerca(ais->TextAlignmentPoint().y, Y0 + c.yAislamiento + 10));
            EXPECT_TRUE(cerca(ctx.inicioUltimaGuia.x, X0 - 85) &&
                        cerca(ctx.inicioUltimaGuia.y, Y0 + c.yAislamiento));
        }
    }
}

TEST(CorreasFachada, MuroEnLaCabezaDelPilar) {
    // At or above the column top, and (mended) less than the top purlin's
    // distance under it: one purlin at the column top, no label, no insulation.
    for (auto [pilar, muro, vuelo] : std::vector<std::tuple<int16_t, int16_t, int16_t>>{
             {7000, 7000, 0}, {7000, 8000, 0}, {7000, 6970, 0}, {7000, 6941, 0}, {7000, 6900, 300}}) {
        Lienzo l;
        auto& f = l.estado.fachada;
        f.alturaPilar = pilar;
        f.alturaMuro = muro;
        f.vueloPinon = vuelo;
        f.tipoChapa = 2;
        auto ctx = l.preparado(X0, Y0);
        // The marker is preset so that the check at the end proves the stage leaves it untouched
        // when no label is drawn.
        ctx.inicioUltimaGuia = {1, 2, 0};
        dibujarCorreasFachada(ctx);
        // In the 6941 row, the usual top purlin at 6940 would fall under the wall top, and in the
        // overhang row 6850 falls under 6900. Each case gives a single purlin at 7000 as the only
        // entity.
        EXPECT_EQ(correas(l), std::vector<double>{7000}) << muro;
        EXPECT_EQ(l.ms().Count(), 1) << muro;
        EXPECT_EQ(ctx.inicioUltimaGuia.y, 2);
    }
}

// A rib's four lines from its top point Q, as dibujarGrecaChapa draws them.
void esperaGreca(const std::vector<std::shared_ptr<acad::Line>>& l, size_t i, acad::Point q) {
    // A rib spans 172 in height. It slopes 44 left over 24, runs vertical from 24 to 77, slopes
    // back to the face line at 101, then runs straight down to 172, where the next rib starts.
    EXPECT_TRUE(esLinea(*l[i], q, {q.x - 44, q.y - 24, 0})) << i;
    EXPECT_TRUE(esLinea(*l[i + 1], {q.x - 44, q.y - 77, 0}, {q.x - 44, q.y - 24, 0})) << i;
    EXPECT_TRUE(esLinea(*l[i + 2], {q.x - 44, q.y - 77, 0}, {q.x, q.y - 101, 0})) << i;
    EXPECT_TRUE(esLinea(*l[i + 3], {q.x, q.y - 172, 0}, {q.x, q.y - 101, 0})) << i;
}

// The defaults give gable case 4 without a terrace, so the cladding reaches the full gable height
// of 2263 above a 7000 column, over a 2000 wall.
struct Cierre {
    int16_t pilar = 7000, muro = 2000, vuelo = 0, tipoChapa = 0, caso = 4, pinon = 2263;
    const char* terraza = "No";
};

// This copies a Cierre into the facade state and computes Q from the sheet type as the wall stage
// would. It presets the last leader to the sandwich row's insulation leader, since the inner sheet
// label is placed from it, and copies alturaSobrePilar out when asked.
Lienzo* cierre(Lienzo& l, const Cierre& c, ContextoFachada* salida = nullptr) {
    auto& f = l.estado.fachada;
    f.alturaPilar = c.pilar;
    f.alturaMuro = c.muro;
    f.vueloPinon = c.vuelo;
    f.tipoChapa = c.tipoChapa;
    f.casoPinon = c.caso;
    f.alturaPinon = c.pinon;
    f.falsaTerraza = c.terraza;
    auto ctx = l.preparado(X0, Y0);
    ctx.Q = calcularDesplazamientoChapa(c.tipoChapa);
    ctx.inicioUltimaGuia = {X0 - 85, Y0 + 5112.5, 0};
    dibujarCierreFachada(ctx);
    if (salida) salida->alturaSobrePilar = ctx.alturaSobrePilar;
    return &l;
}

// The height above the column is the full gable height for case 4, and for cases 1 and 3 with
// terrace "Si"; otherwise it is 507. The terrace match is case-sensitive, so "si" gives 507.
TEST(CierreFachada, AlturaSobrePilar) {
    struct Caso {
        int16_t caso;
        const char* terraza;
        double altura;
    };
    for (auto c : std::vector<Caso>{{4, "No", 2263},
                                    {1, "Si", 2263},
                                    {3, "Si", 2263},
                                    {1, "No", 507},
                                    {2, "No", 507},
                                    {3, "si", 507}}) {
        EstadoFachada f;
        f.casoPinon = c.caso;
        f.falsaTerraza = c.terraza;
        f.alturaPinon = 2263;
        EXPECT_EQ(calcularAlturaSobrePilar(f), c.altura) << c.caso << c.terraza;
    }
}

TEST(CierreFachada, PerfilTrapezoidalPorDefecto) {
    Lienzo l;
    cierre(l, {});
    auto ext = l.de<acad::Line>("CIERRE_EXTERIOR");
    // 42 whole ribs, the partial rib of R = 39 (slope and crest) and the closing line.
    ASSERT_EQ(ext.size(), 42u * 4 + 3);
    // Rib j starts at 9263 - 172 j. The 42 ribs cover 7224 of the 7263 between 9263 and the wall
    // top, leaving 39.
    for (size_t j = 0; j < 42; ++j) esperaGreca(ext, 4 * j, P(-155, 9263 - 172.0 * j));
    // The remainder of 39 lies between 24 and 77. So the partial rib keeps its full first slope
    // down to 2015, then a vertical at -199 cut at the wall top 2000, then a line back to the
    // face.
    EXPECT_TRUE(esLinea(*ext[168], P(-155, 2039), P(-199, 2015)));
    EXPECT_TRUE(esLinea(*ext[169], P(-199, 2000), P(-199, 2015)));
    EXPECT_TRUE(esLinea(*ext[170], P(-199, 2000), P(-155, 2000)));

    auto omegas = l.de<acad::Polyline>("ESTRUCTURA_CIERRE");
    ASSERT_EQ(omegas.size(), 2u);
    // Two omega profiles, thin polylines of width 2, run at x -154 and -126 from the cladding top
    // to the wall top. A short top line joins -155 to -125.
    for (auto [o, x] : {std::pair{omegas[0], -154.0}, std::pair{omegas[1], -126.0}}) {
        auto v = vertices(*o);
        ASSERT_EQ(v.size(), 2u);
        EXPECT_TRUE(cerca(v[0].x, X0 + x) && cerca(v[0].y, Y0 + 9263) && cerca(v[1].y, Y0 + 2000));
        double a = 0, b = 0;
        o->GetWidth(0, a, b);
        EXPECT_EQ(a, 2);
        EXPECT_EQ(b, 2);
    }
    auto tope = l.de<acad::Line>("ESTRUCTURA_CIERRE");
    ASSERT_EQ(tope.size(), 1u);
    EXPECT_TRUE(esLinea(*tope[0], P(-155, 9263), P(-125, 9263)));

    auto guias = l.de<acad::Line>("TEXTOS");
    ASSERT_EQ(guias.size(), 2u);
    EXPECT_TRUE(esLinea(*guias[0], P(-125 - 37, 4700), P(-900, 4700)));
    EXPECT_TRUE(esLinea(*guias[1], P(-140, 4900), P(-900, 4900)));
    ASSERT_TRUE(l.texto("Chapa horizontal"));
    ASSERT_TRUE(l.texto("Perfil omega"));
    EXPECT_FALSE(l.texto("Chapa interior"));
    EXPECT_TRUE(l.de<acad::Line>("CIERRE_INTERIOR_NAVE").empty());
}

TEST(CierreFachada, GrecaParcialPorResto) {
    // A wall placed so that one whole rib and a rest R lie between the
    // cladding top (507 above the column) and the wall top.
    for (int R : {0, 10, 24, 50, 77, 90, 101, 150}) {
        Lienzo l;
        Cierre c;
        c.caso = 1;  // 507 above the column top
        // Setting muro = 7507 - 172 - R puts the second rib's top at T = muro + R, so R is how far
        // that rib reaches before the wall cuts it.
        c.muro = static_cast<int16_t>(7000 + 507 - 172 - R);
        cierre(l, c);
        auto ext = l.de<acad::Line>("CIERRE_EXTERIOR");
        const double yM = c.muro, T = yM + R;
        esperaGreca(ext, 0, P(-155, 7507));
        std::vector<std::pair<acad::Point, acad::Point>> e;
        // The branches follow the rib profile's breakpoints at 24, 77 and 101. Within the first
        // slope the cut point is interpolated: R = 10 gives x = -155 - 44 x 10 / 24, about -173.3,
        // and R = 0 leaves two zero-length lines.
        if (R <= 24) {
            const double x = -155 - 44.0 * R / 24;
            e = {{P(-155, T), P(x, yM)}, {P(-155, yM), P(x, yM)}};
        } else if (R <= 77) {
            e = {{P(-155, T), P(-199, T - 24)}, {P(-199, yM), P(-199, T - 24)}, {P(-199, yM), P(-155, yM)}};
        } else if (R <= 101) {
            // Within the return slope the cut is interpolated from -199 back toward -155: R = 90
            // gives -199 + 44 x 13 / 24, about -175.2.
            const double x = -199 + 44.0 * (R - 77) / 24;
            e = {{P(-155, T), P(-199, T - 24)},
                 {P(-199, T - 77), P(-199, T - 24)},
                 {P(-199, T - 77), P(x, yM)},
                 {P(-155, yM), P(x, yM)}};
        } else {
            // Past 101 the rib reaches its final vertical stretch, so the vertical at -155 is cut
            // at the wall top and the closing line has zero length.
            e = {{P(-155, T), P(-199, T - 24)},
                 {P(-199, T - 77), P(-199, T - 24)},
                 {P(-199, T - 77), P(-155, T - 101)},
                 {P(-155, yM), P(-155, T - 101)},
                 {P(-155, yM), P(-155, yM)}};
        }
        ASSERT_EQ(ext.size(), 4 + e.size()) << R;
        for (size_t i = 0; i < e.size(); ++i)
            EXPECT_TRUE(esLinea(*ext[4 + i], e[i].first, e[i].second, 1e-9)) << R << " " << i;
        // Nothing of the sheet below the wall top.
        for (auto& x : ext) EXPECT_GE(std::min(x->StartPoint().y, x->EndPoint().y), Y0 + yM - 1e-9) << R;
    }
}

TEST(CierreFachada, ChapaMasBajaQueUnaGreca) {
    // With an overhang the sheet stops 100 under the column top: a wall 100
    // under it leaves 0, higher walls leave less (nothing outside), a wall
    // 190 under it leaves 90, less than one rib.
    struct Caso {
        int16_t muro;
        size_t lineasExterior;
    };
    // Measured from 6900, a 6810 wall leaves 90, which cuts on the return slope and gives four
    // lines; 6850 leaves 50, which cuts on the vertical and gives three. Omegas are drawn only
    // when some outer line is.
    for (auto c : std::vector<Caso>{{6900, 0}, {6950, 0}, {6810, 4}, {6850, 3}}) {
        Lienzo l;
        Cierre k;
        k.vuelo = 300;
        k.muro = c.muro;
        cierre(l, k);
        auto ext = l.de<acad::Line>("CIERRE_EXTERIOR");
        EXPECT_EQ(ext.size(), c.lineasExterior) << c.muro;
        for (auto& x : ext) {
            EXPECT_GE(std::min(x->StartPoint().y, x->EndPoint().y), Y0 + c.muro - 1e-9) << c.muro;
            EXPECT_LE(std::max(x->StartPoint().y, x->EndPoint().y), Y0 + 6900 + 1e-9) << c.muro;
        }
        if (c.lineasExterior > 0) {
            // When anything is drawn, its first line is the first slope of a rib starting at the
            // sheet top, 6900.
            EXPECT_TRUE(esLinea(*ext[0], P(-155, 6900), P(-199, 6876)));
        }
        EXPECT_EQ(l.de<acad::Polyline>("ESTRUCTURA_CIERRE").size(), c.lineasExterior ? 2u : 0u);
        // The labels stand whatever the sheet.
        EXPECT_TRUE(l.texto("Chapa horizontal"));
        EXPECT_TRUE(l.texto("Perfil omega"));
    }
}

// Types 1 and 3 draw the outer sheet as a vertical band 23 wide between x -126 and -149, filled
// with seven lines at 23 / 8 = 2.875 spacing. Its top is the cladding top: 7000 + 2263, 7000 +
// 507, or 7000 - 100 with an overhang.
TEST(CierreFachada, BandaVerticalYChapaInterior) {
    struct Caso {
        int16_t tipoChapa, vuelo, caso;
        const char* terraza;
        double cota;
        const char* rotulo;
    };
    for (auto c : std::vector<Caso>{{1, 0, 4, "No", 9263, "Chapa perfilada"},
                                    {3, 0, 2, "No", 7507, "Chapa exterior"},
                                    {3, 0, 2, "Si", 9263, "Chapa exterior"},
                                    {3, 500, 4, "No", 6900, "Chapa exterior"}}) {
        Lienzo l;
        Cierre k;
        k.tipoChapa = c.tipoChapa;
        k.vuelo = c.vuelo;
        k.caso = c.caso;
        k.terraza = c.terraza;
        cierre(l, k);
        auto borde = l.de<acad::Line>("CIERRE_EXTERIOR");
        auto relleno = l.de<acad::Line>("CIERRE_EXTERIOR_RELLENO");
        ASSERT_EQ(borde.size(), 3u);
        ASSERT_EQ(relleno.size(), 7u);
        EXPECT_TRUE(esLinea(*borde[0], P(-126, 2000), P(-126, c.cota)));
        EXPECT_TRUE(esLinea(*borde[1], P(-149, 2000), P(-149, c.cota)));
        EXPECT_TRUE(esLinea(*borde[2], P(-126, c.cota), P(-149, c.cota)));
        for (int k2 = 1; k2 <= 7; ++k2)
            EXPECT_TRUE(esLinea(*relleno[k2 - 1], P(-126 - 2.875 * k2, 2000), P(-126 - 2.875 * k2, c.cota)));
        // There is no polyline on any layer, so these sheet types draw no omegas.
        EXPECT_TRUE(l.de<acad::Polyline>().empty());
        EXPECT_TRUE(l.texto(c.rotulo));
        EXPECT_FALSE(l.texto("Perfil omega"));

        auto interior = l.de<acad::Line>("CIERRE_INTERIOR_NAVE");
        auto interiorRelleno = l.de<acad::Line>("CIERRE_INTERIOR_NAVE_RELLENO");
        // Only type 3 adds the inner sheet, 23 wide at the column face, with its label 200 below
        // the preset insulation leader.
        if (c.tipoChapa == 3) {
            ASSERT_EQ(interior.size(), 3u);
            ASSERT_EQ(interiorRelleno.size(), 7u);
            // Up to the column top, whatever the overhang or the terrace.
            EXPECT_TRUE(esLinea(*interior[0], P(0, 2000), P(0, 7000)));
            EXPECT_TRUE(esLinea(*interior[1], P(23, 2000), P(23, 7000)));
            EXPECT_TRUE(esLinea(*interior[2], P(0, 2000), P(23, 2000)));
            auto t = l.texto("Chapa interior");
            ASSERT_TRUE(t);
            EXPECT_EQ(t->Alignment(), 2);
            // 200 under the insulation label's leader the fixture left as the last.
            EXPECT_TRUE(cerca(t->TextAlignmentPoint().x, X0 + 1275) &&
                        cerca(t->TextAlignmentPoint().y, Y0 + 5112.5 - 200 + 10));
        } else {
            EXPECT_TRUE(interior.empty());
            EXPECT_FALSE(l.texto("Chapa interior"));
        }
    }
}

TEST(CierreFachada, VueloConMuroHastaLaCabeza) {
    // No outer sheet, rib, omega or top line; the inner sheet and every label stay.
    for (int16_t tipo : {0, 1, 2, 3}) {
        Lienzo l;
        Cierre k;
        k.vuelo = 300;
        k.muro = 7000;
        k.tipoChapa = tipo;
        cierre(l, k);
        EXPECT_TRUE(l.de<acad::Line>("CIERRE_EXTERIOR").empty()) << tipo;
        EXPECT_TRUE(l.de<acad::Line>("CIERRE_EXTERIOR_RELLENO").empty()) << tipo;
        EXPECT_TRUE(l.de<acad::Polyline>("ESTRUCTURA_CIERRE").empty()) << tipo;
        EXPECT_TRUE(l.de<acad::Line>("ESTRUCTURA_CIERRE").empty()) << tipo;
        EXPECT_EQ(l.texto("Perfil omega") != nullptr, tipo == 0 || tipo == 2) << tipo;
        EXPECT_EQ(l.texto("Chapa interior") != nullptr, tipo >= 2) << tipo;
        // The text count is one sheet label, plus the omega label for types 0 and 2, plus the
        // inner-sheet label for types 2 and 3, so no other text is drawn.
        EXPECT_EQ(l.de<acad::Text>().size(), 1u + (tipo == 0 || tipo == 2) + (tipo >= 2)) << tipo;
    }
}

}  // namespace
