// Roof slopes of the irregular frame section: purlin depth, eave and valley
// purlins, spacing, the far slope as the near one's mirror, the ridge caps,
// and the plan purlins cut by the outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <set>

#include "tests/zentariko_irregular_draw/lienzo_seccion.h"

using namespace seccion_prueba;

namespace {

void filas(LienzoSeccion& l, const SeccionesPortico& f) {
    l.estado.zentariko.seccionNave = l.estado.zentariko.seccionIzda = l.estado.zentariko.seccionDcha = f;
}

// Y of every plan purlin line, with the X stretches drawn at it.
std::map<double, std::vector<std::pair<double, double>>> correasEnPlanta(LienzoSeccion& l, size_t desde) {
    std::map<double, std::vector<std::pair<double, double>>> m;
    for (const auto& c : l.de<acad::Line>("correas", desde)) {
        EXPECT_DOUBLE_EQ(c->StartPoint().y, c->EndPoint().y);
        EXPECT_LT(c->StartPoint().x, c->EndPoint().x);
        m[c->StartPoint().y].push_back({c->StartPoint().x, c->EndPoint().x});
    }
    for (auto& [y, v] : m) std::sort(v.begin(), v.end());
    return m;
}

TEST(CubiertaIrregular, CantoDeCorreaSegunAltura) {
    const std::pair<double, double> casos[] = {{5999, 200}, {6000, 225}, {6999, 225},
                                               {7000, 250}, {9000, 250}, {9001, 300}};
    for (auto [altura, canto] : casos) {
        LienzoSeccion l;
        filas(l, fila(500, 500, 10));
        auto sec = iniciarSeccionIrregular(l.estado, {1, 1, 0, 0});
        auto nave = naveEjemplo();
        nave.alturaPortico = altura;
        dibujarSeccionIzquierdaIrregular(l.estado, nave, sec);
        EXPECT_EQ(sec.cantoCorrea, canto) << altura;
    }
}

// Eave and valley purlins on the near slope at 10 % with depth 250, seen by
// their plan lines: the eave purlin 94.53 inside the column's outer face
// (outside the outline, so no plan line, unless the column is thin), the
// valley purlin 139.50 plus half the column's depth from the valley axis.
TEST(CubiertaIrregular, CorreaDeAleroYDeLimahoya) {
    struct Caso {
        const char* nombre;
        bool primera;
        SeccionesPortico columna;
        double yEsperada;  // NAN: no plan line below the second purlin
    };
    const Caso casos[] = {
        {"alero, pilar de 500", true, fila(500, 500, 10), NAN},
        {"alero, pilar de 100", true, fila(100, 100, 10), 2000 - 60 + 94.53},
        {"limahoya", false, fila(500, 500, 10), 22000 + 250 + 139.50},
    };
    for (const auto& c : casos) {
        LienzoSeccion l(rectangulo(40000));
        filas(l, c.columna);
        const double yOrigen = c.primera ? 0 : 20000;
        auto sec = iniciarSeccionIrregular(l.estado, {1, 1, int16_t(c.primera ? 0 : 1), 0});
        dibujarSeccionIzquierdaIrregular(l.estado, naveEjemplo(20000, yOrigen, c.primera, false), sec);
        auto planta = correasEnPlanta(l, l.trasContorno);
        ASSERT_FALSE(planta.empty()) << c.nombre;
        const double primera = planta.begin()->first;
        if (std::isnan(c.yEsperada)) {
            // The lowest plan line is the second purlin's, 450 up the slope.
            const double alero = 2000 - 260 + 70 * std::cos(std::atan(0.1)) + 250 * std::sin(std::atan(0.1));
            EXPECT_NEAR(primera, alero + 450 * std::cos(std::atan(0.1)), 1e-6) << c.nombre;
        } else {
            EXPECT_NEAR(primera, c.yEsperada, 0.01) << c.nombre;
        }
        // Eave: eight lines on "cubierta" (five of the detail, three of the
        // band); valley: six (three of the detail, three of the band).
        EXPECT_EQ(l.de<acad::Line>("cubierta").size(), c.primera ? 8u : 6u) << c.nombre;
        // Every section has its plan line (all inside, bar a hidden eave).
        const size_t secciones = l.de<acad::Polyline>("correas").size();
        EXPECT_EQ(planta.size() + (std::isnan(c.yEsperada) ? 1 : 0), secciones) << c.nombre;
    }
}

// From the lowest field purlin to the ridge purlin the gaps are equal and at
// most 1500; the ridge purlin stands 300 down the slope from P32.
TEST(CubiertaIrregular, CorreasIntermediasEquidistantes) {
    for (double luz : {12000.0, 20000.0, 33000.0}) {
        LienzoSeccion l(rectangulo(luz));
        filas(l, fila(100, 100, 10));
        auto sec = iniciarSeccionIrregular(l.estado, {1, 1, 0, 0});
        dibujarSeccionIzquierdaIrregular(l.estado, naveEjemplo(luz), sec);
        std::vector<double> ys;
        for (const auto& [y, v] : correasEnPlanta(l, l.trasContorno)) ys.push_back(y);
        ASSERT_GE(ys.size(), 3u);
        const double c = std::cos(std::atan(0.1));
        EXPECT_NEAR(ys.back(), 2000 + luz / 2 - 20 - 300 * c, 1e-6) << luz;
        // ys[0] eave, ys[1] second purlin, then the field up to the ridge.
        const double paso = ys[2] - ys[1];
        EXPECT_LE(paso / c, 1500 + 1e-9) << luz;
        EXPECT_GT(paso / c * (ys.size() - 2), 1500 * (ys.size() - 3)) << luz;
        for (size_t i = 2; i + 1 < ys.size(); ++i)
            EXPECT_NEAR(ys[i + 1] - ys[i], paso, 1e-6) << luz << " " << i;
    }
}

std::vector<std::pair<double, double>> vertices(const acad::PolylineBase& p, double yEspejo = NAN) {
    std::vector<std::pair<double, double>> v;
    for (int i = 0; i < p.NumberOfVertices(); ++i) {
        const auto q = p.Coordinate(i);
        v.push_back({std::round(q.x * 1e4) / 1e4,
                     std::round((std::isnan(yEspejo) ? q.y : 2 * yEspejo - q.y) * 1e4) / 1e4});
    }
    std::sort(v.begin(), v.end());
    return v;
}

// For one nave (eave on both sides) and for an inner nave (valleys on both
// sides), the far slope's purlins, details and band are the near slope's
// mirrored about the ridge axis, purlin for purlin and plan line for line.
TEST(CubiertaIrregular, FaldonLejanoEsElEspejoDelCercano) {
    for (bool extremo : {true, false}) {
        // The single nave fills the outline across; the inner one lies in it.
        LienzoSeccion l(rectangulo(extremo ? 20000 : 60000));
        filas(l, fila(500, 500, 10));
        const double yOrigen = extremo ? 0 : 20000;
        auto sec =
            iniciarSeccionIrregular(l.estado, {1, 1, int16_t(extremo ? 0 : 1), int16_t(extremo ? 0 : 1)});
        const auto nave = naveEjemplo(20000, yOrigen, extremo, extremo);
        dibujarSeccionIzquierdaIrregular(l.estado, nave, sec);
        const size_t mitad = l.cuenta();
        dibujarSeccionDerechaIrregular(l.estado, nave, sec);
        const double yR = 2000 + yOrigen + 10000;

        auto cerca = l.de<acad::Polyline>("correas", l.trasContorno);
        cerca.resize(cerca.size() - l.de<acad::Polyline>("correas", mitad).size());
        auto lejos = l.de<acad::Polyline>("correas", mitad);
        ASSERT_EQ(cerca.size(), lejos.size()) << extremo;
        std::set<std::vector<std::pair<double, double>>> reflejadas;
        for (const auto& p : cerca) reflejadas.insert(vertices(*p, yR));
        for (const auto& p : lejos) EXPECT_EQ(reflejadas.count(vertices(*p)), 1u) << extremo;

        auto lineasCubierta = [&](size_t desde, size_t hasta, double espejo) {
            std::set<std::vector<std::pair<double, double>>> s;
            for (size_t i = desde; i < hasta; ++i) {
                auto ln = std::dynamic_pointer_cast<acad::Line>(l.ms().Item(int(i)));
                if (!ln || ln->Layer() != "cubierta") continue;
                auto y = [&](double v) {
                    return std::round((std::isnan(espejo) ? v : 2 * espejo - v) * 1e4) / 1e4;
                };
                std::vector<std::pair<double, double>> e{
                    {std::round(ln->StartPoint().x * 1e4) / 1e4, y(ln->StartPoint().y)},
                    {std::round(ln->EndPoint().x * 1e4) / 1e4, y(ln->EndPoint().y)}};
                std::sort(e.begin(), e.end());
                s.insert(e);
            }
            return s;
        };
        EXPECT_EQ(lineasCubierta(l.trasContorno, mitad, yR), lineasCubierta(mitad, l.cuenta(), NAN))
            << extremo;

        auto ordenadas = [&](size_t desde, size_t hasta, double espejo) {
            std::set<double> s;
            for (const auto& [y, v] : correasEnPlanta(l, desde))
                if ((y < yR) == (hasta == mitad))
                    s.insert(std::round((std::isnan(espejo) ? y : 2 * espejo - y) * 1e4) / 1e4);
            return s;
        };
        const auto yCerca = ordenadas(l.trasContorno, mitad, yR), yLejos = ordenadas(mitad, l.cuenta(), NAN);
        EXPECT_FALSE(yLejos.empty());
        EXPECT_EQ(yCerca, yLejos) << extremo;
    }
}

// The ridge caps: two two-vertex polylines with bulge -0.05 joining the near
// band's ridge ends to the far band's, chords 40 and 40 + 64·sin a.
TEST(CubiertaIrregular, Caballete) {
    for (double pendiente : {0.1, 0.25}) {
        LienzoSeccion l;
        filas(l, fila(500, 500, 10));
        auto sec = iniciarSeccionIrregular(l.estado, {1, 1, 0, 0});
        auto nave = naveEjemplo();
        nave.pendienteCubierta = pendiente;
        dibujarSeccionIzquierdaIrregular(l.estado, nave, sec);
        const Punto inferior = sec.s1Cumbrera, superior = sec.s1pCumbrera;
        EXPECT_NEAR(inferior.y, 2000 + 10000 - 20, 1e-6);
        dibujarSeccionDerechaIrregular(l.estado, nave, sec);
        auto caps = l.de<acad::Polyline>("cubierta");
        ASSERT_EQ(caps.size(), 2u) << pendiente;
        const double s = std::sin(std::atan(pendiente));
        const double cuerdas[] = {40, 40 + 64 * s};
        const Punto inicios[] = {inferior, superior};
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(caps[i]->NumberOfVertices(), 2);
            EXPECT_DOUBLE_EQ(caps[i]->GetBulge(0), -0.05);
            EXPECT_PRED_FORMAT3(puntoCerca, P(caps[i]->Coordinate(0)), inicios[i], 1e-9);
            EXPECT_NEAR(std::hypot(caps[i]->Coordinate(1).x - caps[i]->Coordinate(0).x,
                                   caps[i]->Coordinate(1).y - caps[i]->Coordinate(0).y),
                        cuerdas[i], 1e-6)
                << pendiente << " " << i;
            // Both ends at one X, mirrored about the ridge axis.
            EXPECT_NEAR(caps[i]->Coordinate(1).x, caps[i]->Coordinate(0).x, 1e-6);
            EXPECT_NEAR(caps[i]->Coordinate(1).y + caps[i]->Coordinate(0).y, 2 * 12000, 1e-6);
        }
        if (pendiente == 0.1) {
            EXPECT_NEAR(cuerdas[1], 46.37, 0.005);
        }
    }
}

struct Contorno {
    const char* nombre;
    Vertices vertices;
    // The X stretches inside the outline at ordinate y.
    std::function<std::vector<std::pair<double, double>>(double)> dentro;
};
// Test names show the case, not its bytes.
void PrintTo(const Contorno& c, std::ostream* os) { *os << c.nombre; }

const Contorno kContornos[] = {
    {"rectangulo", rectangulo(20000),
     [](double) {
         return std::vector<std::pair<double, double>>{{1000, 61000}};
     }},
    {"en L",
     {{1000, 2000}, {61000, 2000}, {61000, 12000}, {31000, 12000}, {31000, 22000}, {1000, 22000}},
     [](double y) {
         return std::vector<std::pair<double, double>>{{1000, y < 12000 ? 61000 : 31000}};
     }},
    {"lado inclinado",
     {{1000, 2000}, {61000, 2000}, {51000, 22000}, {1000, 22000}},
     [](double y) {
         return std::vector<std::pair<double, double>>{{1000, 61000 - (y - 2000) / 2}};
     }},
    {"con entrante",
     {{1000, 2000},
      {61000, 2000},
      {61000, 22000},
      {41000, 22000},
      {41000, 15000},
      {21000, 15000},
      {21000, 22000},
      {1000, 22000}},
     [](double y) {
         if (y < 15000) return std::vector<std::pair<double, double>>{{1000, 61000}};
         return std::vector<std::pair<double, double>>{{1000, 21000}, {41000, 61000}};
     }},
};

class CorreasEnPlanta : public ::testing::TestWithParam<Contorno> {};

// Every purlin of both slopes gets, at its own Y, one plan line per stretch
// of the outline it crosses, in X order.
TEST_P(CorreasEnPlanta, CortadasPorElContorno) {
    const auto& c = GetParam();
    LienzoSeccion l(c.vertices);
    filas(l, fila(100, 100, 10));
    auto sec = iniciarSeccionIrregular(l.estado, {1, 1, 0, 0});
    const auto nave = naveEjemplo();
    dibujarSeccionIzquierdaIrregular(l.estado, nave, sec);
    dibujarSeccionDerechaIrregular(l.estado, nave, sec);
    const auto planta = correasEnPlanta(l, l.trasContorno);
    EXPECT_EQ(planta.size(), l.de<acad::Polyline>("correas").size());
    for (const auto& [y, tramos] : planta) {
        const auto esperados = c.dentro(y);
        ASSERT_EQ(tramos.size(), esperados.size()) << c.nombre << " y " << y;
        for (size_t i = 0; i < tramos.size(); ++i) {
            EXPECT_NEAR(tramos[i].first, esperados[i].first, 1e-6) << c.nombre << " y " << y;
            EXPECT_NEAR(tramos[i].second, esperados[i].second, 1e-6) << c.nombre << " y " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Contornos, CorreasEnPlanta, ::testing::ValuesIn(kContornos), [](const auto& i) {
    std::string n = i.param.nombre;
    std::replace(n.begin(), n.end(), ' ', '_');
    return n;
});

}  // namespace
