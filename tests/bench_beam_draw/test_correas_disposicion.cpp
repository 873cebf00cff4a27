// Purlin layouts along the chords, worked out without a drawing: the
// fibre-cement spacing tables, the positions and dimension chains by roof
// type and chord length, the 55-degree face, and the side-view line geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "bench_beam/disposicion_cubierta.h"
#include "bench_beam/tablas_cubierta.h"

namespace {

constexpr double kGrado = 3.14159265358979323846 / 180;

// ------------------------------------------------------------ tables

// The tables are the code's own (tablas_cubierta.cpp); what is checked here
// is how they are read: bounds in order, each bound's row held inclusively
// or strictly, and the worked rows the drawings rely on.
TEST(CorreasTablas, LucernarioFibrocementoFilaAFila) {
    const auto tabla = tablaCorreasFibrocementoLucernario();
    ASSERT_EQ(tabla.size(), 11u);
    for (size_t i = 0; i < tabla.size(); ++i) {
        if (i > 0) {
            EXPECT_GT(tabla[i].limite, tabla[i - 1].limite) << i;
            EXPECT_GE(tabla[i].separaciones.size(), tabla[i - 1].separaciones.size()) << i;
        }
        // A bound held inclusively keeps d = bound in its row, a strict one
        // sends it to the next.
        const auto* enLimite = buscarCorreasFibrocementoLucernario(tabla[i].limite);
        const auto* siguiente = i + 1 < tabla.size() ? &tabla[i + 1] : nullptr;
        EXPECT_EQ(enLimite, tabla[i].inclusivo ? &tabla[i] : siguiente) << tabla[i].limite;
        EXPECT_EQ(buscarCorreasFibrocementoLucernario(tabla[i].limite - 0.5), &tabla[i]) << tabla[i].limite;
        EXPECT_EQ(buscarCorreasFibrocementoLucernario(tabla[i].limite + 0.5), siguiente) << tabla[i].limite;
    }
    const struct {
        double d;
        std::vector<double> separaciones;
    } casos[] = {
        {1200, {}},           {2000, {1000}},       {2819.5, {1020, 900}},
        {2820, {1000, 1000}}, {3720, {1200, 1200}}, {5040, {1200, 1200, 1320}},
    };
    for (const auto& c : casos) {
        const auto* f = buscarCorreasFibrocementoLucernario(c.d);
        ASSERT_NE(f, nullptr) << c.d;
        EXPECT_EQ(f->separaciones, c.separaciones) << c.d;
    }
    EXPECT_EQ(buscarCorreasFibrocementoLucernario(5040.5), nullptr);
}

TEST(CorreasTablas, CiegoFibrocementoSeisBandas) {
    const auto tabla = tablaCorreasFibrocementoCiego();
    ASSERT_EQ(tabla.size(), 15u);
    for (size_t i = 0; i < tabla.size(); ++i) {
        if (i > 0) {
            EXPECT_GT(tabla[i].limite, tabla[i - 1].limite) << i;
            EXPECT_GE(tabla[i].banda, tabla[i - 1].banda) << i;
        }
        EXPECT_EQ(static_cast<int>(tabla[i].separaciones.size()), tabla[i].banda - 1) << i;
        EXPECT_EQ(buscarCorreasFibrocementoCiego(tabla[i].limite), &tabla[i]) << tabla[i].limite;
        const auto* siguiente = i + 1 < tabla.size() ? &tabla[i + 1] : nullptr;
        EXPECT_EQ(buscarCorreasFibrocementoCiego(tabla[i].limite + 1), siguiente) << tabla[i].limite;
    }
    // The six bands end at 1320, 2640, 3960, 4940, 5920 and 6900.
    const double finBanda[] = {1320, 2640, 3960, 4940, 5920, 6900};
    for (int b = 1; b <= 6; ++b) {
        EXPECT_EQ(buscarCorreasFibrocementoCiego(finBanda[b - 1])->banda, b);
        if (b < 6) {
            EXPECT_EQ(buscarCorreasFibrocementoCiego(finBanda[b - 1] + 1)->banda, b + 1);
        }
    }
    const struct {
        double d;
        std::vector<double> separaciones;
    } casos[] = {
        {1800, {900}},
        {2800, {933, 933}},
        {4940, {1320, 1150, 1150}},
        {5100, {933, 933, 934, 1150}},
        {6900, {1150, 1150, 1150, 1150, 1150}},
    };
    for (const auto& c : casos) {
        const auto* f = buscarCorreasFibrocementoCiego(c.d);
        ASSERT_NE(f, nullptr) << c.d;
        EXPECT_EQ(f->separaciones, c.separaciones) << c.d;
    }
}

// ------------------------------------------------------------ layouts

using T = PasoCordon::Tipo;

std::vector<double> correas(const DisposicionCordon& d) {
    std::vector<double> r;
    for (const auto& p : d.pasos)
        if (p.tipo == T::Correa) r.push_back(p.desde);
    return r;
}

std::vector<std::pair<double, double>> cotas(const DisposicionCordon& d) {
    std::vector<std::pair<double, double>> r;
    for (const auto& p : d.pasos)
        if (p.tipo == T::Cota) r.push_back({p.desde, p.hasta});
    return r;
}

void esperarCerca(const std::vector<double>& real, const std::vector<double>& esperado,
                  const std::string& caso) {
    ASSERT_EQ(real.size(), esperado.size()) << caso;
    for (size_t i = 0; i < real.size(); ++i) EXPECT_NEAR(real[i], esperado[i], 0.01) << caso << " #" << i;
}

void esperarCerca(const std::vector<std::pair<double, double>>& real,
                  const std::vector<std::pair<double, double>>& esperado, const std::string& caso) {
    ASSERT_EQ(real.size(), esperado.size()) << caso;
    for (size_t i = 0; i < real.size(); ++i) {
        EXPECT_NEAR(real[i].first, esperado[i].first, 0.01) << caso << " #" << i;
        EXPECT_NEAR(real[i].second, esperado[i].second, 0.01) << caso << " #" << i;
    }
}

struct CasoCordon {
    TipoCubierta tipo;
    double longitud;
    std::vector<double> correas;
    std::vector<std::pair<double, double>> cotas;
    bool incompleta;
};

std::string nombre(const CasoCordon& c) {
    const char* t[] = {"Chapa", "Panel", "Fibrocemento"};
    return std::string(t[static_cast<int>(c.tipo)]) + " " + std::to_string(c.longitud);
}

// Roof of the skylight half, stations from the corner: each roof type at the
// default chord (3772.51), at 3700, and around every threshold.
TEST(CorreasCubiertaLucernario, PorTipoYLongitud) {
    using C = TipoCubierta;
    const double lc = 3772.51;
    const CasoCordon casos[] = {
        {C::Chapa,
         lc,
         {500, 3072.51, 1786.255},
         {{3072.51, lc}, {0, 500}, {500, 1786.255}, {1786.255, 3072.51}},
         false},
        {C::Chapa, 3700, {500, 3000, 1750}, {{3000, 3700}, {0, 500}, {500, 1750}, {1750, 3000}}, false},
        {C::Chapa, 2499, {500, 1799}, {{1799, 2499}, {0, 500}, {500, 1799}}, false},
        {C::Chapa, 2500, {500, 1800, 1150}, {{1800, 2500}, {0, 500}, {500, 1150}, {1150, 1800}}, false},
        {C::Chapa, 1200, {500, 500}, {{500, 1200}, {0, 500}, {500, 500}}, false},
        // Shorter than both end distances: end purlins and end dimensions only.
        {C::Chapa, 1199, {500, 499}, {{499, 1199}, {0, 500}}, false},
        {C::Chapa, 300, {500, -400}, {{-400, 300}, {0, 500}}, false},
        {C::Panel,
         lc,
         {125, 3632.51, 1294.17, 2463.34},
         {{3632.51, lc}, {0, 125}, {125, 1294.17}, {1294.17, 2463.34}, {2463.34, 3632.51}},
         false},
        {C::Panel,
         3700,
         {125, 3560, 1270, 2415},
         {{3560, 3700}, {0, 125}, {125, 1270}, {1270, 2415}, {2415, 3560}},
         false},
        {C::Panel, 1565, {125, 1425, 775}, {{1425, 1565}, {0, 125}, {125, 775}, {775, 1425}}, false},
        {C::Panel, 1564, {125, 1424}, {{1424, 1564}, {0, 125}, {125, 1424}}, false},
        {C::Panel, 265, {125, 125}, {{125, 265}, {0, 125}, {125, 125}}, false},
        {C::Panel, 264, {125, 124}, {{124, 264}, {0, 125}}, false},
        {C::Fibrocemento,
         lc,
         {150, 3582.51, 1350, 2550},
         {{lc, 3582.51}, {0, 150}, {150, 1350}, {1350, 2550}, {2550, 3582.51}},
         false},
        {C::Fibrocemento,
         3700,
         {150, 3510, 1350, 2550},
         {{3700, 3510}, {0, 150}, {150, 1350}, {1350, 2550}, {2550, 3510}},
         false},
        // d = 1200 and 1201.
        {C::Fibrocemento, 1540, {150, 1350}, {{1540, 1350}, {0, 150}, {150, 1350}}, false},
        {C::Fibrocemento,
         1541,
         {150, 1351, 1150},
         {{1541, 1351}, {0, 150}, {150, 1150}, {1150, 1351}},
         false},
        // d = 5040 and 5041.
        {C::Fibrocemento,
         5380,
         {150, 5190, 1350, 2550, 3870},
         {{5380, 5190}, {0, 150}, {150, 1350}, {1350, 2550}, {2550, 3870}, {3870, 5190}},
         false},
        {C::Fibrocemento, 5381, {150, 5191}, {{5381, 5191}, {0, 150}}, true},
    };
    for (const auto& c : casos) {
        const auto d = disponerCorreasCubiertaLucernario(c.tipo, c.longitud);
        esperarCerca(correas(d), c.correas, nombre(c));
        esperarCerca(cotas(d), c.cotas, nombre(c));
        EXPECT_EQ(d.incompleta, c.incompleta) << nombre(c);
        // Every roof purlin is turned over. Sheet and panel draw all purlins
        // before the dimensions; fibre cement its two end purlins and their
        // dimensions first, so that they stand when the table has no row.
        bool hayCota = false;
        for (size_t i = 0; i < d.pasos.size(); ++i) {
            const auto& p = d.pasos[i];
            if (p.tipo == T::Correa) {
                EXPECT_TRUE(p.volteada) << nombre(c);
                if (c.tipo != C::Fibrocemento || i < 4) {
                    EXPECT_FALSE(hayCota) << nombre(c) << " #" << i;
                }
            }
            hayCota |= p.tipo == T::Cota;
        }
    }
}

// The purlins between the fibre-cement end purlins at every band edge of d.
TEST(CorreasCubiertaLucernario, FibrocementoBordesDeBanda) {
    struct Caso {
        double d;
        std::vector<double> separaciones;
    };
    const Caso casos[] = {
        {1200, {}},
        {1201, {1000}},
        {2000, {1000}},
        {2001, {1020}},
        {2340, {1020}},
        {2341, {1200}},
        {2520, {1200}},
        {2521, {1020, 900}},
        {2819, {1020, 900}},
        {2820, {1000, 1000}},
        {3319, {1000, 1000}},
        {3320, {1200, 1200}},
        {3720, {1200, 1200}},
        {3721, {1000, 1000, 900}},
        {3800, {1000, 1000, 1150}},
        {4300, {1200, 1200, 1150}},
        {4700, {1200, 1200, 1320}},
        {5040, {1200, 1200, 1320}},
        {-200, {}},
    };
    for (const auto& c : casos) {
        const double lc = c.d + 340;
        const auto d = disponerCorreasCubiertaLucernario(TipoCubierta::Fibrocemento, lc);
        std::vector<double> esperado = {150, lc - 190};
        double s = 150;
        for (double g : c.separaciones) esperado.push_back(s += g);
        esperarCerca(correas(d), esperado, "d = " + std::to_string(c.d));
        // Chain: two end dimensions, one per gap and the closing one.
        EXPECT_EQ(cotas(d).size(), 3 + c.separaciones.size()) << c.d;
        EXPECT_NEAR(cotas(d).back().second, lc - 190, 1e-9) << c.d;
        EXPECT_FALSE(d.incompleta) << c.d;
    }
}

// Blind chord, stations from the ridge end.
TEST(CorreasCiego, PorTipoYLongitud) {
    using C = TipoCubierta;
    const CasoCordon casos[] = {
        // rest 4220, n 3, g 1055: six dimensions, the closing one 1055 long.
        {C::Chapa,
         5000,
         {4520, 300, 1355, 2410, 3465},
         {{5000, 4520}, {0, 300}, {300, 1355}, {1355, 2410}, {2410, 3465}, {3465, 4520}},
         false},
        // rest exactly 1300: n 1, g 650.
        {C::Chapa, 2080, {1600, 300, 950}, {{2080, 1600}, {0, 300}, {300, 950}, {950, 1600}}, false},
        {C::Chapa, 2079, {1599, 300}, {{2079, 1599}, {0, 300}, {300, 1599}}, false},
        // rest 0: the two end purlins meet; the closing dimension has no length.
        {C::Chapa, 780, {300, 300}, {{780, 300}, {0, 300}, {300, 300}}, false},
        // rest below 0: the two end purlins and their dimensions, then the message.
        {C::Chapa, 779, {299, 300}, {{779, 299}, {0, 300}}, true},
        {C::Chapa, 0, {-480, 300}, {{0, -480}, {0, 300}}, true},
        {C::Panel, 1900, {1420, 120, 770}, {{1900, 1420}, {0, 120}, {120, 770}, {770, 1420}}, false},
        {C::Panel, 1899, {1419, 120}, {{1899, 1419}, {0, 120}, {120, 1419}}, false},
        {C::Panel, 600, {120, 120}, {{600, 120}, {0, 120}, {120, 120}}, false},
        {C::Panel, 599, {119, 120}, {{599, 119}, {0, 120}}, true},
        {C::Panel,
         5423.17,
         {4943.17, 120, 1325.79, 2531.59, 3737.38},
         {{5423.17, 4943.17},
          {0, 120},
          {120, 1325.79},
          {1325.79, 2531.59},
          {2531.59, 3737.38},
          {3737.38, 4943.17}},
         false},
        // d = 1320: band 1, closing dimension from 170 to 1490.
        {C::Fibrocemento, 1970, {1490, 170}, {{1970, 1490}, {0, 170}, {170, 1490}}, false},
        {C::Fibrocemento,
         1971,
         {1491, 170, 1070},
         {{1971, 1491}, {0, 170}, {170, 1070}, {1070, 1491}},
         false},
        {C::Fibrocemento,
         5750,
         {5270, 170, 1103, 2036, 2970, 4120},
         {{5750, 5270}, {0, 170}, {170, 1103}, {1103, 2036}, {2036, 2970}, {2970, 4120}, {4120, 5270}},
         false},
        {C::Fibrocemento,
         5751,
         {5271, 170, 1320, 2470, 3620, 4770},
         {{5751, 5271}, {0, 170}, {170, 1320}, {1320, 2470}, {2470, 3620}, {3620, 4770}, {4770, 5271}},
         false},
        {C::Fibrocemento,
         7550,
         {7070, 170, 1320, 2470, 3620, 4770, 5920},
         {{7550, 7070},
          {0, 170},
          {170, 1320},
          {1320, 2470},
          {2470, 3620},
          {3620, 4770},
          {4770, 5920},
          {5920, 7070}},
         false},
        // d = 6901: the message after the two end purlins.
        {C::Fibrocemento, 7551, {7071, 170}, {{7551, 7071}, {0, 170}}, true},
    };
    for (const auto& c : casos) {
        const auto d = disponerCorreasCiego(c.tipo, c.longitud);
        esperarCerca(correas(d), c.correas, nombre(c));
        esperarCerca(cotas(d), c.cotas, nombre(c));
        EXPECT_EQ(d.incompleta, c.incompleta) << nombre(c);
        // Order: valley purlin, its dimension, ridge purlin, its dimension,
        // then each middle purlin followed by its dimension.
        ASSERT_GE(d.pasos.size(), 4u) << nombre(c);
        for (size_t i = 0; i + 1 < d.pasos.size(); i += 2) {
            EXPECT_EQ(d.pasos[i].tipo, T::Correa) << nombre(c) << " #" << i;
            EXPECT_EQ(d.pasos[i + 1].tipo, T::Cota) << nombre(c) << " #" << i;
            EXPECT_NEAR(d.pasos[i + 1].hasta, d.pasos[i].desde, 1e-9) << nombre(c) << " #" << i;
            // Only the valley purlin is turned over.
            EXPECT_EQ(d.pasos[i].volteada, i == 0) << nombre(c) << " #" << i;
        }
    }
}

// Every band edge of the blind fibre-cement spacing: the middle purlins.
TEST(CorreasCiego, FibrocementoBordesDeBanda) {
    const double limites[] = {1320, 1800, 2300, 2640, 2800, 3120, 3620, 3960,
                              4100, 4600, 4940, 5100, 5920, 6400, 6900};
    for (double limite : limites)
        for (double d : {limite, limite + 1}) {
            const auto* fila = buscarCorreasFibrocementoCiego(d);
            const auto disp = disponerCorreasCiego(TipoCubierta::Fibrocemento, d + 650);
            if (!fila) {
                EXPECT_TRUE(disp.incompleta) << d;
                EXPECT_EQ(disp.pasos.size(), 4u) << d;
                continue;
            }
            std::vector<double> esperado = {d + 650 - 480, 170};
            double s = 170;
            for (double g : fila->separaciones) esperado.push_back(s += g);
            esperarCerca(correas(disp), esperado, "d = " + std::to_string(d));
            EXPECT_NEAR(cotas(disp).back().second, d + 170, 1e-9) << d;
        }
}

TEST(CorreasCiego, RepartoDeCorreas) {
    struct Caso {
        double distancia;
        int numero;
        double paso;
    };
    const Caso casos[] = {{-0.5, -1, 0},  {0, 0, 0},       {1299, 0, 1299},
                          {1300, 1, 650}, {4220, 3, 1055}, {2600, 2, 866.67}};
    for (const auto& c : casos) {
        const auto s = repartirCorreas(c.distancia);
        EXPECT_EQ(s.numero, c.numero) << c.distancia;
        EXPECT_NEAR(s.paso, c.paso, 0.01) << c.distancia;
    }
}

TEST(CorreasCubierta, TipoExacto) {
    EXPECT_EQ(leerTipoCubierta("Chapa"), TipoCubierta::Chapa);
    EXPECT_EQ(leerTipoCubierta("Panel"), TipoCubierta::Panel);
    EXPECT_EQ(leerTipoCubierta("Fibrocemento"), TipoCubierta::Fibrocemento);
    for (const char* otro : {"chapa", "PANEL", "", "Fibrocemento ", "Teja"})
        EXPECT_FALSE(leerTipoCubierta(otro).has_value()) << otro;
}

// ------------------------------------------------------------ 55-degree face

// Default beam, IPE 160: the lowest purlin at (95.07, 275.25), the highest at
// (1089.38, 1695.28), 1733.53 apart.
TEST(CorreasCaraLucernario, ViguetaPorDefecto) {
    const double a = 55 * kGrado, ordenada = 80 / std::cos(a);
    const Punto superior{1089.38 + 240 * std::cos(a), 0, 0};
    struct Caso {
        std::string lucernario;
        bool media;
    };
    for (const Caso& c : {Caso{"Policarbonato Simple", true}, Caso{"Normal", false}, Caso{"", false}}) {
        const auto r =
            situarCorreasCaraLucernario(a, ordenada, superior, umbralCorreaMediaLucernario(c.lucernario));
        EXPECT_NEAR(r.inferior.x, 95.07, 0.005);
        EXPECT_NEAR(r.inferior.y, 275.25, 0.005);
        EXPECT_NEAR(r.superior.x, 1089.38, 1e-9);
        EXPECT_NEAR(r.superior.y, 1695.28, 0.01);
        EXPECT_NEAR(std::hypot(r.superior.x - r.inferior.x, r.superior.y - r.inferior.y), 1733.53, 0.01);
        ASSERT_EQ(r.media.has_value(), c.media) << c.lucernario;
        if (c.media) {
            EXPECT_NEAR(r.media->x, 592.23, 0.01);
        }
    }
    EXPECT_EQ(umbralCorreaMediaLucernario("Policarbonato Simple"), 1500);
    EXPECT_EQ(umbralCorreaMediaLucernario("Normal"), 1844.7);
}

// The middle purlin comes at a distance of exactly the threshold, not below.
TEST(CorreasCaraLucernario, UmbralInclusivo) {
    const double a = 55 * kGrado, ordenada = 80 / std::cos(a);
    const Punto superior{2000, 0, 0};
    const auto r = situarCorreasCaraLucernario(a, ordenada, superior, 0);
    const double distancia = std::hypot(r.superior.x - r.inferior.x, r.superior.y - r.inferior.y);
    EXPECT_TRUE(situarCorreasCaraLucernario(a, ordenada, superior, distancia).media.has_value());
    EXPECT_FALSE(
        situarCorreasCaraLucernario(a, ordenada, superior,
                                    std::nextafter(distancia, std::numeric_limits<double>::infinity()))
            .media.has_value());
}

// ------------------------------------------------------------ side-view lines

// Offsets, stations and dimension feet agree with the line equations.
TEST(LineasCordon, EstacionesYCotas) {
    const double semicanto = 80;
    const LineasCordon cara{55 * kGrado, 0, semicanto};
    const LineasCordon cubierta{7 * kGrado, 1652.97, semicanto};
    const LineasCordon ciego{-24.5 * kGrado, 4557.26, semicanto};
    for (const LineasCordon* l : {&cara, &cubierta, &ciego}) {
        const double a = l->angulo;
        const Punto p = l->enX(1234, 0);
        EXPECT_NEAR(l->ordenada(0), l->ordenadaEje + semicanto / std::cos(a), 1e-9);
        for (double k : {100.0, 132.0, 152.0})
            for (double s : {-340.0, 0.0, 180.0}) {
                const Punto q = l->estacion(p, k, s);
                EXPECT_NEAR(q.y, l->y(q.x, k), 1e-9) << a << " " << k << " " << s;
                EXPECT_NEAR(q.x, p.x - k * std::sin(a) + s * std::cos(a), 1e-9);
            }
        const Punto f = l->pieCota(p);
        EXPECT_NEAR(f.y, l->y(f.x, 400), 1e-9);
        // The text position puts the dimension line 200 further out.
        const Punto t = l->textoCota(f);
        EXPECT_NEAR(t.y, f.y, 1e-12);
        EXPECT_NEAR(std::abs(t.y - l->y(t.x, 0)) * std::cos(a), 600, 1e-6);
    }
    // The blind chord's stations run down the slope and outward is up and right.
    const Punto r = ciego.enX(5020, 0);
    EXPECT_NEAR(ciego.estacion(r, 100, 0).x, 5020 + 100 * std::sin(24.5 * kGrado), 1e-9);
    EXPECT_LT(ciego.estacion(r, 0, 200).y, r.y);
    // From the axis: the face sheet line's station 0 from the origin.
    const Punto o = cara.estacionDesdeEje({0, 0, 0}, 100, 0);
    EXPECT_NEAR(o.x, -(semicanto + 100) * std::sin(55 * kGrado), 1e-9);
    EXPECT_NEAR(o.y, cara.y(o.x, 100), 1e-9);
    // Where two offset lines cross lies on both.
    const Punto x = cruceLineas(cubierta, 132, ciego, 132);
    EXPECT_NEAR(x.y, cubierta.y(x.x, 132), 1e-9);
    EXPECT_NEAR(x.y, ciego.y(x.x, 132), 1e-9);
}

}  // namespace
