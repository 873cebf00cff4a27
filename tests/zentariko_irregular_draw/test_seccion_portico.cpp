// The irregular nave's frame section beside the outline: placement, the near
// half's key points for both column kinds, the far half as its mirror,
// neighbours, the height dimensions and the refused slope.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>

#include "kit/geometria.h"
#include "tests/zentariko_irregular_draw/lienzo_seccion.h"

using namespace seccion_prueba;

namespace {

struct PuntoEsperado {
    int n;
    double x, y;
};

struct EjemploMitadCercana {
    const char* nombre;
    SeccionesPortico columna;
    ReglasColumnas reglas;
    std::vector<PuntoEsperado> puntos;
};
// Test names show the case, not its bytes.
void PrintTo(const EjemploMitadCercana& c, std::ostream* os) { *os << c.nombre; }

// The worked examples: outline from (1000, 2000), 60000 along X, text height
// 250, first nave of span 20000, height 8000, slope 10 %.
const EjemploMitadCercana kEjemplos[] = {
    {"recto",
     fila(500, 500, 10),
     {1, 1, 0, 0},
     {{7, 73500, 1740},
      {1, 73445, 2290},
      {19, 73449, 2250},
      {0, 74211, 2290},
      {2, 73048.98, 6250.25},
      {3, 73562.41, 6301.59},
      {6, 81700, 1740},
      {8, 81700, 2260},
      {16, 73333, 2250},
      {15, 74323, 2250},
      {17, 74323, 2290},
      {18, 73333, 2290},
      {32, 72476, 11980}}},
    {"variable",
     fila(250, 750, 10),
     {0, 0, 0, 0},
     {{1, 73500, 1865},
      {9, 73431.04, 2635},
      {12, 74140.34, 2592.11},
      {15, 74275.77, 1754.44},
      {16, 74122.46, 2702.68},
      {7, 74298.42, 1865},
      {19, 74181.26, 2589.64}}},
};

class MitadCercana : public ::testing::TestWithParam<EjemploMitadCercana> {};

TEST_P(MitadCercana, PuntosDelEjemplo) {
    const auto& ej = GetParam();
    LienzoSeccion l;
    l.estado.zentariko.seccionNave = ej.columna;
    l.estado.zentariko.seccionIzda = ej.columna;
    l.estado.zentariko.seccionDcha = ej.columna;
    auto sec = iniciarSeccionIrregular(l.estado, ej.reglas);
    dibujarSeccionIzquierdaIrregular(l.estado, naveEjemplo(), sec);
    for (const auto& p : ej.puntos)
        EXPECT_PRED_FORMAT3(puntoCerca, sec.punto(p.n), (Punto{p.x, p.y, 0}), 0.01) << "P" << p.n;
    if (ej.reglas.rectoIzda == 1) {
        // Line 10, the plate band's far face, runs from P17 to P18.
        EXPECT_TRUE(hayLinea(l.de<acad::Line>("portico"), {74323, 2290, 0}, {73333, 2290, 0}, 0.01));
        EXPECT_PRED_FORMAT3(puntoCerca, sec.puntoGrua, (Punto{74323, 2260, 0}), 0.01);
    } else {
        EXPECT_PRED_FORMAT3(puntoCerca, sec.puntoGrua, (Punto{}), 0);
    }
    // The near haunch-end plate's joining lines are the only ones on "0".
    auto union0 = l.de<acad::Line>("0");
    ASSERT_EQ(union0.size(), 2u);
    EXPECT_TRUE(hayLinea(union0, sec.punto(27), sec.punto(29)));
    EXPECT_TRUE(hayLinea(union0, sec.punto(28), sec.punto(30)));
}

INSTANTIATE_TEST_SUITE_P(Ejemplos, MitadCercana, ::testing::ValuesIn(kEjemplos),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST(SeccionIrregular, ColocacionYLongitudDeCartela) {
    struct Caso {
        double luz, cartela;
    };
    for (const Caso c : {Caso{30000, 6000}, Caso{40000, 10000}, Caso{45000, 11250}}) {
        LienzoSeccion l(rectangulo(c.luz));
        for (auto* f : {&l.estado.zentariko.seccionNave, &l.estado.zentariko.seccionIzda,
                        &l.estado.zentariko.seccionDcha})
            *f = fila(250, 750, 10);
        auto sec = iniciarSeccionIrregular(l.estado, {});
        dibujarSeccionIzquierdaIrregular(l.estado, naveEjemplo(c.luz), sec);
        // Eave level X0 = 1000 + 60000 + 50·250; foot line 200 below the ground.
        EXPECT_DOUBLE_EQ(sec.punto(1).x, 73500) << c.luz;
        EXPECT_DOUBLE_EQ(sec.punto(6).x, 81700) << c.luz;
        EXPECT_DOUBLE_EQ(sec.punto(22).y, 2000 - 125) << c.luz;
        EXPECT_NEAR(calcularDistancia(sec.punto(1), sec.punto(2)), c.cartela - 20, 1e-6) << c.luz;
    }
}

// The far half is the near half mirrored about the ridge axis, for both
// column kinds; only the straight column's flange tops (P23, P25) differ,
// lying on the roof line.
TEST(SeccionIrregular, MitadLejanaEsLaSimetricaDeLaCercana) {
    for (int recto : {0, 1}) {
        LienzoSeccion l;
        const auto f = recto ? fila(500, 500, 10) : fila(250, 750, 10);
        l.estado.zentariko.seccionNave = l.estado.zentariko.seccionIzda = l.estado.zentariko.seccionDcha = f;
        auto sec = iniciarSeccionIrregular(l.estado, {int16_t(recto), int16_t(recto), 0, 0});
        const auto nave = naveEjemplo();
        dibujarSeccionIzquierdaIrregular(l.estado, nave, sec);
        const auto cercanos = sec.puntosSeccion;
        const size_t antes = l.cuenta();
        dibujarSeccionDerechaIrregular(l.estado, nave, sec);
        const double yCumbrera = 2000 + 10000;
        for (int n = 0; n <= 38; ++n) {
            if (n == 23 || n == 25) continue;
            if (recto && (n == 9 || n == 12 || n == 13 || n == 14 || n == 20 || n == 21 || n == 26)) continue;
            const Punto c{cercanos[3 * n], cercanos[3 * n + 1], 0};
            EXPECT_PRED_FORMAT3(puntoCerca, sec.punto(n), (Punto{c.x, 2 * yCumbrera - c.y, 0}), 1e-6)
                << "P" << n << (recto ? " recto" : " variable");
        }
        // The ridge plate is the near half's: P39, P40 kept.
        EXPECT_EQ(sec.punto(39).y, cercanos[3 * 39 + 1]);
        EXPECT_EQ(sec.punto(40).y, cercanos[3 * 40 + 1]);
        if (recto) {
            const double y23 = 2000 + 20000 + 250, y25 = 2000 + 20000 - 250;
            // On the far roof line through the outer eave corner (73500, 22260).
            EXPECT_PRED_FORMAT3(puntoCerca, sec.punto(23), (Punto{73500 - 0.1 * 10, y23, 0}), 1e-6);
            EXPECT_PRED_FORMAT3(puntoCerca, sec.punto(25), (Punto{73500 - 0.1 * 510, y25, 0}), 1e-6);
        }
        // The far haunch-end plate's joining lines are on "portico"; nothing
        // of the far half lands on "0".
        EXPECT_TRUE(l.de<acad::Line>("0", antes).empty());
        EXPECT_TRUE(hayLinea(l.de<acad::Line>("portico", antes), sec.punto(27), sec.punto(29)));
    }
}

// Which face lines each column kind and neighbour draws.
TEST(SeccionIrregular, CarasSegunVecinos) {
    struct Caso {
        const char* nombre;
        bool primera;
        ReglasColumnas reglas;
        bool caraExterior;
    };
    const Caso casos[] = {
        {"primera variable", true, {0, 0, 0, 0}, true},
        {"primera recta", true, {1, 1, 0, 0}, true},
        {"con nave cercana", false, {1, 1, 1, 0}, false},
    };
    for (const auto& c : casos) {
        LienzoSeccion l;
        const auto f = c.reglas.rectoIzda ? fila(500, 500, 10) : fila(250, 750, 10);
        l.estado.zentariko.seccionNave = l.estado.zentariko.seccionIzda = l.estado.zentariko.seccionDcha = f;
        auto sec = iniciarSeccionIrregular(l.estado, c.reglas);
        dibujarSeccionIzquierdaIrregular(l.estado, naveEjemplo(20000, 0, c.primera, true), sec);
        auto portico = l.de<acad::Line>("portico");
        EXPECT_EQ(hayLinea(portico, sec.punto(6), sec.punto(7)), c.caraExterior) << c.nombre;
        EXPECT_EQ(hayLinea(portico, sec.punto(22), sec.punto(23)), c.caraExterior) << c.nombre;
        EXPECT_TRUE(hayLinea(portico, sec.punto(6), sec.punto(8))) << c.nombre;
        if (c.reglas.hayNaveIzda == 1) {
            // The level cut from the outer surface to the roof line.
            EXPECT_PRED_FORMAT3(puntoCerca, sec.punto(7), (Punto{sec.punto(19).x, 2000 - 260, 0}), 1e-9);
            EXPECT_TRUE(hayLinea(portico, sec.punto(7), sec.punto(19))) << c.nombre;
        }
        if (c.reglas.rectoIzda == 0) {
            for (auto [a, b] : {std::pair{10, 1}, {12, 9}, {13, 14}, {20, 21}, {24, 25}, {26, 3}})
                EXPECT_TRUE(hayLinea(portico, sec.punto(a), sec.punto(b)))
                    << c.nombre << " " << a << "-" << b;
        }
    }
}

// The far column: the last nave draws its outer face and the inner face of
// its outer flange; with a nave beyond, neither, and the column's top is the
// level cut from the outer surface to P19. No dimension either way.
TEST(SeccionIrregular, CarasLejanasSegunVecinos) {
    struct Caso {
        const char* nombre;
        bool ultima;
        ReglasColumnas reglas;
    };
    const Caso casos[] = {
        {"ultima variable", true, {0, 0, 0, 0}},
        {"ultima recta", true, {1, 1, 0, 0}},
        {"con nave lejana", false, {1, 1, 0, 1}},
    };
    for (const auto& c : casos) {
        LienzoSeccion l(rectangulo(40000));
        const auto f = c.reglas.rectoDcha ? fila(500, 500, 10) : fila(250, 750, 10);
        l.estado.zentariko.seccionNave = l.estado.zentariko.seccionIzda = l.estado.zentariko.seccionDcha = f;
        auto sec = iniciarSeccionIrregular(l.estado, c.reglas);
        const auto nave = naveEjemplo(20000, 0, false, c.ultima);
        dibujarSeccionIzquierdaIrregular(l.estado, nave, sec);
        const size_t mitad = l.cuenta();
        const size_t cotas = l.de<acad::Dimension>("cotas").size();
        dibujarSeccionDerechaIrregular(l.estado, nave, sec);
        auto portico = l.de<acad::Line>("portico", mitad);
        EXPECT_EQ(hayLinea(portico, sec.punto(6), sec.punto(7)), c.ultima) << c.nombre;
        EXPECT_EQ(hayLinea(portico, sec.punto(22), sec.punto(23)), c.ultima) << c.nombre;
        EXPECT_TRUE(hayLinea(portico, sec.punto(6), sec.punto(8))) << c.nombre;
        if (c.reglas.hayNaveDcha == 1) {
            EXPECT_PRED_FORMAT3(puntoCerca, sec.punto(7), (Punto{sec.punto(19).x, 22000 + 260, 0}), 1e-9);
            EXPECT_TRUE(hayLinea(portico, sec.punto(7), sec.punto(19))) << c.nombre;
        }
        // Only the ground line's span dimension is added.
        EXPECT_EQ(l.de<acad::Dimension>("cotas").size(), cotas + 1) << c.nombre;
    }
}

TEST(SeccionIrregular, CotasDeAltura) {
    struct Caso {
        bool primera, libre;
        int alineadas, giradas;
    };
    for (const Caso c : {Caso{true, false, 1, 1}, Caso{true, true, 2, 1}, Caso{false, true, 1, 0},
                         Caso{false, false, 0, 0}}) {
        LienzoSeccion l;
        l.estado.zentariko.seccionNave = l.estado.zentariko.seccionIzda = l.estado.zentariko.seccionDcha =
            fila(500, 500, 10);
        auto sec = iniciarSeccionIrregular(l.estado, {1, 1, int16_t(c.primera ? 0 : 1), 0});
        auto nave = naveEjemplo(20000, 0, c.primera, true);
        nave.alturaLibreInterior = c.libre;
        dibujarSeccionIzquierdaIrregular(l.estado, nave, sec);
        // The span dimension of the ground line comes with the far half.
        auto alineadas = l.de<acad::DimAligned>("cotas");
        auto giradas = l.de<acad::DimRotated>("cotas");
        ASSERT_EQ(alineadas.size(), size_t(c.alineadas)) << c.primera << c.libre;
        ASSERT_EQ(giradas.size(), size_t(c.giradas)) << c.primera << c.libre;
        if (c.libre) {
            // From P0 down to the ground, text 12 text heights aside.
            auto d = alineadas[0];
            EXPECT_PRED_FORMAT3(puntoCerca, P(d->ExtLine1Point()), sec.punto(0), 1e-9);
            EXPECT_NEAR(d->Measurement(), 81500 - 74211, 0.01);
            EXPECT_NEAR(d->TextPosition().y, 2290 + 3000, 1e-9);
        }
        if (c.primera) {
            // Eave height from the outer eave corner, and the rise to P32
            // measured along X; texts 9 text heights outside.
            auto alero = alineadas.back();
            EXPECT_PRED_FORMAT3(puntoCerca, P(alero->ExtLine1Point()), (Punto{73500, 1740, 0}), 1e-9);
            EXPECT_NEAR(alero->Measurement(), 8000, 1e-9);
            EXPECT_NEAR(alero->TextPosition().y, 1740 - 2250, 1e-9);
            EXPECT_NEAR(giradas[0]->Measurement(), 73500 - 72476, 0.01);
            EXPECT_NEAR(giradas[0]->Rotation(), 0, 0);
        }
    }
}

TEST(SeccionIrregular, PendienteNulaNoDibujaNada) {
    for (double pendiente : {0.0, -0.1, std::nan("")}) {
        LienzoSeccion l;
        auto nave = naveEjemplo();
        nave.pendienteCubierta = pendiente;
        EXPECT_EQ(comprobarPendienteSeccion(pendiente), "La pendiente de la cubierta debe ser mayor que 0");
        EXPECT_THROW(dibujarSeccionPorticoIrregular(l.estado, nave, {1, 1, 0, 0}), acad::Error);
        EXPECT_EQ(l.cuenta(), l.trasContorno);
    }
    EXPECT_EQ(comprobarPendienteSeccion(0.01), "");
}

}  // namespace
