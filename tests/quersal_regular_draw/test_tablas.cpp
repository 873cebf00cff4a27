// The QUERSAL tables and rules, row by row.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kit/errores.h"
#include "quersal/comun/tablas.h"

namespace {

TEST(TablasQuersal, SeparacionPorNieve) {
    struct Caso {
        double carga;
        int separacion;
    };
    // Each bound belongs to the band it ends.
    const Caso casos[] = {{0, 3650},    {40, 3650}, {50, 3650},  {50.01, 3600}, {80, 3600},
                          {80.5, 3400}, {90, 3400}, {100, 3400}, {101, 3100},   {1000, 3100}};
    for (const auto& c : casos) EXPECT_EQ(calcularSeparacionNieve(c.carga), c.separacion) << c.carga;
    // The table itself, as the rule gives it.
    ASSERT_EQ(kTablaSeparacionNieve.size(), 4u);
    EXPECT_EQ(kTablaSeparacionNieve[0].cargaMaxima, 50);
    EXPECT_EQ(kTablaSeparacionNieve[1].cargaMaxima, 80);
    EXPECT_EQ(kTablaSeparacionNieve[2].cargaMaxima, 100);
    EXPECT_TRUE(std::isinf(kTablaSeparacionNieve[3].cargaMaxima));
}

TEST(TablasQuersal, RepartoDelVano) {
    struct Caso {
        double luz, maxima, numero, separacion;
    };
    const Caso casos[] = {
        {36000, 3600, 9, 3600},           // exact multiple: no line on the far column line
        {30000, 3600, 8, 30000.0 / 9},    // 8.33 bays: 9 bays of 3333.33
        {36000, 3400, 10, 36000.0 / 11},  // 10.59: no bay wider than 3400
        {36500, 3650, 9, 3650},           //
        {3000, 3600, 0, 3000},            // span below the spacing: no line
        {30000, 6000, 4, 6000},           // gable posts
        {20000, 6000, 3, 5000},           //
        {6000, 6000, 0, 6000},            // one bay: no post
        {5999, 6000, 0, 5999},            //
        {0, 3600, 0, 0},                  // a nave without span has no bay to divide
        {-100, 3600, 0, 0},               //
    };
    for (const auto& c : casos) {
        const RepartoVano r = repartirVano(c.luz, c.maxima);
        EXPECT_EQ(r.numero, c.numero) << c.luz << " / " << c.maxima;
        EXPECT_NEAR(r.separacion, c.separacion, 1e-9) << c.luz << " / " << c.maxima;
        EXPECT_TRUE(std::isfinite(r.separacion));
    }
}

TEST(TablasQuersal, Presillas) {
    struct Caso {
        double altura, ultima, paso;
    };
    const Caso casos[] = {
        {10000, 9, 992},            // 9.92 intervals of 1000: ten plates
        {8080, 7, 1000},            // exact: no plate at the floor
        {1080, 0, 1000},            //
        {2500, 2, 2420.0 / 3},      // the least height the dialogs accept
        {32767, 32, 32687.0 / 33},  // the greatest
    };
    for (const auto& c : casos) {
        const Presillas p = calcularPresillas(c.altura);
        EXPECT_EQ(p.ultimaPresilla, c.ultima) << c.altura;
        EXPECT_NEAR(p.pasoPresillas, c.paso, 1e-9) << c.altura;
        EXPECT_NEAR((p.ultimaPresilla + 1) * p.pasoPresillas, c.altura - 80, 1e-6) << c.altura;
    }
}

TEST(TablasQuersal, SemiAnchoFuste) {
    const std::pair<int16_t, int> casos[] = {{250, 125}, {400, 125}, {500, 125}, {550, 150}, {1200, 150}};
    for (const auto& [t, w] : casos) EXPECT_EQ(semiAnchoFuste(t), w) << t;
}

// The crane head of each side, row by row, with h = 300 and w = 125 around
// Yc = 0: the ordinates as the head's drawing gives them.
TEST(TablasQuersal, CabezaGrua) {
    const double h = 300, w = 125;
    auto y = [&](const OrdenadaCabeza& o) { return o.kh * h + o.kw * w + o.c; };
    struct Caso {
        LadoGrua lado;
        double fuste[4];
        double mensula[4][2];
        double placa[4][2];
    };
    const Caso casos[] = {
        {LadoGrua::MasY,
         {-h + 2 * w, -h, -h + w - 50, -h + w + 50},
         {{1700, h + 200}, {1700, -h}, {2000, -h}, {2000, h}},
         {{0, -h}, {0, -h + 2 * w}, {200, -h + 2 * w}, {200, -h}}},
        {LadoGrua::MenosY,
         {h, h - 2 * w, h - w + 50, h - w - 50},
         {{1700, h}, {1700, -h - 200}, {2000, -h}, {2000, h}},
         {{0, h}, {0, h - 2 * w}, {200, h - 2 * w}, {200, h}}},
        {LadoGrua::Ambos,
         {w, -w, 50, -50},
         {{1700, h + 200}, {1700, -h - 200}, {2000, -h}, {2000, h}},
         {{0, w}, {0, -w}, {200, -w}, {200, w}}},
    };
    for (const auto& c : casos) {
        const CabezaGrua& cabeza = cabezaGrua(c.lado);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE("side " + std::to_string(static_cast<int>(c.lado)) + " row " + std::to_string(i));
            EXPECT_DOUBLE_EQ(y(cabeza.lineasFuste[i]), c.fuste[i]);
            EXPECT_DOUBLE_EQ(cabeza.mensula[i].dx, c.mensula[i][0]);
            EXPECT_DOUBLE_EQ(y(cabeza.mensula[i].y), c.mensula[i][1]);
            EXPECT_DOUBLE_EQ(cabeza.placa[i].dx, c.placa[i][0]);
            EXPECT_DOUBLE_EQ(y(cabeza.placa[i].y), c.placa[i][1]);
        }
    }
}

TEST(TablasQuersal, AlturaDeNave) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double bien : {2500.0, 10000.0, 32767.0}) EXPECT_NO_THROW(comprobarAlturaNaveQuersal(bien)) << bien;
    for (double mal : {0.0, 80.0, 2499.9, 32767.5, 40000.0, -10000.0, nan}) {
        try {
            comprobarAlturaNaveQuersal(mal);
            ADD_FAILURE() << mal << " accepted";
        } catch (const ErrorGenerador& e) {
            EXPECT_STREQ(e.what(), "La altura de la nave debe estar entre 2500 y 32767 mm");
        }
    }
}

}  // namespace
