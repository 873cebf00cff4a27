/*
 * Checks that dibujarSeccionCorrea draws the section as one open polyline on the "correas" layer
 * for each accepted depth. For any other depth it must draw nothing, return null and leave exactly
 * one message. Each case builds a fresh soporte::Dibujo, so the entity and message counts start
 * from zero.
 */
#include <gtest/gtest.h>

#include "kit/correa.h"
#include "tests/support/dibujo.h"

namespace {

TEST(SeccionCorrea, Canto200EnUnPunto) {
    soporte::Dibujo dibujo;
    dibujo.doc->Layers().Add("correas");
    // The given point is the right end of the web: the 200 depth runs left to x = 800, and the
    // flanges rise 70 to y = 570.
    auto correa = dibujarSeccionCorrea(dibujo.estado, 200, {1000, 500, 0});
    ASSERT_TRUE(correa);
    EXPECT_EQ(dibujo.entidades(), 1);
    EXPECT_EQ(correa->ObjectName(), "AcDb2dPolyline");
    EXPECT_EQ(correa->Layer(), "correas");
    EXPECT_FALSE(correa->Closed());
    const double esperados[10][2] = {{981, 570}, {995, 570}, {1000, 565}, {1000, 505}, {995, 500},
                                     {805, 500}, {800, 505}, {800, 565},  {805, 570},  {819, 570}};
    ASSERT_EQ(correa->NumberOfVertices(), 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(correa->Coordinate(i).x, esperados[i][0]);
        EXPECT_DOUBLE_EQ(correa->Coordinate(i).y, esperados[i][1]);
        // A bulge on vertex i shapes the segment to vertex i+1. -0.41421356 is -tan(90°/4), a
        // clockwise quarter arc that rounds each corner with radius 5, such as the one from
        // (995,570) to (1000,565).
        const bool arco = i == 1 || i == 3 || i == 5 || i == 7;
        EXPECT_DOUBLE_EQ(correa->GetBulge(i), arco ? -0.41421356 : 0.0);
    }
    EXPECT_TRUE(dibujo.mensajes.empty());
}

TEST(SeccionCorrea, CadaCantoDeLaLista) {
    for (double canto : {200.0, 225.0, 250.0, 300.0}) {
        SCOPED_TRACE(canto);
        soporte::Dibujo dibujo;
        dibujo.doc->Layers().Add("correas");
        auto correa = dibujarSeccionCorrea(dibujo.estado, canto, {0, 0, 0});
        ASSERT_TRUE(correa);
        // Web from (−5, 0) to (−canto + 5, 0); lips end 19 in from each flange.
        EXPECT_DOUBLE_EQ(correa->Coordinate(4).x, -5);
        EXPECT_DOUBLE_EQ(correa->Coordinate(5).x, -canto + 5);
        EXPECT_DOUBLE_EQ(correa->Coordinate(5).y, 0);
        EXPECT_DOUBLE_EQ(correa->Coordinate(0).x, -19);
        EXPECT_DOUBLE_EQ(correa->Coordinate(9).x, -canto + 19);
        EXPECT_DOUBLE_EQ(correa->Coordinate(9).y, 70);
    }
}

TEST(SeccionCorrea, OtroCantoAvisaYNoDibuja) {
    // An off-list depth, zero, a negative, a fraction and a huge value are each refused the same
    // way.
    for (double canto : {220.0, 0.0, -200.0, 200.5, 1e9}) {
        SCOPED_TRACE(canto);
        soporte::Dibujo dibujo;
        dibujo.doc->Layers().Add("correas");
        EXPECT_EQ(dibujarSeccionCorrea(dibujo.estado, canto, {0, 0, 0}), nullptr);
        EXPECT_EQ(dibujo.entidades(), 0);
        ASSERT_EQ(dibujo.mensajes.size(), 1u);
        EXPECT_EQ(dibujo.mensajes[0], "el valor introducido no es correcto");
    }
}

}  // namespace
