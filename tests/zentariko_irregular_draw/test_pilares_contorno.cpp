// Columns on the outline's vertices and along its edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "lienzo_irregular.h"
#include "zentariko/irregular/nave.h"

using namespace lienzo;

namespace {

struct Pilar {
    double x, y, angulo;  // centre and turn of the square, degrees in [0, 90)
    bool operator<(const Pilar& o) const { return std::tie(x, y) < std::tie(o.x, o.y); }
};

// The columns drawn since DESDE: centre and turn of each outline on "pilares".
std::vector<Pilar> pilares(LienzoIrregular& l, size_t desde, double lado) {
    std::vector<Pilar> v;
    for (const auto& p : l.de<acad::Polyline>("pilares", desde)) {
        const auto c = centro(*p);
        const auto a = p->Coordinate(0), b = p->Coordinate(1);
        EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), lado, 1e-6);
        // Side 0-1 of an unturned square runs along +X.
        double g = std::atan2(b.y - a.y, b.x - a.x) * 180 / M_PI;
        while (g < 0) g += 90;
        while (g >= 90 - 1e-9) g -= 90;
        v.push_back({std::round(c.x * 1e6) / 1e6, std::round(c.y * 1e6) / 1e6, std::round(g * 1e6) / 1e6});
    }
    std::sort(v.begin(), v.end());
    return v;
}

void dibujar(LienzoIrregular& l, const NaveZentariko& n) {
    l.estado.comun.pi = 4 * std::atan(1.0);
    elegirSeccionesNave(l.estado, n);
    dibujarPilaresContorno(l.estado, n);
}

const std::vector<V> kRectangulo{{0, 0}, {50000, 0}, {50000, 30000}, {0, 30000}};

TEST(PilaresContorno, RectanguloDeUnaNave) {
    LienzoIrregular l;
    const size_t desde = l.contorno(kRectangulo);
    l.huecos({16667, 16667, 16666});
    dibujar(l, nave(30000, 0, 2, true, true));
    const double b = l.estado.zentariko.seccionDcha[3];
    std::vector<Pilar> esperados{{0, 0, 0}, {50000, 0, 0}, {50000, 30000, 0}, {0, 30000, 0}};
    for (double y : {5000, 10000, 15000, 20000, 25000}) {
        esperados.push_back({0, y, 0});
        esperados.push_back({50000, y, 0});  // turned a right angle: the square looks unturned
    }
    std::sort(esperados.begin(), esperados.end());
    auto reales = pilares(l, desde, b);
    ASSERT_EQ(reales.size(), esperados.size());
    for (size_t i = 0; i < reales.size(); ++i) {
        EXPECT_EQ(reales[i].x, esperados[i].x) << i;
        EXPECT_EQ(reales[i].y, esperados[i].y) << i;
        EXPECT_EQ(reales[i].angulo, esperados[i].angulo) << i;
    }
    EXPECT_EQ(l.de<acad::Hatch>("pilares", desde).size(), 14u);
    EXPECT_EQ(l.de<acad::Polyline>("0", desde).size(), 14u);
}

TEST(PilaresContorno, DosNavesSeRepartenLosLados) {
    LienzoIrregular l;
    size_t desde = l.contorno(kRectangulo);
    l.huecos({16667, 16667, 16666});
    const std::vector<double> ys[] = {{5000, 10000}, {20000, 25000}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        dibujar(l, nave(15000, 15000.0 * i, 2, i == 0, i == 1));
        auto reales = pilares(l, desde, l.estado.zentariko.seccionDcha[3]);
        std::vector<Pilar> esperados{{0, 0, 0}, {50000, 0, 0}, {50000, 30000, 0}, {0, 30000, 0}};
        // The point at 15000 lies on the boundary of both bands: neither draws it.
        for (double y : ys[i]) {
            esperados.push_back({0, y, 0});
            esperados.push_back({50000, y, 0});
        }
        std::sort(esperados.begin(), esperados.end());
        ASSERT_EQ(reales.size(), esperados.size());
        for (size_t k = 0; k < reales.size(); ++k) {
            EXPECT_EQ(reales[k].x, esperados[k].x);
            EXPECT_EQ(reales[k].y, esperados[k].y);
        }
        desde = static_cast<size_t>(l.ms().Count());
    }
}

TEST(PilaresContorno, LongitudDelLado) {
    // A strip 100 wide: its two long sides get the columns, the short ones none.
    const struct {
        double largo;
        std::vector<double> ys;
    } casos[] = {
        {5999, {}}, {6000, {3000}}, {11999, {5999.5}}, {12000, {4000, 8000}}, {18000, {4500, 9000, 13500}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.largo);
        LienzoIrregular l;
        const size_t desde = l.contorno({{0, 0}, {100, 0}, {100, c.largo}, {0, c.largo}});
        l.huecos({100});
        dibujar(l, nave(c.largo, 0, 0, true, true));
        std::vector<double> ys;
        for (const auto& p : pilares(l, desde, l.estado.zentariko.seccionDcha[3]))
            if (p.x == 0 && p.y != 0 && p.y != c.largo) ys.push_back(p.y);
        EXPECT_EQ(ys, c.ys);
        EXPECT_EQ(pilares(l, desde, l.estado.zentariko.seccionDcha[3]).size(), 4 + 2 * c.ys.size());
    }
}

TEST(PilaresContorno, LadoInclinadoCortadoPorUnPortico) {
    // Edge (0,0)-(20000,10000), frames at 0, 10000 and 20000: two pieces of
    // 11180.34 mm, one column each, turned by atan(0.5).
    const double giro = std::round(std::atan(0.5) * 180 / M_PI * 1e6) / 1e6;
    const struct {
        const char* nombre;
        double luz, yOrigen;
        bool primera, ultima;
        bool alto;  // the last piece's column (15000, 7500) lies in the band
    } casos[] = {{"una nave", 30000, 0, true, true, true},
                 {"nave alta sin el pilar", 22000, 8000, false, true, false},
                 {"nave baja con el pilar", 8000, 0, true, false, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        LienzoIrregular l;
        const size_t desde = l.contorno({{0, 0}, {20000, 10000}, {20000, 30000}, {0, 30000}});
        l.huecos({10000, 10000});
        dibujar(l, nave(c.luz, c.yOrigen, 1, c.primera, c.ultima));
        auto reales = pilares(l, desde, l.estado.zentariko.seccionDcha[3]);
        // The first piece ends at a frame: every nave draws its column.
        EXPECT_EQ(
            std::count_if(reales.begin(), reales.end(),
                          [&](const Pilar& p) { return p.x == 5000 && p.y == 2500 && p.angulo == giro; }),
            1);
        EXPECT_EQ(
            std::count_if(reales.begin(), reales.end(),
                          [&](const Pilar& p) { return p.x == 15000 && p.y == 7500 && p.angulo == giro; }),
            c.alto ? 1 : 0);
    }
}

TEST(PilaresContorno, VerticeRepetidoYVariasNaves) {
    // A last vertex repeating the first: two coincident vertex columns, and
    // the closing edge of length 0 gets none.
    LienzoIrregular l;
    const size_t desde = l.contorno({{0, 0}, {50000, 0}, {50000, 5000}, {0, 5000}, {0, 0}});
    l.huecos({50000});
    dibujar(l, nave(5000, 0, 0, true, true));
    auto reales = pilares(l, desde, l.estado.zentariko.seccionDcha[3]);
    EXPECT_EQ(reales.size(), 5u);
    EXPECT_EQ(
        std::count_if(reales.begin(), reales.end(), [](const Pilar& p) { return p.x == 0 && p.y == 0; }), 2);
}

}  // namespace
