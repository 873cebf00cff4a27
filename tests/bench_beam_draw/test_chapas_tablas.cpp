// Stock fibre-cement sheet lengths of the skylight roof and of the blind chord.
#include <gtest/gtest.h>

#include <vector>

#include "bench_beam/tablas_cubierta.h"

namespace {

struct FilaLucernario {
    double limite, cumbrera, baja;
    bool intermedia;
};

// The skylight roof's table as written for the draughtsman, row by row.
const std::vector<FilaLucernario> kLucernarioEsperado = {
    {1020, 1520, 0, false},    {1200, 2000, 0, false},    {2000, 2500, 0, false},
    {2070, 1250, 1520, false}, {2340, 1520, 1520, false}, {2400, 3000, 0, false},
    {2520, 1520, 2000, false}, {2820, 2000, 1520, false}, {3050, 1250, 2500, false},
    {3320, 1520, 2500, false}, {3470, 1250, 3000, false}, {3720, 1520, 3000, false},
    {3800, 2000, 2500, false}, {4300, 2500, 2500, false}, {4700, 2500, 3000, false},
    {5040, 1520, 3000, true},
};

TEST(ChapasTablas, LucernarioFilaAFila) {
    const auto tabla = tablaChapasFibrocementoLucernario();
    ASSERT_EQ(tabla.size(), kLucernarioEsperado.size());
    for (size_t i = 0; i < tabla.size(); ++i) {
        const auto& e = kLucernarioEsperado[i];
        EXPECT_EQ(tabla[i].limite, e.limite) << i;
        EXPECT_EQ(tabla[i].cumbrera, e.cumbrera) << i;
        EXPECT_EQ(tabla[i].baja, e.baja) << i;
        EXPECT_EQ(tabla[i].intermedia, e.intermedia) << i;
    }
    EXPECT_EQ(kChapaIntermediaLucernario, 1520);
}

// Every bound belongs to its own row; a millimetre beyond it to the next.
TEST(ChapasTablas, LucernarioBordesDeBanda) {
    const auto tabla = tablaChapasFibrocementoLucernario();
    for (size_t i = 0; i < tabla.size(); ++i) {
        EXPECT_EQ(buscarChapasFibrocementoLucernario(tabla[i].limite), &tabla[i]) << tabla[i].limite;
        EXPECT_EQ(buscarChapasFibrocementoLucernario(tabla[i].limite - 1), &tabla[i]) << tabla[i].limite;
        const auto* siguiente = i + 1 < tabla.size() ? &tabla[i + 1] : nullptr;
        EXPECT_EQ(buscarChapasFibrocementoLucernario(tabla[i].limite + 0.01), siguiente) << tabla[i].limite;
    }
    // A very short roof still takes the first band.
    EXPECT_EQ(buscarChapasFibrocementoLucernario(-500), &tabla[0]);
    // The worked cases: 1020 one sheet of 1520, 2000 one of 2500, just above
    // 2000 two sheets, 5040 three with the middle sheet, beyond it none.
    EXPECT_EQ(buscarChapasFibrocementoLucernario(1020)->cumbrera, 1520);
    EXPECT_EQ(buscarChapasFibrocementoLucernario(2000)->cumbrera, 2500);
    EXPECT_EQ(buscarChapasFibrocementoLucernario(2000.5)->baja, 1520);
    EXPECT_TRUE(buscarChapasFibrocementoLucernario(5040)->intermedia);
    EXPECT_EQ(buscarChapasFibrocementoLucernario(5040.5), nullptr);
}

struct FilaCiego {
    double limite, valle, cumbrera, intermedia;
};

// The blind chord's stock lengths, the 19 rows as written.
const std::vector<FilaCiego> kCiegoEsperado = {
    {1050, 1250, 0, 0},       {1320, 1520, 0, 0},       {1800, 2000, 0, 0},       {2300, 2500, 0, 0},
    {2640, 1520, 1520, 0},    {2800, 3000, 0, 0},       {2850, 1250, 2000, 0},    {3120, 1520, 2000, 0},
    {3350, 1250, 2500, 0},    {3620, 1520, 2500, 0},    {3960, 1520, 1520, 1520}, {4100, 2000, 2500, 0},
    {4600, 2500, 2500, 0},    {4940, 1520, 1520, 2500}, {5100, 2500, 3000, 0},    {5650, 1250, 2500, 2500},
    {5920, 1520, 2500, 2500}, {6400, 2000, 2500, 2500}, {6900, 2500, 2500, 2500},
};

TEST(ChapasTablas, CiegoFilaAFila) {
    const auto tabla = tablaChapasFibrocementoCiego();
    ASSERT_EQ(tabla.size(), kCiegoEsperado.size());
    for (size_t i = 0; i < tabla.size(); ++i) {
        const auto& e = kCiegoEsperado[i];
        EXPECT_EQ(tabla[i].limite, e.limite) << i;
        EXPECT_EQ(tabla[i].valle, e.valle) << i;
        EXPECT_EQ(tabla[i].cumbrera, e.cumbrera) << i;
        EXPECT_EQ(tabla[i].intermedia, e.intermedia) << i;
        // Each sheet overlaps by 200: the lengths cover the bound plus 200 a sheet.
        const int hojas = 1 + (e.cumbrera > 0) + (e.intermedia > 0);
        EXPECT_EQ(e.valle + e.cumbrera + e.intermedia, e.limite + 200 * hojas) << i;
        // A middle sheet never comes without a ridge sheet.
        if (e.intermedia > 0) {
            EXPECT_GT(e.cumbrera, 0) << i;
        }
    }
}

TEST(ChapasTablas, CiegoBordesDeBanda) {
    const auto tabla = tablaChapasFibrocementoCiego();
    for (size_t i = 0; i < tabla.size(); ++i) {
        EXPECT_EQ(buscarChapasFibrocementoCiego(tabla[i].limite), &tabla[i]) << tabla[i].limite;
        const auto* siguiente = i + 1 < tabla.size() ? &tabla[i + 1] : nullptr;
        EXPECT_EQ(buscarChapasFibrocementoCiego(tabla[i].limite + 1), siguiente) << tabla[i].limite;
    }
    struct Caso {
        double d, valle, cumbrera, intermedia;
    };
    const Caso casos[] = {
        {1050, 1250, 0, 0},    {1051, 1520, 0, 0},       {2700, 3000, 0, 0},
        {4000, 2000, 2500, 0}, {6900, 2500, 2500, 2500}, {-100, 1250, 0, 0},
    };
    for (const auto& c : casos) {
        const auto* f = buscarChapasFibrocementoCiego(c.d);
        ASSERT_NE(f, nullptr) << c.d;
        EXPECT_EQ(f->valle, c.valle) << c.d;
        EXPECT_EQ(f->cumbrera, c.cumbrera) << c.d;
        EXPECT_EQ(f->intermedia, c.intermedia) << c.d;
    }
    EXPECT_EQ(buscarChapasFibrocementoCiego(6901), nullptr);
}

}  // namespace
