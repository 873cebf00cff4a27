// The drawing context every generator's context extends.
#include <gtest/gtest.h>

#include "kit/dibujo.h"
#include "tests/support/dibujo.h"

namespace {

TEST(ContextoDibujo, LineasEnLaCapaYRecogidas) {
    soporte::Dibujo d({{"portico", 1, ""}});
    ColectorEntidades colector;
    const ContextoDibujo ctx{d.estado, nullptr, &colector};
    auto suelta = linea(ctx, {1, 2, 7}, {3, 4, 7});
    auto enCapa = linea(ctx, {0, 0, 0}, {5, 0, 0}, "portico");
    ASSERT_EQ(d.entidades(), 2);
    EXPECT_EQ(suelta->Layer(), "0");
    EXPECT_EQ(enCapa->Layer(), "portico");
    // Every point drawn lies in the plane z = 0.
    EXPECT_EQ(suelta->StartPoint().z, 0);
    EXPECT_EQ(suelta->EndPoint().x, 3);
    ASSERT_EQ(colector.entidades().size(), 2u);
    EXPECT_EQ(colector.entidades()[0], suelta);
    EXPECT_EQ(colector.entidades()[1], enCapa);

    // A polyline through the points as given, the first repeated to close
    // it, in the plane z = 0; on the layer named, else the current one.
    auto abierta = polilinea(ctx, {{0, 0, 3}, {10, 0, 3}, {10, 5, 3}});
    auto cerrada = polilinea(ctx, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}, "portico");
    EXPECT_EQ(abierta->Coordinates(), (acad::DoubleList{0, 0, 0, 10, 0, 0, 10, 5, 0}));
    EXPECT_EQ(abierta->Layer(), "0");
    EXPECT_EQ(cerrada->NumberOfVertices(), 4);
    EXPECT_FALSE(cerrada->Closed());
    EXPECT_EQ(cerrada->Layer(), "portico");
    ASSERT_EQ(colector.entidades().size(), 4u);
    EXPECT_EQ(colector.entidades()[3], cerrada);
}

TEST(ContextoDibujo, ElDibujoSeBuscaAlDibujar) {
    soporte::Dibujo d;
    // A drawing of the context's own takes the lines, not the open one.
    acad::Document propio;
    linea(ContextoDibujo{d.estado, &propio}, {0, 0, 0}, {1, 1, 0});
    EXPECT_EQ(propio.ModelSpace().Count(), 1);
    EXPECT_EQ(d.entidades(), 0);
    // With none open, the context is made all the same and a line refused
    // when drawn, so a routine that traps its errors can tell the user.
    d.estado.comun.acadDoc.reset();
    const ContextoDibujo sinDibujo{d.estado};
    EXPECT_THROW(linea(sinDibujo, {0, 0, 0}, {1, 0, 0}), acad::Error);
}

}  // namespace
