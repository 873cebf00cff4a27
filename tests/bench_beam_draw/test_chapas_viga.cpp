// Sheets of the default beam drawn through the entry: the labels of each
// roof type and the sheet top level the entry's left dimension reaches.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench_beam/entrada.h"
#include "cubierta_prueba.h"

using namespace cubierta_prueba;

namespace {

TEST(ChapasViga, PorDefectoPorTipoDeCubierta) {
    struct Caso {
        std::string cubierta;
        std::vector<std::string> etiquetas;  // on "cubierta", in drawing order
        bool nivelCiego;                     // the left dimension reaches the blind half's sheet top
    };
    const Caso casos[] = {
        // Worked by hand from the default beam's corner K, ridge and chord ends:
        // face sheet 1933.53; offset-132 crossings 3906.87 apart (+ 70.7);
        // blind sheet 5423.17 − 200 − 380.
        {"Chapa", {"PLACA TRANSLUCIDA DE 1934", "LONGITUD DE LA CHAPA = 3978 mm.", "PLACA DE 4843"}, false},
        // Face panel 2053.51, roof panel 4096.57, blind panel 5047.87.
        {"Panel", {"PLACA TRANSLUCIDA DE 2054", "PLACA DE 4097", "PLACA DE 5048"}, false},
        // Roof L = 3432.51: 1250 and 3000; blind d = 4773.17: 1520, 1520 and 2500.
        {"Fibrocemento",
         {"PLACA TRANSLUCIDA DE 1934", "PLACA DE 1250", "PLACA DE 3000", "PLACA DE 1520", "PLACA DE 1520",
          "PLACA DE 2500"},
         true},
    };
    for (const auto& c : casos) {
        Lienzo l;
        int16_t tamano = 160;
        dibujarVigaBanco(l.estado, "Ambos", "IPE", tamano, "10000", "5000", "5000", "0", "35", c.cubierta,
                         "Normal", "", "", "", "", "No");
        EXPECT_TRUE(l.mensajes.empty()) << c.cubierta;
        std::vector<std::string> ts;
        for (const auto& t : l.de<acad::Text>("cubierta")) ts.push_back(t->TextString());
        EXPECT_EQ(ts, c.etiquetas) << c.cubierta;
        const auto& pts = l.estado.banco.puntos;
        EXPECT_TRUE(pts.hayChapasLucernario && pts.hayChapasCiego) << c.cubierta;
        // The vertical dimension at x −500 from the base level to the sheet top.
        const double arriba = c.nivelCiego ? pts.yChapasCiego : pts.yChapasLucernario;
        bool hallada = false;
        for (const auto& d : l.de<acad::DimAligned>("cotas"))
            hallada |= cerca(d->ExtLine1Point().x, -500, 1e-9) && cerca(d->ExtLine2Point().x, -500, 1e-9) &&
                       cerca(d->ExtLine2Point().y, arriba, 1e-9);
        EXPECT_TRUE(hallada) << c.cubierta;
        // Bends: two of 48 and two of 31.5 degrees on a sheet roof; fibre cement
        // has two of 48 on the skylight and two of 31.5 over the ridge.
        int de48 = 0, de31 = 0;
        for (const auto& p : l.de<acad::Polyline>("cubierta")) {
            de48 += cerca(p->GetBulge(0), -0.21255656167002213, 1e-12);
            de31 += cerca(p->GetBulge(0), -0.1383167599560611, 1e-12);
        }
        EXPECT_EQ(de48, c.cubierta == "Panel" ? 0 : 2) << c.cubierta;
        EXPECT_EQ(de31, c.cubierta == "Panel" ? 0 : 2) << c.cubierta;
    }
}

// One half alone: the skylight half keeps its ridge flashing for a sheet
// roof; the blind half alone sets the ridge point of the 7-degree chord for
// its fibre-cement ridge cap, whose top the entry's dimension reaches.
TEST(ChapasViga, UnaMitadSola) {
    struct Caso {
        std::string seleccion, cubierta;
        std::vector<std::string> etiquetas;
        size_t dobleces;
    };
    const Caso casos[] = {
        {"Izquierdo", "Chapa", {"PLACA TRANSLUCIDA DE 1934", "LONGITUD DE LA CHAPA = 3978 mm."}, 4},
        {"Izquierdo", "Fibrocemento", {"PLACA TRANSLUCIDA DE 1934", "PLACA DE 1250", "PLACA DE 3000"}, 2},
        {"Derecho", "Chapa", {"PLACA DE 4843"}, 0},
        {"Derecho", "Fibrocemento", {"PLACA DE 1520", "PLACA DE 1520", "PLACA DE 2500"}, 2},
    };
    for (const auto& c : casos) {
        const std::string caso = c.seleccion + " " + c.cubierta;
        Lienzo l;
        int16_t tamano = 160;
        dibujarVigaBanco(l.estado, c.seleccion, "IPE", tamano, "10000", "5000", "5000", "0", "35", c.cubierta,
                         "Normal", "", "", "", "", "No");
        EXPECT_TRUE(l.mensajes.empty()) << caso;
        std::vector<std::string> ts;
        for (const auto& t : l.de<acad::Text>("cubierta")) ts.push_back(t->TextString());
        EXPECT_EQ(ts, c.etiquetas) << caso;
        EXPECT_EQ(l.de<acad::Polyline>("cubierta").size(), c.dobleces) << caso;
        const auto& p = l.estado.banco.pendientes;
        const auto& pts = l.estado.banco.puntos;
        if (c.seleccion == "Derecho" && c.cubierta == "Fibrocemento") {
            const double a7 = p.anguloCubiertaLucernario;
            EXPECT_NEAR(pts.extremoSuperiorCubierta().x, 4980, 1e-9);
            const double x = 4980 - 160 * std::sin(a7) - 27.63 * std::cos(a7);
            EXPECT_NEAR(
                pts.yChapasCiego,
                p.tanCubiertaLucernario * x + p.ordenadaCubiertaLucernario + 240 / std::cos(a7) + 3.176,
                1e-6);
            bool hallada = false;
            for (const auto& d : l.de<acad::DimAligned>("cotas"))
                hallada |= cerca(d->ExtLine2Point().y, pts.yChapasCiego, 1e-9);
            EXPECT_TRUE(hallada);
        }
    }
}

}  // namespace
