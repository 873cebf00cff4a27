// Purlins and roof cladding of the frame section.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/zentariko_draw/lienzo_nave.h"
#include "zentariko/comun/correas.h"
#include "zentariko/regular/nave.h"
#include "zentariko/regular/pasos.h"

using namespace lienzo;

namespace {

TEST(Correas, CantoSegunAltura) {
    const std::pair<double, double> casos[] = {{5999, 200}, {6000, 225}, {6999, 225},
                                               {7000, 250}, {9000, 250}, {9000.5, 300}};
    for (const auto& [altura, canto] : casos) EXPECT_EQ(calcularCantoCorrea(altura), canto) << altura;
}

TEST(Correas, CorreasIntermedias) {
    const std::pair<double, int> casos[] = {{1499, 0}, {1500, 1}, {3000, 2}, {7000, 4}, {9320.45, 6}};
    for (const auto& [distancia, k] : casos) {
        EXPECT_EQ(contarCorreasIntermedias(distancia), k) << distancia;
        EXPECT_LT(distancia / (k + 1), 1500) << distancia;
    }
}

constexpr SeccionesPortico k20_7{250, 750, 6, 200, 10, 600, 400, 5, 200, 10, 400, 400, 5, 140, 8};

// The single 20 m nave of the worked example, 7 m high, 10 % slope, both
// columns tapered (row 20-7), in a plan 50 m long.
struct EjemploNave : Lienzo {
    NaveZentariko nave;
    EjemploNave() {
        auto& z = estado.zentariko;
        z.longitudMaxima = 50000;
        z.seccionNave = z.seccionIzda = z.seccionDcha = k20_7;
        nave.alturaPortico = 7000;
        nave.longitudNave = 50000;
        nave.luzNave = 20000;
        nave.alturaTexto = 250;
        nave.esPrimera = nave.esUltima = 1;
        nave.pendienteCubierta = 0.1;
    }
};

// The near slope of the tapered first nave of the 20 m, 7 m example.
TEST(Correas, FaldonCercanoDelEjemplo) {
    EjemploNave l;
    const auto& nave = l.nave;
    EstadoSeccionNave sec;
    dibujarSeccionIzquierda(l.estado, nave, sec);
    const size_t antes = static_cast<size_t>(l.ms().Count());
    dibujarCorreasIzquierda(l.estado, nave, sec);
    EXPECT_EQ(sec.cantoCorrea, 250);

    // Plan lines: eave purlin, lowest field purlin, ridge purlin, six field
    // purlins 1331.49 apart; all from x = 100 to 49900.
    auto planta = l.de<acad::Line>("correas", antes);
    ASSERT_EQ(planta.size(), 9u);
    std::vector<double> ys;
    for (const auto& p : planta) {
        EXPECT_NEAR(p->StartPoint().x, 100, 1e-9);
        EXPECT_NEAR(p->EndPoint().x, 49900, 1e-9);
        EXPECT_EQ(p->StartPoint().y, p->EndPoint().y);
        ys.push_back(p->StartPoint().y);
    }
    EXPECT_NEAR(ys[0], -40.47, 0.006);
    EXPECT_NEAR(ys[1], 407.30, 0.006);
    EXPECT_NEAR(ys[2], 9681.49, 0.006);
    EXPECT_NEAR(ys[3], 1732.18, 0.006);
    for (int i = 4; i < 9; ++i) EXPECT_NEAR(ys[i] - ys[i - 1], 1331.49 * std::cos(std::atan(0.1)), 0.01);

    // Purlin sections, turned to the slope; the eave purlin's mirrored copy
    // reaches the column's outer face with its outer flange.
    auto secciones = l.de<acad::Polyline>("correas", antes);
    ASSERT_EQ(secciones.size(), 9u);
    // Its lip runs 70 from the web towards the eave, so the outer flange's
    // corner, P + d·n - 70·u, lies on the column's outer face y = -135.
    const double alfa = std::atan(0.1);
    const acad::Point P{62490.55, -40.47};
    const acad::Point u{-std::sin(alfa), std::cos(alfa)}, n{-std::cos(alfa), -std::sin(alfa)};
    auto a = [&](const acad::Point& v, const acad::Point& dir) {
        return (v.x - P.x) * dir.x + (v.y - P.y) * dir.y;
    };
    for (int i : {8, 9}) EXPECT_NEAR(a(secciones[0]->Coordinate(i), u), -70, 0.01) << i;
    EXPECT_NEAR(a(secciones[0]->Coordinate(8), n), 245, 0.01);
    EXPECT_NEAR(P.y + 250 * n.y - 70 * u.y, -135, 0.01);

    // Eave gutter and roof sheet.
    auto cubierta = l.de<acad::Line>("cubierta", antes);
    ASSERT_EQ(cubierta.size(), 8u);
    const double t = 0.006;
    EXPECT_TRUE(hayLinea({cubierta[0]}, {62242.78, -95.40}, {62238.80, -55.60}, t));
    EXPECT_TRUE(hayLinea({cubierta[1]}, {62238.80, -55.60}, {62427.86, -36.69}, t));
    EXPECT_TRUE(hayLinea({cubierta[2]}, {62427.86, -36.69}, {62402.98, 212.07}, t));
    EXPECT_TRUE(hayLinea({cubierta[3]}, {62193.03, 412.17}, {62197.01, 372.37}, t));
    EXPECT_TRUE(hayLinea({cubierta[4]}, {62197.01, 372.37}, {62402.98, 212.07}, t));
    EXPECT_TRUE(hayLinea({cubierta[5]}, {62204.97, 282.72}, {61235.24, 9980}, t));
    EXPECT_TRUE(hayLinea({cubierta[6]}, {62173.13, 279.53}, {61203.40, 9976.82}, t));
    EXPECT_TRUE(hayLinea({cubierta[7]}, {62204.97, 282.72}, {62173.13, 279.53}, t));
    EXPECT_PRED_FORMAT3(puntoCerca, ap(sec.s1Cumbrera), (acad::Point{61235.24, 9980}), t);
    EXPECT_PRED_FORMAT3(puntoCerca, ap(sec.s1pCumbrera), (acad::Point{61203.40, 9976.82}), t);

    // The column foot comes last.
    EXPECT_EQ(l.de<acad::Polyline>("portico", antes).size(), 8u);
}

// A single nave with the same tapered column at both walls is symmetric about
// its ridge axis: the far slope's gutter, sheet, purlin sections and plan
// lines are the near slope's mirrored about y = yR, drawn in the same order
// (mirroring turns the purlins' corner arcs the other way).
TEST(Correas, FaldonLejanoReflejaElCercano) {
    EjemploNave l;
    const auto& nave = l.nave;
    const double yR = 10000;
    EstadoSeccionNave sec;
    dibujarSeccionIzquierda(l.estado, nave, sec);
    const size_t cercana = static_cast<size_t>(l.ms().Count());
    dibujarCorreasIzquierda(l.estado, nave, sec);
    dibujarSeccionDerecha(l.estado, nave, sec);
    const size_t lejana = static_cast<size_t>(l.ms().Count());
    dibujarCorreasDerecha(l.estado, nave, sec);

    auto hasta = [](auto v, size_t n) { return decltype(v)(v.begin(), v.begin() + static_cast<long>(n)); };
    auto reflejo = [&](const acad::Point& p) { return acad::Point{p.x, 2 * yR - p.y, 0}; };
    const double t = 1e-6;

    for (const char* capa : {"cubierta", "correas"}) {
        SCOPED_TRACE(capa);
        const auto todasC = l.de<acad::Line>(capa, cercana), lejanas = l.de<acad::Line>(capa, lejana);
        const auto cercanas = hasta(todasC, todasC.size() - lejanas.size());
        ASSERT_EQ(cercanas.size(), lejanas.size());
        ASSERT_FALSE(cercanas.empty());
        for (size_t i = 0; i < cercanas.size(); ++i) {
            EXPECT_PRED_FORMAT3(puntoCerca, lejanas[i]->StartPoint(), reflejo(cercanas[i]->StartPoint()), t)
                << i;
            EXPECT_PRED_FORMAT3(puntoCerca, lejanas[i]->EndPoint(), reflejo(cercanas[i]->EndPoint()), t) << i;
        }
    }

    const auto todasS = l.de<acad::Polyline>("correas", cercana),
               lejanas = l.de<acad::Polyline>("correas", lejana);
    const auto cercanas = hasta(todasS, todasS.size() - lejanas.size());
    ASSERT_EQ(cercanas.size(), 9u);
    ASSERT_EQ(lejanas.size(), 9u);
    for (size_t i = 0; i < cercanas.size(); ++i) {
        ASSERT_EQ(lejanas[i]->NumberOfVertices(), cercanas[i]->NumberOfVertices());
        for (int k = 0; k < cercanas[i]->NumberOfVertices(); ++k) {
            EXPECT_PRED_FORMAT3(puntoCerca, lejanas[i]->Coordinate(k), reflejo(cercanas[i]->Coordinate(k)), t)
                << "purlin " << i << " vertex " << k;
            EXPECT_NEAR(lejanas[i]->GetBulge(k), -cercanas[i]->GetBulge(k), 1e-12) << i << " " << k;
        }
    }
}

NaveZentariko naveDeTres(int indice) {
    NaveZentariko n;
    n.alturaPortico = 7000;
    n.longitudNave = 50000;
    n.luzNave = 20000;
    n.alturaTexto = 250;
    n.yOrigen = 20000.0 * indice;
    n.esPrimera = indice == 0;
    n.esUltima = indice == 2;
    n.luzIzda = indice == 0 ? 0 : 20000;
    n.luzDcha = indice == 2 ? 0 : 20000;
    n.pendienteCubierta = 0.1;
    n.indiceNave = indice;
    return n;
}

// Every purlin has its flanges towards the ridge, except the eave purlins of
// the outer walls, whose flanges point towards the eave.
TEST(Correas, AlasHaciaLaCumbrera) {
    for (int indice = 0; indice < 3; ++indice) {
        SCOPED_TRACE(indice);
        Lienzo l;
        l.estado.zentariko.longitudMaxima = 50000;
        const auto nave = naveDeTres(indice);
        dibujarNaveZentariko(l.estado, nave);
        const double yR = nave.yOrigen + nave.luzNave / 2;
        auto secciones = l.de<acad::Polyline>("correas");
        ASSERT_GE(secciones.size(), 8u);
        double yMin = 1e300, yMax = -1e300;
        for (const auto& s : secciones) {
            yMin = std::min(yMin, s->Coordinate(4).y);
            yMax = std::max(yMax, s->Coordinate(4).y);
        }
        for (const auto& s : secciones) {
            const double web = s->Coordinate(4).y, labio = s->Coordinate(0).y;
            const bool cercana = web < yR;
            const bool alero =
                (cercana && nave.esPrimera && web == yMin) || (!cercana && nave.esUltima && web == yMax);
            const bool haciaCumbrera = cercana ? labio > web : labio < web;
            EXPECT_EQ(haciaCumbrera, !alero) << "purlin at y = " << web;
        }
    }
}

// A middle nave has valley gutters on both sides, whose level bottoms end on
// the column axes, and a ridge cap.
TEST(Correas, NaveIntermediaConLimahoyas) {
    Lienzo l;
    l.estado.zentariko.longitudMaxima = 50000;
    const auto nave = naveDeTres(1);
    dibujarNaveZentariko(l.estado, nave);
    auto cubierta = l.de<acad::Line>("cubierta");
    // Per slope: 3 gutter lines and 3 sheet lines.
    ASSERT_EQ(cubierta.size(), 12u);
    for (int lado = 0; lado < 2; ++lado) {
        const auto& fondo = cubierta[6 * lado + 2];
        EXPECT_EQ(fondo->StartPoint().x, fondo->EndPoint().x);
        EXPECT_DOUBLE_EQ(fondo->EndPoint().y, lado == 0 ? 20000 : 40000);
    }
    EXPECT_EQ(l.de<acad::Polyline>("cubierta").size(), 2u);
}

// With a crane, each side's crane items come before that side's purlins, and
// the far side's after the near slope: in drawing order the crane and purlin
// layers alternate grua, correas, grua, correas.
TEST(Correas, GruaAntesQueLasCorreasDeCadaLado) {
    Lienzo l;
    l.estado.zentariko.longitudMaxima = 50000;
    auto nave = naveDeTres(0);
    nave.esUltima = 1;
    nave.puenteGrua = "Si";
    dibujarNaveZentariko(l.estado, nave);
    std::vector<std::string> tramos;
    for (const auto& e : l.ms()) {
        const std::string capa = e->Layer();
        if ((capa == "grua" || capa == "correas") && (tramos.empty() || tramos.back() != capa))
            tramos.push_back(capa);
    }
    EXPECT_EQ(tramos, (std::vector<std::string>{"grua", "correas", "grua", "correas"}));
}

}  // namespace
