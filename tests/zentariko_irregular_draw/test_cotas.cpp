// Gable axes, plan dimensions and the outline's edge dimensions.
#include <gtest/gtest.h>

#include <cmath>

#include "lienzo_irregular.h"
#include "zentariko/irregular/entrada.h"
#include "zentariko/irregular/nave.h"

using namespace lienzo;

namespace {

struct Cota {
    acad::Point a, b, texto;
};

// Aligned dimensions on layer "cotas" from model space index desde on, in drawing order, so tests
// address them by the order they were made.
std::vector<Cota> cotas(LienzoIrregular& l, size_t desde) {
    std::vector<Cota> v;
    for (const auto& d : l.de<acad::DimAligned>("cotas", desde))
        v.push_back({d->ExtLine1Point(), d->ExtLine2Point(), d->TextPosition()});
    return v;
}

// Each point must match within 1e-6; on failure the actual coordinates are printed.
void esperaCota(const Cota& c, acad::Point a, acad::Point b, acad::Point t) {
    EXPECT_TRUE(mismoPunto(c.a, a)) << c.a.x << "," << c.a.y;
    EXPECT_TRUE(mismoPunto(c.b, b)) << c.b.x << "," << c.b.y;
    EXPECT_TRUE(mismoPunto(c.texto, t)) << c.texto.x << "," << c.texto.y;
}

// 50000 along X by 30000 along Y from (1000, 2000): xMin 1000, xMax 51000, so longitudMaxima is
// 50000.
const std::vector<V> kRectangulo{{1000, 2000}, {51000, 2000}, {51000, 32000}, {1000, 32000}};

// Repeated for text heights 250 and 100 because every text offset and the linetype scale depend on
// it, e.g. scale 500/250 = 2 and 500/100 = 5.
TEST(AcotarNaveIrregular, UnaNave) {
    for (double e : {250.0, 100.0}) {
        SCOPED_TRACE(e);
        LienzoIrregular l;
        const size_t desde = l.contorno(kRectangulo);
        l.huecos({16667, 16667, 16666});
        acotarNaveIrregular(l.estado, nave(30000, 0, 2, true, true, 10000, e));
        auto ejes = l.de<acad::Line>("ejes", desde);
        ASSERT_EQ(ejes.size(), 4u);
        const acad::Point ends[4][2] = {{{1000, 2000}, {1000, 32000}},
                                        {{51000, 2000}, {51000, 32000}},
                                        {{1000, 2000}, {51000, 2000}},
                                        {{1000, 32000}, {51000, 32000}}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(mismoPunto(ejes[i]->StartPoint(), ends[i][0])) << i;
            EXPECT_TRUE(mismoPunto(ejes[i]->EndPoint(), ends[i][1])) << i;
            EXPECT_DOUBLE_EQ(ejes[i]->LinetypeScale(), 500 / e);
        }
        auto c = cotas(l, desde);
        // Two intermediate frames give three gaps. One dimension is for the span and one for the
        // overall length. The near and far chains get three each.
        ASSERT_EQ(c.size(), 1u + 1 + 3 + 3);
        // The near chain runs 1000 to 17667 (1000 + 16667), on to 34334, and ends at 51000 (34334
        // + 16666). It sits 15e below the outline, while the far chain sits 15e above it. The span
        // text sits 15e left at mid-height 17000. The overall length sits 18e below.
        esperaCota(c[0], {1000, 2000}, {1000, 32000}, {1000 - 15 * e, 17000});
        esperaCota(c[1], {1000, 2000}, {51000, 2000}, {26000, 2000 - 18 * e});
        esperaCota(c[2], {1000, 2000}, {17667, 2000}, {(1000 + 17667) / 2.0, 2000 - 15 * e});
        esperaCota(c[4], {34334, 2000}, {51000, 2000}, {(34334 + 51000) / 2.0, 2000 - 15 * e});
        esperaCota(c[5], {1000, 32000}, {17667, 32000}, {(1000 + 17667) / 2.0, 32000 + 15 * e});
        esperaCota(c[7], {34334, 32000}, {51000, 32000}, {(34334 + 51000) / 2.0, 32000 + 15 * e});
    }
}

// The gaps total 40000 against a length of 50000. c[3] is the last near gap, ending at xMax 51000,
// and c[5] is the last far gap, ending at 1000 + 40000 = 41000.
TEST(AcotarNaveIrregular, HuecosQueNoSumanLaLongitud) {
    // The near chain still ends at xMax; the far chain at xMin plus the gaps.
    LienzoIrregular l;
    const size_t desde = l.contorno(kRectangulo);
    l.huecos({20000, 20000});
    acotarNaveIrregular(l.estado, nave(30000, 0, 1, true, true));
    auto c = cotas(l, desde);
    ASSERT_EQ(c.size(), 6u);
    EXPECT_DOUBLE_EQ(c[3].b.x, 51000);
    EXPECT_DOUBLE_EQ(c[5].b.x, 41000);
}

// The spans 10000, 12000 and 8000 fill the 30000 width. c[3] being the second nave's span shows
// the first nave adds three dimensions: its span, the length and the near gap. The last nave adds
// its span and the far gap.
TEST(AcotarNaveIrregular, TresNaves) {
    LienzoIrregular l;
    const size_t desde = l.contorno(kRectangulo);
    l.huecos({50000});
    const double luces[] = {10000, 12000, 8000}, origen[] = {0, 10000, 22000};
    for (int i = 0; i < 3; ++i) acotarNaveIrregular(l.estado, nave(luces[i], origen[i], 0, i == 0, i == 2));
    // Gables three times each, three near edges, the far side once.
    EXPECT_EQ(l.de<acad::Line>("ejes", desde).size(), 3u * 3 + 1);
    auto c = cotas(l, desde);
    // Three spans, the overall length, one gap in each chain.
    ASSERT_EQ(c.size(), 3u + 1 + 1 + 1);
    esperaCota(c[0], {1000, 2000}, {1000, 12000}, {1000 - 15 * 250, 7000});
    esperaCota(c[3], {1000, 12000}, {1000, 24000}, {1000 - 15 * 250, 18000});
    esperaCota(c[5], {1000, 32000}, {51000, 32000}, {26000, 32000 + 15 * 250});
}

TEST(AcotarContorno, TextoFueraDeCadaLado) {
    // Text offset from each edge's midpoint: 9 text heights, 2250 here.
    const double d = 9 * 250;
    const double s = d / std::sqrt(5.0);  // components of d square to a slope of 1/2
    const struct {
        const char* nombre;
        std::vector<V> contorno;
        std::vector<std::array<double, 2>> textos;
    } casos[] = {
        {"rectangulo",
         {{0, 0}, {50000, 0}, {50000, 30000}, {0, 30000}},
         {{25000, -d}, {50000 + d, 15000}, {25000, 30000 + d}, {-d, 15000}}},
        {"inclinado",
         {{0, 0}, {20000, 10000}, {20000, 30000}, {0, 30000}},
         {{10000 + s, 5000 - 2 * s}, {20000 + d, 20000}, {10000, 30000 + d}, {-d, 15000}}},
        // The notch's two inner edges: their outer side is towards the notch.
        {"ele",
         {{0, 0}, {50000, 0}, {50000, 15000}, {20000, 15000}, {20000, 30000}, {0, 30000}},
         {{25000, -d},
          {50000 + d, 7500},
          {35000, 15000 + d},
          {20000 + d, 22500},
          {10000, 30000 + d},
          {-d, 15000}}},
        // The bottom side's candidate point lies right below the notch.
        {"ele simetrica",
         {{0, 0}, {50000, 0}, {50000, 15000}, {25000, 15000}, {25000, 30000}, {0, 30000}},
         {{25000, -d},
          {50000 + d, 7500},
          {37500, 15000 + d},
          {25000 + d, 22500},
          {12500, 30000 + d},
          {-d, 15000}}},
        // A last vertex repeating the first: no dimension for its closing edge.
        {"vertice repetido",
         {{0, 0}, {50000, 0}, {50000, 30000}, {0, 30000}, {0, 0}},
         {{25000, -d}, {50000 + d, 15000}, {25000, 30000 + d}, {-d, 15000}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        LienzoIrregular l;
        const size_t desde = l.contorno(c.contorno);
        acotarContorno(l.estado, 250);
        auto k = cotas(l, desde);
        ASSERT_EQ(k.size(), c.textos.size());
        for (size_t i = 0; i < k.size(); ++i) {
            SCOPED_TRACE(i);
            // The modulo closes the last edge back to vertex 0. With a repeated last vertex, only
            // four texts are expected, so the loop stops before the zero-length closing edge.
            esperaCota(k[i], {c.contorno[i].x, c.contorno[i].y},
                       {c.contorno[(i + 1) % c.contorno.size()].x, c.contorno[(i + 1) % c.contorno.size()].y},
                       {c.textos[i][0], c.textos[i][1]});
        }
        // The inside test's temporary ray is gone again.
        EXPECT_EQ(static_cast<size_t>(l.ms().Count()), desde + k.size());
    }
}

}  // namespace
