/*
 * Exercises the plane-geometry helpers: offset and extended lines, slope and intercept arithmetic,
 * bulges, min and max, the cartela and cantoGrua sizing rules, and joining two lines' ends.
 * Drawing cases count the entities added to a fresh soporte::Dibujo and expect every point on z =
 * 0. Calculations are compared within a tolerance. Inputs with no finite answer must raise
 * acad::Error.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kit/geometria.h"
#include "tests/support/dibujo.h"

namespace {

// Expected values are written to four decimals, such as 7.0711 for 10/√2, hence this tolerance.
constexpr double kTol = 1e-4;

void esperarPunto(const acad::Point& real, double x, double y) {
    EXPECT_NEAR(real.x, x, kTol);
    EXPECT_NEAR(real.y, y, kTol);
    // z is compared exactly: results lie on z = 0 even when the inputs carry another z.
    EXPECT_EQ(real.z, 0);
}

struct CasoParalela {
    Punto p, q;
    double d;
    double x1, y1, x2, y2;  // start and end of the parallel
};

// Each side of the table: rising, falling, horizontal, vertical, both
// orders of the ends, both signs of d, and the degenerate p = q.
const CasoParalela kParalelas[] = {
    {{0, 0, 0}, {0, 100, 0}, 50, 50, 0, 50, 100},
    {{0, 0, 0}, {100, 0, 0}, 50, 0, -50, 100, -50},
    {{0, 0, 0}, {100, 100, 0}, 10, 7.0711, -7.0711, 107.0711, 92.9289},
    {{0, 100, 0}, {100, 0, 0}, 10, 7.0711, 107.0711, 107.0711, 7.0711},
    {{0, 0, 0}, {100, 100, 0}, -10, -7.0711, 7.0711, 92.9289, 107.0711},
    {{100, 100, 0}, {0, 0, 0}, 10, 107.0711, 92.9289, 7.0711, -7.0711},
    {{0, 100, 0}, {0, 0, 0}, 50, 50, 100, 50, 0},
    {{30, 40, 5}, {30, 40, 7}, 20, 50, 40, 50, 40},  // same point: taken as vertical
};

// The side does not follow the direction of travel. A positive d moves the line toward +x, or down
// for a horizontal side. So rising (0,0)-(100,100) with d = 10 shifts by (7.0711,-7.0711), and
// falling (0,100)-(100,0) shifts by (7.0711,7.0711), whichever end comes first.
TEST(Geometria, DibujarParalelaDibujaAlLadoQueToca) {
    for (const auto& c : kParalelas) {
        SCOPED_TRACE(testing::Message()
                     << "(" << c.p.x << "," << c.p.y << ")-(" << c.q.x << "," << c.q.y << ") d=" << c.d);
        soporte::Dibujo dibujo;
        auto linea = dibujarParalela(dibujo.estado, c.p, c.q, c.d);
        ASSERT_TRUE(linea);
        EXPECT_EQ(dibujo.entidades(), 1);
        EXPECT_EQ(linea->ObjectName(), "AcDbLine");
        EXPECT_EQ(linea->Layer(), "0");
        esperarPunto(linea->StartPoint(), c.x1, c.y1);
        esperarPunto(linea->EndPoint(), c.x2, c.y2);
    }
}

TEST(Geometria, OrdenadaDeLaParalela) {
    // y = x offset by 10 toward the lower right becomes y = x - 10√2, an intercept of -14.1421.
    // The falling line y = -x + 100 moves up to 114.1421.
    EXPECT_NEAR(calcularOrdenadaParalela({0, 0, 0}, {100, 100, 0}, 10), -14.1421, kTol);
    EXPECT_NEAR(calcularOrdenadaParalela({0, 0, 0}, {100, 0, 0}, 50), -50, kTol);
    EXPECT_NEAR(calcularOrdenadaParalela({0, 100, 0}, {100, 0, 0}, 10), 114.1421, kTol);
}

// d1 extends past the start and d2 past the end, along the line. For (0,0)-(30,40), of length 50,
// d1 = 5 moves the start by (-3,-4), and d2 = -10 pulls the end back to (24,32).
TEST(Geometria, DibujarProlongacionCreceEnCadaExtremo) {
    const struct {
        Punto p, q;
        double d1, d2, x1, y1, x2, y2;
    } casos[] = {
        {{0, 0, 0}, {100, 0, 0}, 10, 20, -10, 0, 120, 0},
        {{100, 0, 0}, {0, 0, 0}, 10, 20, 110, 0, -20, 0},
        {{0, 0, 0}, {30, 40, 0}, 5, -10, -3, -4, 24, 32},  // a negative length shortens
        {{30, 40, 0}, {0, 0, 0}, 5, 5, 33, 44, -3, -4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message()
                     << "(" << c.p.x << "," << c.p.y << ")-(" << c.q.x << "," << c.q.y << ")");
        soporte::Dibujo dibujo;
        auto linea = dibujarProlongacion(dibujo.estado, c.p, c.q, c.d1, c.d2);
        esperarPunto(linea->StartPoint(), c.x1, c.y1);
        esperarPunto(linea->EndPoint(), c.x2, c.y2);
    }
}

TEST(Geometria, RectasEIntersecciones) {
    DatosRecta r = calcularRecta({0, 0, 0}, {10, 5, 0});
    EXPECT_NEAR(r.pendiente, 0.5, 1e-12);
    EXPECT_NEAR(r.ordenada, 0, 1e-12);
    EXPECT_NEAR(r.angulo, 0.46365, 1e-5);
    // The arguments are y, slope and intercept: x = (5 - 0) / 0.5 = 10.
    EXPECT_NEAR(calcularXEnRecta(5, 0.5, 0), 10, 1e-12);
    // y = x and y = -x + 10 meet at (5,5), which comes back with x in pendiente, y in ordenada and
    // angulo at 0.
    DatosRecta i = calcularInterseccionRectas(1, 0, -1, 10);
    EXPECT_NEAR(i.pendiente, 5, 1e-12);
    EXPECT_NEAR(i.ordenada, 5, 1e-12);
    EXPECT_EQ(i.angulo, 0);
    EXPECT_NEAR(calcularDistancia({1, 2, 50}, {4, 6, -9}), 5, 1e-12);  // z ignored
}

// Angles are in degrees and the bulge is negative: 90 gives -tan(22.5°), 180 gives -1 and 48 gives
// -tan(12°). The cases 270 and -90 expect the same value as 90.
TEST(Geometria, BulgeDeUnArcoEnSentidoHorario) {
    const struct {
        double angulo, bulge;
    } casos[] = {{90, -0.41421356},
                 {180, -1},
                 {270, -0.41421356},
                 {-90, -0.41421356},
                 {48, -std::tan(12 * M_PI / 180)},
                 {31.5, -std::tan(7.875 * M_PI / 180)}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.angulo);
        EXPECT_NEAR(calcularBulge(c.angulo), c.bulge, 1e-8);
    }
}

TEST(Geometria, MayorYMenor) {
    EXPECT_EQ(calcularMaximo(3, 3), 3);
    EXPECT_EQ(calcularMaximo(-1, 4), 4);
    EXPECT_EQ(calcularMaximo(4, -1), 4);
    EXPECT_EQ(calcularMinimo(-2, 5), -2);
    EXPECT_EQ(calcularMinimo(5, -2), -2);
    // Equal values give the second: visible with signed zeros.
    EXPECT_TRUE(std::signbit(calcularMinimo(0.0, -0.0)));
    EXPECT_FALSE(std::signbit(calcularMaximo(-0.0, 0.0)));
}

TEST(Geometria, ReglasCompartidasDelPortico) {
    const struct {
        double luz, cartela;
        int cantoGrua;
    } casos[] = {{20000, 4000, 400}, {24999, 4999.8, 400}, {25000, 5000, 500},  {29999, 5999.8, 500},
                 {30000, 6000, 625}, {39999, 7999.8, 625}, {40000, 10000, 750}, {50000, 12500, 750}};
    // The rows bracket each step. cartela is luz / 5 below 40000 (24999 gives 4999.8) and luz / 4
    // from 40000. cantoGrua is 400 below 25000, 500 below 30000, 625 below 40000, then 750.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.luz);
        EXPECT_NEAR(calcularLongitudCartela(c.luz), c.cartela, 1e-9);
        EXPECT_EQ(calcularCantoPilarGrua(c.luz), c.cantoGrua);
    }
}

// Inputs the generators never give: a host error, never an infinite result
// or a crash, and nothing drawn.
TEST(Geometria, EntradasSinResultadoDanUnError) {
    soporte::Dibujo dibujo;
    // A vertical line has no slope, and coinciding points give no line at all.
    EXPECT_THROW(calcularRecta({5, 0, 0}, {5, 10, 0}), acad::Error);
    EXPECT_THROW(calcularRecta({5, 5, 0}, {5, 5, 0}), acad::Error);
    EXPECT_THROW(calcularXEnRecta(3, 0, 1), acad::Error);
    // Equal slopes: the lines never meet.
    EXPECT_THROW(calcularInterseccionRectas(2, 0, 2, 5), acad::Error);
    EXPECT_THROW(calcularOrdenadaParalela({0, 0, 0}, {0, 100, 0}, 10), acad::Error);
    EXPECT_THROW(calcularBulge(0), acad::Error);
    EXPECT_THROW(calcularBulge(360), acad::Error);
    // A vertical segment is refused here too, before anything is drawn.
    EXPECT_THROW(dibujarProlongacion(dibujo.estado, {0, 0, 0}, {0, 100, 0}, 1, 1), acad::Error);
    EXPECT_EQ(dibujo.entidades(), 0);

    // A default EstadoPrograma holds no open drawing, so drawing raises an error.
    EstadoPrograma sinDibujo;
    EXPECT_THROW(dibujarParalela(sinDibujo, {0, 0, 0}, {1, 1, 0}, 1), acad::Error);
}

TEST(Geometria, UnirExtremosUneInicioConInicioYFinConFin) {
    soporte::Dibujo dibujo;
    dibujo.doc->Layers().Add("portico");
    auto& espacio = dibujo.doc->ModelSpace();
    auto l1 = espacio.AddLine({0, 0, 0}, {100, 0, 0});
    auto l2 = espacio.AddLine({100, 50, 0}, {0, 50, 0});  // drawn the other way
    // Start joins start and end joins end regardless of direction, so reversing l2 makes the joins
    // cross.
    unirExtremosLineasEnCapa(dibujo.estado, l1, l2, "portico");
    ASSERT_EQ(dibujo.entidades(), 4);
    auto a = std::dynamic_pointer_cast<acad::Line>(espacio.Item(2));
    auto b = std::dynamic_pointer_cast<acad::Line>(espacio.Item(3));
    ASSERT_TRUE(a && b);
    esperarPunto(a->StartPoint(), 0, 0);
    esperarPunto(a->EndPoint(), 100, 50);
    esperarPunto(b->StartPoint(), 100, 0);
    esperarPunto(b->EndPoint(), 0, 50);
    EXPECT_EQ(a->Layer(), "portico");
    EXPECT_EQ(b->Layer(), "portico");
    // The two joining lines cross.
    EXPECT_EQ(a->IntersectWith(b, acad::acExtendNone).size(), 3u);

    auto circulo = espacio.AddCircle({0, 0, 0}, 5);
    // A circle as either entity raises acad::Error.
    EXPECT_THROW(unirExtremosLineasEnCapa(dibujo.estado, l1, circulo, "portico"), acad::Error);
}

}  // namespace
