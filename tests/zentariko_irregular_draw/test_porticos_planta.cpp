// Axes of the nave edges and the frames in plan, cut by the outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "kit/tablas.h"
#include "lienzo_irregular.h"
#include "zentariko/irregular/nave.h"

using namespace lienzo;

namespace {

// An outline whose least corner is away from the origin shows origin faults.
constexpr double X0 = 1000, Y0 = 2000;

std::vector<V> desplazado(std::vector<V> v) {
    for (auto& p : v) {
        p.x += X0;
        p.y += Y0;
    }
    return v;
}

const std::vector<V> kRectangulo = desplazado({{0, 0}, {50000, 0}, {50000, 30000}, {0, 30000}});
// Upper part over the near half of X only.
const std::vector<V> kEle =
    desplazado({{0, 0}, {50000, 0}, {50000, 15000}, {25000, 15000}, {25000, 30000}, {0, 30000}});

struct Columna {
    double x, y, ancho, alto;
    bool operator<(const Columna& o) const { return std::tie(x, y) < std::tie(o.x, o.y); }
};

std::vector<Columna> columnas(LienzoIrregular& l, size_t desde) {
    std::vector<Columna> v;
    for (const auto& p : l.de<acad::Polyline>("pilares", desde)) {
        const auto a = p->Coordinate(0), c = p->Coordinate(2);
        v.push_back({(a.x + c.x) / 2 - X0, (a.y + c.y) / 2 - Y0, std::abs(c.x - a.x), std::abs(c.y - a.y)});
    }
    std::sort(v.begin(), v.end());
    return v;
}

// Draws the nave's first three stages' plan items: rows, edge axes, frames.
void dibujar(LienzoIrregular& l, const NaveZentariko& n) {
    elegirSeccionesNave(l.estado, n);
    dibujarEjesBordesNave(l.estado, n);
    dibujarPorticosIrregulares(l.estado, n);
}

TEST(PorticosPlantaIrregular, RectanguloDeUnaNave) {
    LienzoIrregular l;
    const size_t desde = l.contorno(kRectangulo);
    l.huecos({16667, 16667, 16666});
    dibujar(l, nave(30000, 0, 2, true, true));
    const auto& z = l.estado.zentariko;
    const double b = z.seccionIzda[3], e = z.seccionIzda[1] / 2.0 + z.seccionNave[4];
    const double bD = z.seccionDcha[3], eD = z.seccionDcha[1] / 2.0 + z.seccionDcha[4];

    // The axes of both long sides, along the outline's edges.
    auto ejes = l.de<acad::Line>("ejes", desde);
    std::vector<std::shared_ptr<acad::Line>> bordes, porticos;
    for (auto& e2 : ejes) (e2->Color() == 3 ? bordes : porticos).push_back(e2);
    ASSERT_EQ(bordes.size(), 2u);
    for (auto& bo : bordes) EXPECT_EQ(bo->Linetype(), "Continuous");
    EXPECT_TRUE(mismoPunto(bordes[0]->StartPoint(), {X0, Y0}));
    EXPECT_TRUE(mismoPunto(bordes[0]->EndPoint(), {X0 + 50000, Y0}));
    EXPECT_TRUE(mismoPunto(bordes[1]->StartPoint(), {X0, Y0 + 30000}));
    EXPECT_TRUE(mismoPunto(bordes[1]->EndPoint(), {X0 + 50000, Y0 + 30000}));

    const double xs[] = {0, 16667, 33334, 50000};
    ASSERT_EQ(porticos.size(), 4u);
    auto lineas = l.de<acad::Line>("portico", desde);
    ASSERT_EQ(lineas.size(), 8u);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(mismoPunto(porticos[k]->StartPoint(), {X0 + xs[k], Y0}));
        EXPECT_TRUE(mismoPunto(porticos[k]->EndPoint(), {X0 + xs[k], Y0 + 30000}));
        EXPECT_TRUE(mismoPunto(lineas[2 * k]->StartPoint(), {X0 + xs[k] + b / 2, Y0}));
        EXPECT_TRUE(mismoPunto(lineas[2 * k]->EndPoint(), {X0 + xs[k] + b / 2, Y0 + 30000}));
        EXPECT_TRUE(mismoPunto(lineas[2 * k + 1]->StartPoint(), {X0 + xs[k] - b / 2, Y0}));
    }
    // A near column at the bottom and, this being the last nave, a far one at the top.
    std::vector<Columna> esperadas;
    for (double x : xs) {
        esperadas.push_back({x, 0, b, 2 * e});
        esperadas.push_back({x, 30000, bD, 2 * eD});
    }
    std::sort(esperadas.begin(), esperadas.end());
    auto reales = columnas(l, desde);
    ASSERT_EQ(reales.size(), esperadas.size());
    for (size_t i = 0; i < reales.size(); ++i) {
        EXPECT_NEAR(reales[i].x, esperadas[i].x, 1e-6);
        EXPECT_NEAR(reales[i].y, esperadas[i].y, 1e-6);
        EXPECT_NEAR(reales[i].ancho, esperadas[i].ancho, 1e-6);
        EXPECT_NEAR(reales[i].alto, esperadas[i].alto, 1e-6);
    }
    // Each column outline has its solid hatch on "pilares" and a boundary
    // copy left on the current layer.
    auto rellenos = l.de<acad::Hatch>("pilares", desde);
    ASSERT_EQ(rellenos.size(), 8u);
    EXPECT_EQ(rellenos[0]->PatternName(), "SOLID");
    EXPECT_EQ(l.de<acad::Polyline>("0", desde).size(), 8u);
}

struct CasoNaves {
    const char* nombre;
    const std::vector<V>* contorno;
    std::vector<double> huecos;
    // Per nave: the frame axes (x, ya, yb) and the columns (x, y), outline-relative.
    std::vector<std::vector<std::array<double, 3>>> ejes;
    std::vector<std::vector<std::array<double, 2>>> columnas;
    std::vector<std::vector<double>> bordes;  // y of each edge axis
};

const CasoNaves kCasos[] = {
    {"rectangulo con dos naves",
     &kRectangulo,
     {25000, 25000},
     {{{0, 0, 15000}, {25000, 0, 15000}, {50000, 0, 15000}},
      {{0, 15000, 30000}, {25000, 15000, 30000}, {50000, 15000, 30000}}},
     {{{0, 0}, {25000, 0}, {50000, 0}},
      {{0, 15000}, {0, 30000}, {25000, 15000}, {25000, 30000}, {50000, 15000}, {50000, 30000}}},
     {{0}, {15000, 30000}}},
    // Beyond the notch the frame lies wholly in the first nave's band: the
    // first nave draws it with both columns, the second nothing of it.
    {"ele con dos naves",
     &kEle,
     {25000, 25000},
     {{{0, 0, 15000}, {25000, 0, 15000}, {50000, 0, 15000}}, {{0, 15000, 30000}, {25000, 15000, 30000}}},
     {{{0, 0}, {25000, 0}, {50000, 0}, {50000, 15000}},
      {{0, 15000}, {0, 30000}, {25000, 15000}, {25000, 30000}}},
     {{0}, {15000, 30000}}},
};

TEST(PorticosPlantaIrregular, CadaNaveDibujaSoloSuBanda) {
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        LienzoIrregular l;
        size_t desde = l.contorno(*c.contorno);
        int k = 1;
        for (double h : c.huecos) l.estado.zentariko.distPorticos[k++] = h;
        const int16_t n = static_cast<int16_t>(c.huecos.size() - 1);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            dibujar(l, nave(15000, 15000.0 * i, n, i == 0, i == 1));
            std::vector<std::array<double, 3>> ejes;
            std::vector<double> bordes;
            for (auto& e : l.de<acad::Line>("ejes", desde)) {
                if (e->Color() == 3)
                    bordes.push_back(e->StartPoint().y - Y0);
                else
                    ejes.push_back({e->StartPoint().x - X0, e->StartPoint().y - Y0, e->EndPoint().y - Y0});
            }
            EXPECT_EQ(ejes, c.ejes[i]);
            EXPECT_EQ(bordes, c.bordes[i]);
            std::vector<std::array<double, 2>> cols;
            for (auto& co : columnas(l, desde)) cols.push_back({co.x, co.y});
            EXPECT_EQ(cols, c.columnas[i]);
            desde = static_cast<size_t>(l.ms().Count());
        }
    }
}

TEST(PorticosPlantaIrregular, TrianguloYLadoInclinado) {
    // Triangle: the frame at its apex only touches the outline and draws nothing.
    {
        LienzoIrregular l;
        size_t desde = l.contorno({{0, 0}, {40000, 0}, {20000, 20000}});
        l.huecos({10000, 10000, 20000});
        dibujar(l, nave(20000, 0, 2, true, true));
        std::vector<std::array<double, 3>> ejes;
        for (auto& e : l.de<acad::Line>("ejes", desde))
            if (e->Color() != 3) ejes.push_back({e->StartPoint().x, e->StartPoint().y, e->EndPoint().y});
        EXPECT_EQ(ejes, (std::vector<std::array<double, 3>>{{10000, 0, 10000}, {20000, 0, 20000}}));
        // The far side is only the apex: no axis there.
        EXPECT_EQ(l.de<acad::Line>("ejes", desde).size(), 3u);
    }
    // Inclined near edge: frames start on it, not at the band's edge.
    {
        LienzoIrregular l;
        size_t desde = l.contorno({{0, 0}, {20000, 10000}, {20000, 30000}, {0, 30000}});
        l.huecos({10000, 10000});
        dibujar(l, nave(30000, 0, 1, true, true));
        std::vector<std::array<double, 3>> ejes;
        for (auto& e : l.de<acad::Line>("ejes", desde))
            if (e->Color() != 3) ejes.push_back({e->StartPoint().x, e->StartPoint().y, e->EndPoint().y});
        EXPECT_EQ(ejes, (std::vector<std::array<double, 3>>{
                            {0, 0, 30000}, {10000, 5000, 30000}, {20000, 10000, 30000}}));
        std::vector<std::array<double, 2>> cols;
        for (auto& co : columnas(l, desde)) cols.push_back({co.x + X0, co.y + Y0});
        EXPECT_EQ(cols,
                  (std::vector<std::array<double, 2>>{
                      {0, 0}, {0, 30000}, {10000, 5000}, {10000, 30000}, {20000, 10000}, {20000, 30000}}));
    }
}

}  // namespace
