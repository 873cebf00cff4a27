// Purlins of both half-modules as they land in the drawing: positions on the
// chords, turn and slope of each section, the dimension chains 400 outside
// the upper flange, the messages, and the module drawer's twins.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_beam/correas_ciego.h"
#include "bench_beam/correas_lucernario.h"
#include "cubierta_prueba.h"
#include "tests/support/dibujo.h"

using namespace cubierta_prueba;

namespace {

// The foot of a point of the outer face on the dimension line 400 outside,
// and the text position 200 further out, from the Parts' formulas.
acad::Point pieCubierta(const VigaCubierta& v, const Punto& q) {
    const double a = v.p.anguloCubiertaLucernario, x = q.x - 400 * std::sin(a);
    return {x, v.yCubierta(x, 400), 0};
}
acad::Point pieCara(const VigaCubierta& v, const Punto& q) {
    const double a = v.p.anguloLucernario, x = q.x - 400 * std::sin(a);
    return {x, v.yCara(x, 400), 0};
}
acad::Point pieCiego(const VigaCubierta& v, const Punto& q) {
    const double x = q.x + 400 * std::sin(v.p.anguloCiego);
    return {x, v.yCiego(x, 400), 0};
}

void esperarCota(const acad::DimAligned& d, const acad::Point& a, const acad::Point& b, double dxTexto,
                 const std::string& caso) {
    EXPECT_PRED_FORMAT3(puntoCerca, d.ExtLine1Point(), a, 1e-6) << caso;
    EXPECT_PRED_FORMAT3(puntoCerca, d.ExtLine2Point(), b, 1e-6) << caso;
    EXPECT_PRED_FORMAT3(puntoCerca, d.TextPosition(), (acad::Point{b.x + dxTexto, b.y, 0}), 1e-6) << caso;
    EXPECT_EQ(d.Layer(), "cotas") << caso;
}

struct CasoCordon {
    std::string tipo;
    double longitud;
    std::vector<double> correas;                   // stations, in drawing order
    std::vector<std::pair<double, double>> cotas;  // stations, in drawing order
    std::vector<std::string> mensajes;
};

std::string nombre(const CasoCordon& c) { return c.tipo + " " + std::to_string(c.longitud); }

// Skylight roof by type and chord length, around every threshold; the face
// (Normal glazing) has its two purlins and three dimensions first.
TEST(CorreasLucernarioDibujo, CubiertaPorTipoYLongitud) {
    const double lc = 3772.51;
    const std::string msg = "correas en modulo 1 no dibujadas";
    const CasoCordon casos[] = {
        {"Chapa",
         lc,
         {500, 3072.51, 1786.255},
         {{3072.51, lc}, {0, 500}, {500, 1786.255}, {1786.255, 3072.51}},
         {}},
        // Lengths measured between drawn points carry rounding: the thresholds
        // themselves are checked on the layouts; here a micrometre beyond.
        {"Chapa",
         2500.001,
         {500, 1800.001, 1150.0005},
         {{1800.001, 2500.001}, {0, 500}, {500, 1150.0005}, {1150.0005, 1800.001}},
         {}},
        {"Chapa", 2499, {500, 1799}, {{1799, 2499}, {0, 500}, {500, 1799}}, {}},
        // Below 1200: the end purlins and their end dimensions, no chain, no message.
        {"Chapa", 1199, {500, 499}, {{499, 1199}, {0, 500}}, {}},
        {"Panel",
         3700,
         {125, 3560, 1270, 2415},
         {{3560, 3700}, {0, 125}, {125, 1270}, {1270, 2415}, {2415, 3560}},
         {}},
        {"Panel", 264, {125, 124}, {{124, 264}, {0, 125}}, {}},
        {"Fibrocemento",
         lc,
         {150, 3582.51, 1350, 2550},
         {{lc, 3582.51}, {0, 150}, {150, 1350}, {1350, 2550}, {2550, 3582.51}},
         {}},
        {"Fibrocemento",
         2861,
         {150, 2671, 1170, 2070},
         {{2861, 2671}, {0, 150}, {150, 1170}, {1170, 2070}, {2070, 2671}},
         {}},
        {"Fibrocemento",
         5380,
         {150, 5190, 1350, 2550, 3870},
         {{5380, 5190}, {0, 150}, {150, 1350}, {1350, 2550}, {2550, 3870}, {3870, 5190}},
         {}},
        {"Fibrocemento", 5381, {150, 5191}, {{5381, 5191}, {0, 150}}, {msg}},
        // Any other roof type: the face only, then the message.
        {"chapa", lc, {}, {}, {"valor incorrecto"}},
        {"", lc, {}, {}, {"valor incorrecto"}},
    };
    for (const auto& c : casos) {
        VigaCubierta v;
        v.cubierta(c.longitud);
        v.activar("correas");
        dibujarCorreasLucernario(v.ctx, 80, c.tipo, 35, "Normal");
        EXPECT_NEAR(v.pts.longitudCordonCubierta, c.longitud, 1e-9) << nombre(c);
        EXPECT_EQ(v.mensajes, c.mensajes) << nombre(c);

        const auto cs = correas(v);
        ASSERT_EQ(cs.size(), 2 + c.correas.size()) << nombre(c);
        for (size_t i = 0; i < c.correas.size(); ++i) {
            const auto& k = cs[2 + i];
            EXPECT_PRED_FORMAT3(puntoCerca, k.pie, ap(v.sCubierta(c.correas[i])), 1e-6)
                << nombre(c) << " #" << i;
            EXPECT_NEAR(k.angulo, 7, 1e-9) << nombre(c);
            EXPECT_TRUE(k.volteada) << nombre(c);
            EXPECT_EQ(k.capa, "correas");
        }
        const auto ds = v.de<acad::DimAligned>();
        ASSERT_EQ(ds.size(), 3 + c.cotas.size()) << nombre(c);
        const double dx = -200 / std::sin(v.p.anguloCubiertaLucernario);
        for (size_t i = 0; i < c.cotas.size(); ++i) {
            const auto [a, b] = c.cotas[i];
            esperarCota(*ds[3 + i], pieCubierta(v, v.sCubierta(a)), pieCubierta(v, v.sCubierta(b)), dx,
                        nombre(c) + " cota " + std::to_string(i));
            EXPECT_NEAR(ds[3 + i]->Measurement(), std::abs(b - a), 1e-6) << nombre(c);
        }
    }
}

// The default beam's face: lowest purlin (95.07, 275.25) turned over, highest
// (1089.38, 1695.28), 1733.53 apart: a middle one only for polycarbonate.
TEST(CorreasLucernarioDibujo, CaraSegunLucernario) {
    for (const std::string lucernario : {"Policarbonato Simple", "Normal"}) {
        VigaCubierta v;
        v.activar("correas");
        dibujarCorreasLucernario(v.ctx, 80, "Chapa", 35, lucernario);
        const bool media = lucernario == "Policarbonato Simple";
        const auto cs = correas(v);
        ASSERT_EQ(cs.size(), (media ? 3u : 2u) + 3) << lucernario;
        EXPECT_NEAR(cs[0].pie.x, 95.07, 0.005);
        EXPECT_NEAR(cs[0].pie.y, 275.25, 0.005);
        EXPECT_TRUE(cs[0].volteada);
        const auto& alta = cs[media ? 2 : 1];
        EXPECT_NEAR(alta.pie.x, 1089.38, 0.005);
        EXPECT_NEAR(alta.pie.y, 1695.28, 0.01);
        EXPECT_FALSE(alta.volteada);
        for (size_t i = 0; i < (media ? 3u : 2u); ++i) EXPECT_NEAR(cs[i].angulo, 55, 1e-9) << i;
        if (media) {
            EXPECT_NEAR(cs[1].pie.x, 592.23, 0.005);
            EXPECT_FALSE(cs[1].volteada);
        }
        // Chain from the foot joint to the corner: (foot, P1), then (P1, Pm)
        // and (Pt, Pm) or (P1, Pt), then (corner, Pt), which measures 240.
        const auto ds = v.de<acad::DimAligned>();
        const Punto pie = v.pts.extremoInferiorLucernario(), esquina = v.pts.extremoSuperiorLucernario();
        const Punto p1{cs[0].pie.x, cs[0].pie.y, 0}, pt{alta.pie.x, alta.pie.y, 0};
        std::vector<std::pair<Punto, Punto>> esperado = {{pie, p1}};
        if (media) {
            const Punto pm{cs[1].pie.x, cs[1].pie.y, 0};
            esperado.push_back({p1, pm});
            esperado.push_back({pt, pm});
        } else {
            esperado.push_back({p1, pt});
        }
        esperado.push_back({esquina, pt});
        ASSERT_GE(ds.size(), esperado.size());
        const double dx = -200 / std::sin(v.p.anguloLucernario);
        for (size_t i = 0; i < esperado.size(); ++i)
            esperarCota(*ds[i], pieCara(v, esperado[i].first), pieCara(v, esperado[i].second), dx,
                        lucernario + " cara " + std::to_string(i));
        EXPECT_NEAR(ds[esperado.size() - 1]->Measurement(), 240, 1e-6);
        EXPECT_NEAR(ds[1]->Measurement(), media ? 1733.53 / 2 : 1733.53, 0.01);
        EXPECT_NEAR(v.pts.longitudCordonLucernario, std::hypot(esquina.x - pie.x, esquina.y - pie.y), 1e-9);
    }
}

// Blind chord by type and length, stations from the ridge end; each purlin is
// followed by its dimension.
TEST(CorreasCiegoDibujo, PorTipoYLongitud) {
    const std::string msg = "Correas en semimódulo 2 no dibujadas";
    const CasoCordon casos[] = {
        // Six dimensions: valley, ridge, three middle ones, the closing one of 1055.
        {"Chapa",
         5000,
         {4520, 300, 1355, 2410, 3465},
         {{5000, 4520}, {0, 300}, {300, 1355}, {1355, 2410}, {2410, 3465}, {3465, 4520}},
         {}},
        {"Chapa", 2080, {1600, 300, 950}, {{2080, 1600}, {0, 300}, {300, 950}, {950, 1600}}, {}},
        // Too short for a middle purlin: the two end purlins and dimensions, then the message.
        {"Chapa", 779, {299, 300}, {{779, 299}, {0, 300}}, {msg}},
        {"Panel",
         1900.001,
         {1420.001, 120, 770.0005},
         {{1900.001, 1420.001}, {0, 120}, {120, 770.0005}, {770.0005, 1420.001}},
         {}},
        {"Panel", 599, {119, 120}, {{599, 119}, {0, 120}}, {msg}},
        {"Fibrocemento", 1969.999, {1489.999, 170}, {{1969.999, 1489.999}, {0, 170}, {170, 1489.999}}, {}},
        {"Fibrocemento", 1971, {1491, 170, 1070}, {{1971, 1491}, {0, 170}, {170, 1070}, {1070, 1491}}, {}},
        {"Fibrocemento",
         5749.999,
         {5269.999, 170, 1103, 2036, 2970, 4120},
         {{5749.999, 5269.999},
          {0, 170},
          {170, 1103},
          {1103, 2036},
          {2036, 2970},
          {2970, 4120},
          {4120, 5269.999}},
         {}},
        {"Fibrocemento", 7551, {7071, 170}, {{7551, 7071}, {0, 170}}, {msg}},
        {"Teja", 5000, {}, {}, {"valor incorrecto"}},
    };
    for (const auto& c : casos) {
        VigaCubierta v;
        v.ciego(c.longitud);
        v.activar("correas");
        dibujarCorreasCiego(v.ctx, 80, c.tipo);
        EXPECT_NEAR(v.pts.longitudCordonCiego, c.longitud, 1e-9) << nombre(c);
        EXPECT_EQ(v.mensajes, c.mensajes) << nombre(c);

        const auto cs = correas(v);
        ASSERT_EQ(cs.size(), c.correas.size()) << nombre(c);
        for (size_t i = 0; i < cs.size(); ++i) {
            EXPECT_PRED_FORMAT3(puntoCerca, cs[i].pie, ap(v.sCiego(c.correas[i])), 1e-6)
                << nombre(c) << " #" << i;
            EXPECT_NEAR(cs[i].angulo, -v.p.anguloCiego * 180 / kPi, 1e-9) << nombre(c);
            EXPECT_EQ(cs[i].volteada, i == 0) << nombre(c) << " #" << i;
        }
        const auto ds = v.de<acad::DimAligned>();
        ASSERT_EQ(ds.size(), c.cotas.size()) << nombre(c);
        const double dx = 200 / std::sin(v.p.anguloCiego);
        for (size_t i = 0; i < ds.size(); ++i) {
            const auto [a, b] = c.cotas[i];
            esperarCota(*ds[i], pieCiego(v, v.sCiego(a)), pieCiego(v, v.sCiego(b)), dx,
                        nombre(c) + " cota " + std::to_string(i));
            EXPECT_NEAR(ds[i]->Measurement(), std::abs(b - a), 1e-6) << nombre(c);
        }
        // Purlin, dimension, purlin, dimension...: each dimension follows its purlin.
        if (!cs.empty()) {
            EXPECT_NE(v.ms().Item(1)->ObjectName(), "AcDbAlignedDimension");  // the cleat
            EXPECT_EQ(v.ms().Item(2)->ObjectName(), "AcDbAlignedDimension");
        }
    }
}

// The module drawer's purlins: no dimensions, no messages, everything collected;
// the face's middle purlin decided on x1 + x3 reaching 1500.
TEST(CorreasModuloDibujo, LucernarioSimple) {
    struct Caso {
        double xSuperior;  // x of the face line's corner end
        double lc;
        size_t correasCara, correasCubierta;
    };
    const double c55 = std::cos(55 * kPi / 180);
    const double x1 = -80 * std::sin(55 * kPi / 180) + 280 * c55;
    const Caso casos[] = {
        {1227.04, 3772.51, 2, 3},                        // standard module: x1 + x3 about 1184
        {1500 - x1 + 240 * c55 + 1e-9, 3772.51, 3, 3},   // x1 + x3 at 1500
        {1500 - x1 + 240 * c55 - 0.01, 2500.001, 2, 3},  // just below
        {1227.04, 1199, 2, 2},                           // short roof: end purlins only
    };
    for (const auto& c : casos) {
        VigaCubierta v;
        ColectorEntidades colector;
        const auto ctx = contextoModuloVigaBanco(v.estado, colector);
        v.estado.banco.modulo.pendientes = v.p;
        auto& pm = v.estado.banco.modulo.puntos;
        pm = v.pts;
        pm.superiorLucernario.alaSuperior = v.enCara(c.xSuperior);
        pm.inferiorCubierta.alaSuperior = v.enCubierta(1320);
        pm.superiorCubierta.alaSuperior = v.enCubierta(1320 + c.lc * std::cos(v.p.anguloCubiertaLucernario));
        pm.xSegundaCorreaLucernario = -1;
        dibujarCorreasLucernarioSimple(ctx);

        EXPECT_TRUE(v.mensajes.empty());
        EXPECT_TRUE(v.de<acad::DimAligned>().empty());
        const auto cs = correas(v);
        ASSERT_EQ(cs.size(), c.correasCara + c.correasCubierta) << c.xSuperior;
        EXPECT_EQ(colector.entidades().size(), 2 * cs.size());  // each section with its cleat
        EXPECT_NEAR(pm.longitudCordonCubierta, c.lc, 1e-9);
        if (c.correasCara == 3) {
            EXPECT_NEAR(pm.xSegundaCorreaLucernario, 750, 1e-9);
            EXPECT_NEAR(cs[1].pie.x, 750, 1e-9);
        } else {
            EXPECT_EQ(pm.xSegundaCorreaLucernario, 0);
        }
        EXPECT_NEAR(cs[c.correasCara].pie.x, 1320 + 500 * std::cos(7 * kPi / 180), 1e-9);
        for (size_t i = c.correasCara; i < cs.size(); ++i) EXPECT_TRUE(cs[i].volteada);
    }
}

TEST(CorreasModuloDibujo, CiegoSimple) {
    struct Caso {
        double lc;
        std::vector<double> correas;
    };
    const Caso casos[] = {{5000, {4520, 300, 1355, 2410, 3465}}, {2079, {1599, 300}}, {700, {220, 300}}};
    for (const auto& c : casos) {
        VigaCubierta v;
        ColectorEntidades colector;
        const auto ctx = contextoModuloVigaBanco(v.estado, colector);
        v.estado.banco.modulo.pendientes = v.p;
        v.ciego(c.lc);
        v.estado.banco.modulo.puntos = v.pts;
        dibujarCorreasCiegoSimple(ctx);
        EXPECT_TRUE(v.mensajes.empty()) << c.lc;
        EXPECT_TRUE(v.de<acad::DimAligned>().empty());
        const auto cs = correas(v);
        ASSERT_EQ(cs.size(), c.correas.size()) << c.lc;
        for (size_t i = 0; i < cs.size(); ++i) {
            EXPECT_PRED_FORMAT3(puntoCerca, cs[i].pie, ap(v.sCiego(c.correas[i])), 1e-6) << c.lc << " #" << i;
            EXPECT_EQ(cs[i].volteada, i == 0);
        }
        EXPECT_EQ(colector.entidades().size(), 2 * cs.size());
        EXPECT_NEAR(v.estado.banco.modulo.puntos.longitudCordonCiego, c.lc, 1e-9);
    }
}

// The shortest chords: end purlins that meet (a closing dimension of no
// length) or cross (no chain) still make a drawing that saves and audits.
TEST(CorreasDibujo, CordonesCortosSeGuardanYAuditan) {
    VigaCubierta v;
    v.activar("correas");
    for (double lc : {1200.0, 1199.0, 300.0}) {
        v.cubierta(lc);
        dibujarCorreasLucernario(v.ctx, 80, "Chapa", 35, "Normal");
        dibujarCorreasLucernario(v.ctx, 80, "Panel", 35, "Normal");
    }
    for (double lc : {780.0, 600.0, 100.0}) {
        v.ciego(lc);
        dibujarCorreasCiego(v.ctx, 80, "Chapa");
        dibujarCorreasCiego(v.ctx, 80, "Panel");
    }
    EXPECT_EQ(soporte::guardarYAuditar(*v.doc, "banco_correas_cortas"), "");
}

}  // namespace
