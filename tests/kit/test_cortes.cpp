#include <gtest/gtest.h>

#include <cmath>

#include "kit/cortes.h"
#include "tests/support/dibujo.h"

namespace {

// Fills a pair with marks beyond N so that any change past N shows.
struct Pareja {
    ArrayCortes x{}, y{};
    Pareja(std::initializer_list<double> xs, std::initializer_list<double> ys) {
        for (int i = 0; i < kMaxCortes; ++i) {
            x[i] = 1000 + i;
            y[i] = -1000 - i;
        }
        int i = 0;
        for (double v : xs) x[i++] = v;
        i = 0;
        for (double v : ys) y[i++] = v;
    }
};

TEST(OrdenarCortes, PorYLlevandoLaX) {
    Pareja p({30, 10, 20}, {3, 1, 2});
    ordenarCortesPorY(p.x, p.y, 3);
    EXPECT_EQ((std::vector<double>{p.y[0], p.y[1], p.y[2]}), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ((std::vector<double>{p.x[0], p.x[1], p.x[2]}), (std::vector<double>{10, 20, 30}));
}

TEST(OrdenarCortes, ClavesIgualesSalenEnElOrdenDelIntercambio) {
    // Keys 2, 2, 1 with partners a, b, c: the 1 trades places with the first 2.
    Pareja p({'a', 'b', 'c'}, {2, 2, 1});
    ordenarCortesPorY(p.x, p.y, 3);
    EXPECT_EQ((std::vector<double>{p.y[0], p.y[1], p.y[2]}), (std::vector<double>{1, 2, 2}));
    EXPECT_EQ((std::vector<double>{p.x[0], p.x[1], p.x[2]}), (std::vector<double>{'c', 'b', 'a'}));

    Pareja q({2, 2, 1}, {'a', 'b', 'c'});
    ordenarCortesPorX(q.x, q.y, 3);
    EXPECT_EQ((std::vector<double>{q.x[0], q.x[1], q.x[2]}), (std::vector<double>{1, 2, 2}));
    EXPECT_EQ((std::vector<double>{q.y[0], q.y[1], q.y[2]}), (std::vector<double>{'c', 'b', 'a'}));

    // Equal keys alone are never exchanged: partners a, b stay in that order.
    Pareja r({'a', 'b'}, {2, 2});
    ordenarCortesPorY(r.x, r.y, 2);
    EXPECT_EQ((std::vector<double>{r.x[0], r.x[1]}), (std::vector<double>{'a', 'b'}));
    Pareja t({2, 2}, {'a', 'b'});
    ordenarCortesPorX(t.x, t.y, 2);
    EXPECT_EQ((std::vector<double>{t.y[0], t.y[1]}), (std::vector<double>{'a', 'b'}));
}

TEST(OrdenarCortes, SoloLasPrimerasN) {
    for (int n : {0, 1, 2}) {
        SCOPED_TRACE(n);
        Pareja p({5, 4, 3, 2}, {50, 40, 30, 20});
        const Pareja antes = p;
        ordenarCortesPorX(p.x, p.y, n);
        for (int i = 0; i < kMaxCortes; ++i) {
            if (n == 2 && i < 2) continue;
            EXPECT_EQ(p.x[i], antes.x[i]) << i;
            EXPECT_EQ(p.y[i], antes.y[i]) << i;
        }
        if (n == 2) {
            EXPECT_EQ(p.x[0], 4);
            EXPECT_EQ(p.y[0], 40);
            EXPECT_EQ(p.x[1], 5);
            EXPECT_EQ(p.y[1], 50);
        }
    }
}

TEST(OrdenarCortes, TodasLasEntradas) {
    Pareja p({}, {});
    for (int i = 0; i < kMaxCortes; ++i) {
        p.x[i] = (i * 37) % kMaxCortes;
        p.y[i] = p.x[i] * 2;
    }
    ordenarCortesPorX(p.x, p.y, kMaxCortes);
    for (int i = 0; i < kMaxCortes; ++i) {
        EXPECT_EQ(p.x[i], i);
        EXPECT_EQ(p.y[i], 2 * i);
    }
}

TEST(OrdenarCortes, NFueraDeRangoNoTocaNada) {
    for (int n : {-1, kMaxCortes + 1, 1000}) {
        SCOPED_TRACE(n);
        Pareja p({3, 2, 1}, {3, 2, 1});
        const Pareja antes = p;
        EXPECT_THROW(ordenarCortesPorY(p.x, p.y, n), acad::Error);
        EXPECT_THROW(ordenarCortesPorX(p.x, p.y, n), acad::Error);
        EXPECT_EQ(p.x, antes.x);
        EXPECT_EQ(p.y, antes.y);
    }
}

// A closed outline as the irregular plans pick it.
acad::EntityPtr cuadrado(acad::Document& doc) {
    auto contorno = doc.ModelSpace().AddPolyline({0, 0, 0, 1000, 0, 0, 1000, 1000, 0, 0, 1000, 0, 0, 0, 0});
    return contorno;
}

struct CasoDentro {
    Punto punto;
    bool dentro;
};

TEST(PuntoEnContorno, CuadradoCerrado) {
    const CasoDentro casos[] = {
        {{500, 500, 0}, true},    // one crossing
        {{500, -100, 0}, false},  // two
        {{500, 1100, 0}, false},  // none
        {{-100, 500, 0}, false},  // none
        {{999, 1, 0}, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.punto.x << "," << c.punto.y);
        soporte::Dibujo dibujo;
        auto contorno = cuadrado(*dibujo.doc);
        EXPECT_EQ(PointIsInsidePolyline(dibujo.estado, contorno, c.punto), c.dentro);
        EXPECT_EQ(dibujo.entidades(), 1);  // the ray is gone
    }
}

TEST(PuntoEnContorno, PolilineaLigeraConLadoEnArco) {
    // A square whose top edge is a semicircle bulging upwards: (0,0), (1000,0),
    // (1000,1000), arc through (500,1500) to (0,1000).
    const CasoDentro casos[] = {
        {{500, 1400, 0}, true},   // above the square, inside the arc: crosses the arc once
        {{500, 1600, 0}, false},  // above the arc
        {{100, 1400, 0}, false},  // beside the arc, outside it
        {{500, 500, 0}, true},    // the ray leaves through the arc
        {{500, -100, 0}, false},  // enters below, leaves through the arc
        {{-100, 1100, 0}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.punto.x << "," << c.punto.y);
        soporte::Dibujo dibujo;
        auto contorno = dibujo.doc->ModelSpace().AddLightWeightPolyline({0, 0, 1000, 0, 1000, 1000, 0, 1000});
        contorno->SetBulge(2, 1);  // counter-clockwise half circle from (1000,1000) to (0,1000)
        contorno->Closed(true);
        EXPECT_EQ(PointIsInsidePolyline(dibujo.estado, contorno, c.punto), c.dentro);
        EXPECT_EQ(dibujo.entidades(), 1);
    }
}

TEST(PuntoEnContorno, RayoPorUnVerticeOALoLargoDeUnLado) {
    // An L-shaped plot whose notch vertex (30000, 25000) and inner side stand
    // right above the middle of its bottom side.
    const CasoDentro casos[] = {
        {{30000, 2250, 0}, true},    // the ray runs through the notch and along the inner side
        {{30000, -2250, 0}, false},  // the same ray from below the plot
        {{60000, 10000, 0}, false},  // on the right side: not inside
        {{45000, 30000, 0}, false},  // above the low wing, level with nothing
        {{15000, 25000, 0}, true},   // level with the notch's horizontal side
        {{-100, 45000, 0}, false},   // level with the top side, beside the plot
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.punto.x << "," << c.punto.y);
        soporte::Dibujo dibujo;
        auto contorno = dibujo.doc->ModelSpace().AddLightWeightPolyline(
            {0, 0, 60000, 0, 60000, 25000, 30000, 25000, 30000, 45000, 0, 45000});
        contorno->Closed(true);
        EXPECT_EQ(PointIsInsidePolyline(dibujo.estado, contorno, c.punto), c.dentro);
        EXPECT_EQ(dibujo.entidades(), 1);
    }
}

TEST(PuntoEnContorno, OtroTipoDeEntidadDaElErrorDelContorno) {
    soporte::Dibujo dibujo;
    auto circulo = dibujo.doc->ModelSpace().AddCircle({0, 0, 0}, 100);
    try {
        PointIsInsidePolyline(dibujo.estado, circulo, {0, 0, 0});
        FAIL() << "no error";
    } catch (const acad::Error& e) {
        EXPECT_EQ(e.Number(), -2147221504);
        EXPECT_EQ(e.Source(), "PointIsInsidePolyline");
        EXPECT_STREQ(e.what(), "An AcDbCircle was passed rather than a polyline.");
    }
    EXPECT_EQ(dibujo.entidades(), 1);  // no ray left behind

    auto linea = dibujo.doc->ModelSpace().AddLine({0, 0, 0}, {1, 1, 0});
    EXPECT_THROW(PointIsInsidePolyline(dibujo.estado, linea, {0, 0, 0}), acad::Error);
    EXPECT_THROW(PointIsInsidePolyline(dibujo.estado, nullptr, {0, 0, 0}), acad::Error);
    EXPECT_EQ(dibujo.entidades(), 2);
}

}  // namespace
