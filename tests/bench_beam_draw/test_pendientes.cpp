// The profile table and the slope set of the bench beam.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "bench_beam/perfiles.h"

namespace {

// kPi is 4·atan(1), which is pi. grados turns radians into degrees, so the expectations below can
// be written as 24.5, 55 and 7.
const double kPi = 4 * std::atan(1.0);
double grados(double a) { return a * 180 / kPi; }

// One expected row of the profile table: the size, the type, then the half depth, the flange
// thickness and six plate figures, checked one field at a time against the looked-up profile.
struct FilaPerfil {
    int tamano;
    const char* tipo;
    double semicanto, espesorAla, valleArriba, valleAbajo, cumbreraArriba, cumbreraAbajo, espesorValle,
        espesorCumbrera;
};
// Test names show the case, not its bytes.
void PrintTo(const FilaPerfil& c, std::ostream* os) { *os << c.tipo << " " << c.tamano; }

class TablaPerfiles : public ::testing::TestWithParam<FilaPerfil> {};

TEST_P(TablaPerfiles, FilaDeLaTabla) {
    const auto& f = GetParam();
    // The lookup result is tested as a boolean before it is dereferenced. ASSERT_TRUE ends the
    // test on a miss, so no field of an absent profile is read.
    auto p = buscarPerfilVigaBanco(f.tamano, f.tipo);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->semicanto, f.semicanto);
    EXPECT_EQ(p->espesorAla, f.espesorAla);
    EXPECT_EQ(p->placaValleArriba, f.valleArriba);
    EXPECT_EQ(p->placaValleAbajo, f.valleAbajo);
    EXPECT_EQ(p->placaCumbreraArriba, f.cumbreraArriba);
    EXPECT_EQ(p->placaCumbreraAbajo, f.cumbreraAbajo);
    EXPECT_EQ(p->espesorPlacaValle, f.espesorValle);
    EXPECT_EQ(p->espesorPlacaCumbrera, f.espesorCumbrera);
    // The corner plate figures are 10 in every row, so they are checked as constants and are not
    // kept in FilaPerfil.
    EXPECT_EQ(p->placaEsquinaArriba, 10);
    EXPECT_EQ(p->placaEsquinaAbajo, 10);
    EXPECT_EQ(p->espesorPlacaEsquina, 10);
}

// Each IPE/IPN pair of the same size shares every plate figure and differs only in flange
// thickness. For 160 that is 7.4 against 9.5.
INSTANTIATE_TEST_SUITE_P(
    Perfiles, TablaPerfiles,
    ::testing::Values(FilaPerfil{140, "IPE", 70, 6.9, 106.68315, 123.31695, 101.5, 128.5, 10, 10},
                      FilaPerfil{140, "IPN", 70, 8.6, 106.68315, 123.31695, 101.5, 128.5, 10, 10},
                      FilaPerfil{160, "IPE", 80, 7.4, 122.5246, 147.4754, 122.5, 147.5, 15, 15},
                      FilaPerfil{160, "IPN", 80, 9.5, 122.5246, 147.4754, 122.5, 147.5, 15, 15},
                      FilaPerfil{180, "IPE", 90, 8, 132.5246, 157.4754, 117, 173, 15, 15},
                      FilaPerfil{180, "IPN", 90, 10.4, 132.5246, 157.4754, 117, 173, 15, 15},
                      FilaPerfil{200, "IPE", 100, 8.5, 162.5, 157.5, 167, 173, 15, 15},
                      // Any type other than "IPE" reads the IPN column.
                      FilaPerfil{200, "HEB", 100, 11.3, 162.5, 157.5, 167, 173, 15, 15}));

// The size is passed as a double. 160.5 misses, so sizes are matched exactly and never rounded to
// the nearest row. 120, 150 and 220 lie between or outside the table's sizes.
TEST(TablaPerfiles, OtrosTamanosNoEstan) {
    for (double t : {0.0, 120.0, 150.0, 160.5, 220.0}) EXPECT_FALSE(buscarPerfilVigaBanco(t, "IPE")) << t;
}

struct Juego {
    PendientesVigaBanco p;
    double inicial = 0;
    double L, W3, W4;
    // The profile must be set before the calculation, because the flange-face ordinates use its
    // half depth and flange thickness. L, W3 and W4 are members passed to the call, and the
    // plan-turn test shows the call rewrites them. inicial receives the blind-axis angle, 24.5
    // degrees for the default beam.
    Juego(double l, double w3, double w4, double giro, int tamano = 160) : L(l), W3(w3), W4(w4) {
        p.perfil = *buscarPerfilVigaBanco(tamano, "IPE");
        calcularPendientesVigaBanco(p, inicial, L, W3, W4, giro);
    }
};

TEST(PendientesVigaBanco, VigaPorDefecto) {
    Juego j(10000, 5000, 5000, 0);
    const auto& p = j.p;
    // The ridge height is 5000·tan 24.5 ≈ 5000·0.45573 ≈ 2278.63.
    EXPECT_NEAR(p.alturaCumbrera, 2278.63, 0.01);
    EXPECT_NEAR(grados(p.anguloCiego), 24.5, 1e-9);
    EXPECT_NEAR(grados(j.inicial), 24.5, 1e-12);
    EXPECT_NEAR(grados(p.anguloLucernario), 55, 1e-12);
    EXPECT_NEAR(grados(p.anguloCubiertaLucernario), 7, 1e-12);
    EXPECT_NEAR(p.xEsquinaLucernario, 1275.28, 0.01);
    EXPECT_NEAR(p.yEsquinaLucernario, 1821.29, 0.01);
    EXPECT_DOUBLE_EQ(p.xFinModulo, 10000);
    // The blind axis falls from the ridge towards the module end, so its slope is negative. The
    // ordinate −tanCiego·10000 makes y = 0 at x = 10000.
    EXPECT_LT(p.tanCiego, 0);
    EXPECT_NEAR(p.ordenadaCiego, -p.tanCiego * 10000, 1e-9);
    // The 7-degree axis passes through the ridge; the blind one through the module end.
    EXPECT_NEAR(p.tanCubiertaLucernario * 5000 + p.ordenadaCubiertaLucernario, p.alturaCumbrera, 1e-9);
    EXPECT_NEAR(p.tanCiego * 5000 + p.ordenadaCiego, p.alturaCumbrera, 1e-9);
    // Flange faces: s / cos a either side of each axis, s − t for the inner ones.
    const double c55 = std::cos(p.anguloLucernario), c7 = std::cos(p.anguloCubiertaLucernario),
                 cb = std::cos(p.anguloCiego);
    // For the IPE 160 the half depth s is 80 and the flange thickness t is 7.4, so s − t = 72.6. A
    // face parallel to an axis at a perpendicular distance d cuts the vertical d / cos a away from
    // it.
    EXPECT_NEAR(p.ordenadaLucernarioAlaSuperior, 80 / c55, 1e-9);
    EXPECT_NEAR(p.ordenadaLucernarioAlaInferiorInterior, -72.6 / c55, 1e-9);
    EXPECT_NEAR(p.ordenadaCubiertaAlaSuperiorInterior - p.ordenadaCubiertaLucernario, 72.6 / c7, 1e-9);
    EXPECT_NEAR(p.ordenadaCubiertaAlaInferior - p.ordenadaCubiertaLucernario, -80 / c7, 1e-9);
    EXPECT_NEAR(p.ordenadaCiegoAlaSuperior - p.ordenadaCiego, 80 / cb, 1e-9);
    EXPECT_NEAR(p.ordenadaCiegoAlaInferiorInterior - p.ordenadaCiego, -72.6 / cb, 1e-9);
    // With equal halves the standard values coincide with the current ones.
    EXPECT_NEAR(p.tanCiegoEstandar, p.tanCiego, 1e-12);
    EXPECT_NEAR(p.ordenadaCiegoEstandarAlaSuperior, p.ordenadaCiegoAlaSuperior, 1e-9);
    EXPECT_NEAR(p.ordenadaLucernarioEstandarAlaInferior, p.ordenadaLucernarioAlaInferior, 1e-12);
    EXPECT_DOUBLE_EQ(p.longitudEstandar, 10000);
}

// A 30-degree turn in plan divides every horizontal length by cos 30 ≈ 0.866, so 5000 becomes
// about 5773.5. The heights stay the same, so each slope flattens and the skylight angle drops
// below 55 degrees.
TEST(PendientesVigaBanco, GiroEnPlantaEstiraLoHorizontal) {
    Juego recto(10000, 5000, 5000, 0);
    Juego girado(10000, 5000, 5000, 30);
    const double k = std::cos(kPi / 6);
    EXPECT_NEAR(girado.W3, 5000 / k, 1e-9);
    EXPECT_NEAR(girado.W4, 5000 / k, 1e-9);
    EXPECT_NEAR(girado.L, 10000 / k, 1e-9);
    EXPECT_NEAR(girado.p.alturaCumbrera, recto.p.alturaCumbrera, 1e-9);
    EXPECT_NEAR(girado.p.xEsquinaLucernario, recto.p.xEsquinaLucernario / k, 1e-9);
    EXPECT_NEAR(girado.p.yEsquinaLucernario, recto.p.yEsquinaLucernario, 1e-9);
    EXPECT_NEAR(girado.p.xFinModulo, 10000 / k, 1e-9);
    EXPECT_NEAR(girado.p.tanLucernario, recto.p.yEsquinaLucernario / (recto.p.xEsquinaLucernario / k), 1e-12);
    EXPECT_LT(grados(girado.p.anguloLucernario), 55);
    EXPECT_NEAR(std::tan(girado.p.anguloCiego), recto.p.alturaCumbrera / (5000 / k), 1e-12);
    // The standard neighbour is not turned.
    EXPECT_NEAR(girado.p.tanLucernarioEstandar, std::tan(55 * kPi / 180), 1e-12);
    EXPECT_NEAR(girado.p.tanCiegoEstandar, std::tan(kPi - 24.5 * kPi / 180), 1e-12);
    EXPECT_DOUBLE_EQ(girado.p.longitudEstandar, 10000);
    EXPECT_NEAR(girado.p.ordenadaLucernarioEstandarAlaSuperior, recto.p.ordenadaLucernarioAlaSuperior, 1e-12);
}

TEST(PendientesVigaBanco, MitadesDesigualesConservanLaCumbrera) {
    // The ridge height comes from half of L (5000·tan 24.5), not from W3. xFinModulo is 4000 +
    // 6500 = 10500. The blind axis runs from the ridge at x = 4000 down to y = 0 at x = 10500.
    Juego j(10000, 4000, 6500, 0);
    EXPECT_NEAR(j.p.alturaCumbrera, 5000 * std::tan(24.5 * kPi / 180), 1e-9);
    EXPECT_NEAR(std::tan(j.p.anguloCiego), j.p.alturaCumbrera / 6500, 1e-12);
    EXPECT_DOUBLE_EQ(j.p.xFinModulo, 10500);
    EXPECT_NEAR(j.p.tanCiego * 10500 + j.p.ordenadaCiego, 0, 1e-9);
    EXPECT_NEAR(j.p.tanCiego * 4000 + j.p.ordenadaCiego, j.p.alturaCumbrera, 1e-9);
}

// A blind half of 0 keeps 24.5 degrees from the ridge instead of dividing by zero.
TEST(PendientesVigaBanco, SemimoduloCiegoNulo) {
    Juego j(10000, 5000, 0, 0);
    EXPECT_TRUE(std::isfinite(j.p.ordenadaCiego));
    EXPECT_NEAR(grados(j.p.anguloCiego), 24.5, 1e-9);
    EXPECT_DOUBLE_EQ(j.p.xFinModulo, 5000);
    EXPECT_NEAR(j.p.tanCiego * 5000 + j.p.ordenadaCiego, j.p.alturaCumbrera, 1e-9);
    EXPECT_NEAR(j.p.ordenadaCiegoAlaSuperior - j.p.ordenadaCiego, 80 / std::cos(j.p.anguloCiego), 1e-9);
}

// escribirPendientesPinon sets the ridge, the blind angle and the 7-degree axis through the ridge
// at x = 5000. The preset xEsquinaLucernario shows it writes nothing to the skylight corner.
TEST(PendientesVigaBanco, LoQueEscribeElPinon) {
    PendientesVigaBanco p;
    p.xEsquinaLucernario = 123;  // left alone
    escribirPendientesPinon(p, 10000);
    EXPECT_NEAR(p.alturaCumbrera, 2278.63, 0.01);
    EXPECT_NEAR(grados(p.anguloCiego), 24.5, 1e-12);
    EXPECT_NEAR(p.ordenadaCubiertaLucernario, p.alturaCumbrera - 5000 * std::tan(7 * kPi / 180), 1e-9);
    EXPECT_EQ(p.xEsquinaLucernario, 123);
}

}  // namespace
