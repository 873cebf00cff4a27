// Purlins of the default beam drawn through the entry (IPE 160, 10000, both
// halves 5000, no turn): the worked positions of each roof type.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench_beam/entrada.h"
#include "cubierta_prueba.h"

using namespace cubierta_prueba;

namespace {

void dibujarPorDefecto(Lienzo& l, const std::string& cubierta, const std::string& lucernario = "Normal") {
    int16_t tamano = 160;
    dibujarVigaBanco(l.estado, "Ambos", "IPE", tamano, "10000", "5000", "5000", "0", "35", cubierta,
                     lucernario, "", "", "", "", "Sí");
}

// Distances along a chord from its reference end to the purlins of that
// chord's slope (degrees), in drawing order.
std::vector<double> estaciones(Lienzo& l, double pendiente, const Punto& origen) {
    std::vector<double> r;
    for (const auto& c : correas(l))
        if (std::abs(c.angulo - pendiente) < 1e-6)
            r.push_back(std::hypot(c.pie.x - origen.x, c.pie.y - origen.y));
    return r;
}

void esperarCerca(const std::vector<double>& real, const std::vector<double>& esperado,
                  const std::string& caso) {
    ASSERT_EQ(real.size(), esperado.size()) << caso;
    for (size_t i = 0; i < real.size(); ++i) EXPECT_NEAR(real[i], esperado[i], 0.01) << caso << " #" << i;
}

TEST(CorreasViga, PorDefectoPorTipoDeCubierta) {
    struct Caso {
        std::string cubierta;
        std::vector<double> cubiertaLucernario, ciego;
    };
    const Caso casos[] = {
        {"Chapa", {500, 3072.51, 1786.25}, {4943.17, 300, 1460.79, 2621.59, 3782.38}},
        {"Panel", {125, 3632.51, 1294.17, 2463.34}, {4943.17, 120, 1325.79, 2531.59, 3737.38}},
        // d = 3432.51 on the roof (1200, 1200); d = 4773.17 on the blind chord (1320, 1150, 1150).
        {"Fibrocemento", {150, 3582.51, 1350, 2550}, {4943.17, 170, 1490, 2640, 3790}},
    };
    for (const auto& c : casos) {
        Lienzo l;
        dibujarPorDefecto(l, c.cubierta);
        EXPECT_TRUE(l.mensajes.empty()) << c.cubierta;
        const auto& pts = l.estado.banco.puntos;
        EXPECT_NEAR(pts.longitudCordonLucernario, 2167.49, 0.01);
        EXPECT_NEAR(pts.longitudCordonCubierta, 3772.51, 0.01);
        EXPECT_NEAR(pts.longitudCordonCiego, 5423.17, 0.01);

        const auto cs = correas(l);
        ASSERT_GE(cs.size(), 2u);
        EXPECT_NEAR(cs[0].pie.x, 95.07, 0.005);
        EXPECT_NEAR(cs[0].pie.y, 275.25, 0.005);
        EXPECT_NEAR(cs[1].pie.x, 1089.38, 0.005);
        EXPECT_NEAR(cs[1].pie.y, 1695.28, 0.005);
        esperarCerca(estaciones(l, 7, pts.extremoInferiorCubierta()), c.cubiertaLucernario, c.cubierta);
        esperarCerca(estaciones(l, -24.5, pts.extremoSuperiorCiego()), c.ciego, c.cubierta);
        // Every section on "correas", its cleat on "0" in colour 1.
        const size_t n = 2 + c.cubiertaLucernario.size() + c.ciego.size();
        EXPECT_EQ(cs.size(), n) << c.cubierta;
        for (const auto& k : cs) EXPECT_EQ(k.capa, "correas");
        const auto enCero = l.de<acad::Polyline>("0");
        EXPECT_EQ(std::count_if(enCero.begin(), enCero.end(), [](const auto& e) { return e->Color() == 1; }),
                  static_cast<long>(n));
    }
}

// "Policarbonato Simple" adds the face's middle purlin at x 592.23, not turned.
TEST(CorreasViga, PolicarbonatoAnadeCorreaMedia) {
    Lienzo l;
    dibujarPorDefecto(l, "Chapa", "Policarbonato Simple");
    const auto cs = correas(l);
    ASSERT_GE(cs.size(), 3u);
    EXPECT_NEAR(cs[1].pie.x, 592.23, 0.005);
    EXPECT_NEAR(cs[1].angulo, 55, 1e-9);
    EXPECT_FALSE(cs[1].volteada);
    EXPECT_TRUE(cs[0].volteada);
    EXPECT_NEAR(cs[2].pie.x, 1089.38, 0.005);
}

}  // namespace
