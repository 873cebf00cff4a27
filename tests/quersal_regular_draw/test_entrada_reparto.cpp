// The module row of the regular QUERSAL plan before it is drawn: the first
// distribution of the half-modules and the module editor's length check.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "estado/EstadoPrograma.h"
#include "quersal/regular/modulos.h"

namespace {

struct CasoReparto {
    bool evp, tvp;
    double T, L;
    int n;
    double r;
    double f1, g1, fn, gn;
};

// Every combination of the two bearing-beam boxes, with and without a
// remainder, and rows shorter than one module.
const CasoReparto kCasos[] = {
    // evp tvp T L: n r, module 1 (F, G), module n (F, G)
    {false, false, 50000, 10000, 5, 0, 5000, 5000, 5000, 5000},
    {false, false, 53000, 10000, 5, 3000, 5750, 5750, 5750, 5750},
    {true, false, 50000, 10000, 5, 5000, 0, 7500, 6250, 6250},
    {true, false, 52000, 10000, 5, 7000, 0, 8500, 6750, 6750},
    {false, true, 50000, 10000, 5, 5000, 6250, 6250, 7500, 0},
    {false, true, 56000, 10000, 6, 1000, 5250, 5250, 5500, 0},
    {true, true, 50000, 10000, 6, 0, 0, 5000, 5000, 0},
    {true, true, 54000, 10000, 6, 4000, 0, 7000, 7000, 0},
    // Shorter than a module: no whole module, or one made of the halves.
    {false, false, 8000, 10000, 0, 8000, 7000, 7000, 7000, 7000},
    {true, true, 8000, 10000, 1, -2000, 0, 4000, 4000, 0},
    // A half rounds to the even neighbour before the remainder.
    {false, false, 50000.5, 10000, 5, 0, 5000, 5000, 5000, 5000},
    {false, false, 50001.5, 10000, 5, 2, 5000.5, 5000.5, 5000.5, 5000.5},
};

TEST(RepartoSemimodulos, TablaDeCasos) {
    for (const auto& c : kCasos) {
        SCOPED_TRACE(testing::Message() << "evp " << c.evp << " tvp " << c.tvp << " T " << c.T);
        const auto d = repartirSemimodulos(c.L, c.T, c.evp, c.tvp);
        EXPECT_EQ(d.n, c.n);
        EXPECT_DOUBLE_EQ(d.r, c.r);
        EXPECT_DOUBLE_EQ(d.primeroF, c.f1);
        EXPECT_DOUBLE_EQ(d.primeroG, c.g1);
        EXPECT_DOUBLE_EQ(d.ultimoF, c.fn);
        EXPECT_DOUBLE_EQ(d.ultimoG, c.gn);
    }
}

// Written into the row: F goes to the skylight array with orientacion 0 and
// to the blind one with 1; a whole T with an even L adds up whenever n >= 2.
TEST(RepartoSemimodulos, FilaEscritaPorOrientacion) {
    for (const auto& c : kCasos) {
        for (int16_t orientacion : {int16_t{0}, int16_t{1}}) {
            SCOPED_TRACE(testing::Message()
                         << "evp " << c.evp << " tvp " << c.tvp << " T " << c.T << " o " << orientacion);
            auto q = std::make_unique<EstadoQuersal>();
            q->orientacion = orientacion;
            q->semimodulosLucernario[0] = 123;  // entry 0 keeps its value unless n is 0
            for (int k = 1; k <= 100; ++k) q->semimodulosLucernario[k] = q->semimodulosCiegos[k] = 99;
            const auto d = repartirSemimodulos(c.L, c.T, c.evp, c.tvp);
            aplicarReparto(*q, c.L, d);
            ASSERT_EQ(q->numModulos, c.n);
            const auto& F = orientacion == 0 ? q->semimodulosLucernario : q->semimodulosCiegos;
            const auto& G = orientacion == 0 ? q->semimodulosCiegos : q->semimodulosLucernario;
            const int n = c.n;
            if (n >= 2) {
                EXPECT_EQ(F[1], c.f1);
                EXPECT_EQ(G[1], c.g1);
            }
            EXPECT_EQ(F[n], c.fn);
            EXPECT_EQ(G[n], c.gn);
            if (n == 0) {
                // Module 1 keeps its own values; the module-n ones went to entry 0.
                EXPECT_EQ(F[1], c.f1);
                EXPECT_EQ(G[1], c.g1);
            } else if (orientacion == 0) {
                EXPECT_EQ(q->semimodulosLucernario[0], 123);
            }
            double suma = 0;
            for (int k = 2; k <= n - 1; ++k) {
                EXPECT_EQ(F[k], c.L / 2);
                EXPECT_EQ(G[k], c.L / 2);
            }
            for (int k = 1; k <= n; ++k) suma += F[k] + G[k];
            for (int k = std::max(n + 1, 2); k <= 100; ++k) {
                EXPECT_EQ(F[k] + G[k], 0) << k;
            }
            if (n >= 2 && c.T == static_cast<long>(c.T)) {
                EXPECT_DOUBLE_EQ(suma, c.T);
            }
        }
    }
}

TEST(RepartoSemimodulos, LongitudDeModuloNulaNoReparte) {
    const auto d = repartirSemimodulos(0, 50000, false, false);
    EXPECT_EQ(d.n, 0);
}

// A module so short that the row's count is beyond what an int holds gives
// the int's largest count, which the row's check refuses: never a
// conversion that overflows.
TEST(RepartoSemimodulos, CuentaDeModulosSinDesbordar) {
    for (bool evp : {false, true})
        for (bool tvp : {false, true}) {
            SCOPED_TRACE(testing::Message() << "evp " << evp << " tvp " << tvp);
            EXPECT_EQ(repartirSemimodulos(1e-300, 50000, evp, tvp).n, std::numeric_limits<int>::max());
            EXPECT_GT(repartirSemimodulos(0.001, 2'000'000, evp, tvp).n, kMaxModulosQuersal);
        }
}

TEST(ComprobacionModulos, RedondeoYMensaje) {
    struct Caso {
        double suma, total;
        bool cuadra;
        const char* mensaje;
    };
    const Caso casos[] = {
        {50000, 50000, true, ""},
        {49999.6, 50000, true, ""},
        {50000.5, 50000, true, ""},  // a half to the even 50000
        {50001.5, 50000, false,
         "Error en longitudes: La suma de las longitudes de todos los semimodulos es de 50002 y deberia ser "
         "50000. "
         "La diferencia es 2"},
        {49000, 50000, false,
         "Error en longitudes: La suma de las longitudes de todos los semimodulos es de 49000 y deberia ser "
         "50000. "
         "La diferencia es -1000"},
        {0, 8000, false,
         "Error en longitudes: La suma de las longitudes de todos los semimodulos es de 0 y deberia ser "
         "8000. "
         "La diferencia es -8000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.suma);
        const auto r = comprobarLongitudModulos(c.suma, c.total);
        EXPECT_EQ(r.cuadra, c.cuadra);
        EXPECT_EQ(r.mensaje, c.mensaje);
    }
}

}  // namespace
