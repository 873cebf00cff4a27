// The two half-modules, the ridge end plate and the false ceilings, drawn
// through the entry as the dialog would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "bench_beam/entrada.h"
#include "bench_beam/perfiles.h"
#include "bench_beam/primitivas.h"
#include "bench_beam/semimodulos.h"
#include "lienzo_banco.h"

using namespace lienzo_banco;

namespace {

bool hayLinea(Lienzo& l, acad::Point a, acad::Point b, double tol) {
    for (const auto& e : l.de<acad::Line>())
        if ((mismoPunto(e->StartPoint(), a, tol) && mismoPunto(e->EndPoint(), b, tol))) return true;
    return false;
}

// Dimensions on "cotas" whose two measured points are A and B.
int cotasEntre(Lienzo& l, acad::Point a, acad::Point b) {
    int n = 0;
    for (const auto& d : l.de<acad::DimAligned>("cotas"))
        if (mismoPunto(d->ExtLine1Point(), a, 1e-6) && mismoPunto(d->ExtLine2Point(), b, 1e-6)) ++n;
    return n;
}

// Worked points of the half-modules: each row one beam of the Parts.
struct CasoPuntos {
    const char* nombre;
    std::string seleccion;
    int16_t tamano;
    double baseX, baseY;
    double cordonLucernario, cordonCubierta;  // 0: not drawn
    std::vector<double> placasCumbrera;       // x of the ridge plates' vertical lines
};
// Test names show the case, not its bytes.
void PrintTo(const CasoPuntos& c, std::ostream* os) { *os << c.nombre; }

class PuntosSemimodulo : public ::testing::TestWithParam<CasoPuntos> {};

TEST_P(PuntosSemimodulo, PuntosYPlacas) {
    const auto& c = GetParam();
    Lienzo l;
    Viga v;
    v.seleccion = c.seleccion;
    v.tamano = c.tamano;
    dibujar(l, v);
    const auto& q = l.estado.banco.puntos;
    if (!std::isnan(c.baseX)) {
        EXPECT_NEAR(q.puntoBase.x, c.baseX, 0.01);
    }
    EXPECT_NEAR(q.puntoBase.y, c.baseY, 0.01);
    if (c.cordonLucernario > 0) {
        EXPECT_NEAR(q.longitudCordonLucernario, c.cordonLucernario, 0.01);
        EXPECT_NEAR(q.longitudCordonCubierta, c.cordonCubierta, 0.01);
    }
    // The ridge plates: vertical lines, each at one of the expected x.
    const auto& p = l.estado.banco.pendientes;
    for (double x : c.placasCumbrera) {
        const double y7 = p.tanCubiertaLucernario * c.placasCumbrera[0] + p.ordenadaCubiertaLucernario;
        const auto& f = p.perfil;
        EXPECT_TRUE(hayLinea(l, {x, y7 + f.placaCumbreraArriba, 0}, {x, y7 - f.placaCumbreraAbajo, 0}, 1e-6))
            << c.nombre << " x " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    VigaBanco, PuntosSemimodulo,
    ::testing::Values(
        CasoPuntos{
            "lucernario_160", "Izquierdo", 160, 21.04, -134.19, 2167.49, 3772.51, {4980, 4995, 5005, 5020}},
        CasoPuntos{"lucernario_140", "Izquierdo", 140, NAN, -113.58, 0, 0, {4985, 4995, 5005, 5015}},
        CasoPuntos{"ambos_160", "Ambos", 160, 10021.04, -134.19, 2167.49, 3772.51, {4980, 4995, 5005, 5020}},
        CasoPuntos{"ciego_160", "Derecho", 160, 10021.04, -134.19, 0, 0, {4980, 4995, 5005, 5020}}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST(SemimoduloLucernario, EsquinasYExtremosDeLaVigaPorDefecto) {
    Lienzo l;
    dibujar(l, {});
    const auto& p = l.estado.banco.pendientes;
    const auto& q = l.estado.banco.puntos;
    EXPECT_NEAR(q.pendienteUnionValle, -3.66796, 1e-5);
    EXPECT_NEAR(std::atan(q.pendienteUnionValle) * 180 / p.pi + 180, 105.25, 0.01);
    // The corner plate: its faces stand 5 either side of the line through both outer-face corners.
    const double xe = (p.ordenadaCubiertaAlaSuperior - p.ordenadaLucernarioAlaSuperior) /
                      (p.tanLucernario - p.tanCubiertaLucernario);
    EXPECT_NEAR(xe, 1230.18, 0.01);
    EXPECT_NEAR(p.tanCubiertaLucernario * xe + p.ordenadaCubiertaAlaSuperior, 1896.36, 0.01);
    EXPECT_NEAR(calcularDistancia(q.extremoSuperiorLucernario(), q.extremoInferiorCubierta()), 10, 0.5);
    // Every chord point lies on its own face line.
    EXPECT_NEAR(q.extremoSuperiorLucernario().y,
                p.tanLucernario * q.extremoSuperiorLucernario().x + p.ordenadaLucernarioAlaSuperior, 1e-9);
    EXPECT_NEAR(q.superiorCubierta.alaInferiorInterior.y,
                p.tanCubiertaLucernario * 4980 + p.ordenadaCubiertaAlaInferiorInterior, 1e-9);
    EXPECT_DOUBLE_EQ(q.extremoSuperiorCubierta().x, 4980);
}

TEST(SemimoduloCiego, ChapaDeValleYCordonDeLaVigaPorDefecto) {
    Lienzo l;
    dibujar(l, {});
    const auto& q = l.estado.banco.puntos;
    // The plate's face on the joint line, and its other face 15 towards the ridge.
    EXPECT_TRUE(hayLinea(l, {9964.49, 130.25, 0}, {10035.51, -130.25, 0}, 0.01));
    EXPECT_NEAR(q.pendienteUnionValle * (10000 - 10000), 0, 1e-9);
    EXPECT_PRED_FORMAT3(puntoCerca, ap(q.extremoSuperiorCiego()), (acad::Point{5020, 2357.43, 0}), 0.01);
    EXPECT_PRED_FORMAT3(puntoCerca, ap(q.extremoInferiorCiego()), (acad::Point{9954.88, 108.48, 0}), 0.01);
    EXPECT_TRUE(hayLinea(l, {5020, 2357.43, 0}, {9954.88, 108.48, 0}, 0.01));
    EXPECT_NEAR(q.longitudCordonCiego, 5423.17, 0.01);
}

TEST(SemimoduloCiego, MitadesDesigualesMuevenLaUnionAlFinal) {
    Lienzo l;
    Viga v;
    v.W3 = "4500";
    v.W4 = "6500";
    dibujar(l, v);
    const auto& p = l.estado.banco.pendientes;
    const auto& q = l.estado.banco.puntos;
    EXPECT_NEAR(q.pendienteUnionValle, -3.66796, 1e-5);
    // The plate keeps the standard geometry moved by 1000 along x.
    EXPECT_NEAR(q.puntoBase.x, 11021.04, 0.01);
    EXPECT_NEAR(q.puntoBase.y, -134.19, 0.01);
    EXPECT_NEAR(std::tan(p.anguloCiego), p.alturaCumbrera / 6500, 1e-12);
    // The −500 overall dimension spans exactly the blind half.
    EXPECT_EQ(cotasEntre(l, {4500, -500, 0}, {11000, -500, 0}), 1);
}

// Labels: the profile name along each chord, and the depth of the bearing beam.
TEST(VigaBanco, RotulosDeLaVigaPorDefecto) {
    Lienzo l;
    dibujar(l, {});
    const auto& p = l.estado.banco.pendientes;
    std::vector<std::shared_ptr<acad::Text>> nombres, canto;
    for (const auto& t : l.de<acad::Text>()) {
        if (t->TextString() == "IPE 160") nombres.push_back(t);
        if (t->TextString().rfind("Canto", 0) == 0) canto.push_back(t);
    }
    ASSERT_EQ(nombres.size(), 3u);
    for (const auto& t : nombres) {
        EXPECT_EQ(t->Alignment(), acad::acAlignmentTopLeft);
        EXPECT_EQ(t->Color(), 4);
        EXPECT_EQ(t->Height(), 35);
    }
    EXPECT_NEAR(nombres[0]->Rotation(), p.anguloLucernario, 1e-12);
    EXPECT_NEAR(nombres[1]->Rotation(), p.anguloCubiertaLucernario, 1e-12);
    EXPECT_NEAR(nombres[2]->Rotation(), 2 * p.pi - p.anguloCiego, 1e-12);  // the host keeps 0 to 2·pi
    // A quarter up the 55-degree chord, half a text height above its axis.
    const double x1 = 2167.4889 / 4 * std::cos(p.anguloLucernario);
    EXPECT_NEAR(nombres[0]->TextAlignmentPoint().x, x1, 0.01);
    EXPECT_NEAR(nombres[0]->TextAlignmentPoint().y,
                p.tanLucernario * x1 + 17.5 / std::cos(p.anguloLucernario), 0.01);
    ASSERT_EQ(canto.size(), 1u);
    EXPECT_EQ(canto[0]->TextString(), "Canto de la viga portante: 2263 mm.");
    EXPECT_PRED_FORMAT3(puntoCerca, canto[0]->TextAlignmentPoint(), (acad::Point{-500, -134.1918 - 210, 0}),
                        0.01);
}

// The three ways to draw: what each adds beyond the chords.
struct CasoSeleccion {
    std::string seleccion;
    bool lucernario, ciego, longitudTotal;
    double xCanto;
};
// Test names show the case, not its bytes.
void PrintTo(const CasoSeleccion& c, std::ostream* os) { *os << "\"" << c.seleccion << "\""; }

class Seleccion : public ::testing::TestWithParam<CasoSeleccion> {};

TEST_P(Seleccion, DibujaLoQueCorresponde) {
    const auto& c = GetParam();
    Lienzo l;
    Viga v;
    v.seleccion = c.seleccion;
    dibujar(l, v);
    auto textos = l.de<acad::Text>();
    auto nombres = std::count_if(textos.begin(), textos.end(),
                                 [](const auto& t) { return t->TextString() == "IPE 160"; });
    EXPECT_EQ(nombres, (c.lucernario ? 2 : 0) + (c.ciego ? 1 : 0));
    // Skylight: its run to K at −400; blind: its −500 overall dimension.
    const double xK = l.estado.banco.pendientes.xEsquinaLucernario;
    EXPECT_EQ(cotasEntre(l, {0, -400, 0}, {xK, -400, 0}), c.lucernario ? 1 : 0);
    EXPECT_EQ(cotasEntre(l, {5000, -500, 0}, {10000, -500, 0}), c.ciego ? 1 : 0);
    EXPECT_EQ(cotasEntre(l, {0, -605, 0}, {10000, -605, 0}), c.longitudTotal ? 1 : 0);
    // The ridge plates: drawn by the skylight half, or alone for the blind half.
    const auto& p = l.estado.banco.pendientes;
    const double y7 = p.tanCubiertaLucernario * 4980 + p.ordenadaCubiertaLucernario;
    EXPECT_TRUE(hayLinea(l, {5020, y7 + 122.5, 0}, {5020, y7 - 147.5, 0}, 1e-6));
    // Vertical dimensions of the skylight half alone, beside its ridge.
    EXPECT_EQ(cotasEntre(l, {5500, p.alturaCumbrera, 0}, {5500, 0, 0}), c.seleccion == "Izquierdo" ? 1 : 0);
    auto canto = std::find_if(textos.begin(), textos.end(),
                              [](const auto& t) { return t->TextString().rfind("Canto", 0) == 0; });
    ASSERT_NE(canto, textos.end());
    EXPECT_NEAR((*canto)->TextAlignmentPoint().x, c.xCanto, 1e-9);
    EXPECT_EQ(l.app->zoomAllRequests, 1);
}

INSTANTIATE_TEST_SUITE_P(VigaBanco, Seleccion,
                         ::testing::Values(CasoSeleccion{"Ambos", true, true, true, -500},
                                           CasoSeleccion{"Izquierdo", true, false, false, -500},
                                           CasoSeleccion{"Derecho", false, true, false, 4500}),
                         [](const auto& i) { return i.param.seleccion; });

}  // namespace

namespace {

// The ridge end plate alone: four vertical lines and the top and bottom edges.
struct CasoPlaca {
    int16_t tamano;
    std::vector<double> xs;
};
// Test names show the case, not its bytes.
void PrintTo(const CasoPlaca& c, std::ostream* os) { *os << "perfil " << c.tamano; }

class PlacaCumbrera : public ::testing::TestWithParam<CasoPlaca> {};

TEST_P(PlacaCumbrera, SeisLineas) {
    const auto& c = GetParam();
    Lienzo l;
    auto& p = l.estado.banco.pendientes;
    p.perfil = *buscarPerfilVigaBanco(c.tamano, "IPE");
    double inicial = 0, L = 10000, W3 = 5000, W4 = 5000;
    calcularPendientesVigaBanco(p, inicial, L, W3, W4, 0);
    dibujarPlacaCumbrera(contextoVigaBanco(l.estado), 5000);
    auto lineas = l.de<acad::Line>();
    ASSERT_EQ(lineas.size(), 6u);
    const double y7 = p.tanCubiertaLucernario * c.xs[0] + p.ordenadaCubiertaLucernario;
    const double arriba = y7 + p.perfil.placaCumbreraArriba, abajo = y7 - p.perfil.placaCumbreraAbajo;
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_PRED_FORMAT3(puntoCerca, lineas[i]->StartPoint(), (acad::Point{c.xs[i], arriba, 0}), 1e-9);
        EXPECT_PRED_FORMAT3(puntoCerca, lineas[i]->EndPoint(), (acad::Point{c.xs[i], abajo, 0}), 1e-9);
    }
    EXPECT_PRED_FORMAT3(puntoCerca, lineas[4]->StartPoint(), (acad::Point{c.xs[0], arriba, 0}), 1e-9);
    EXPECT_PRED_FORMAT3(puntoCerca, lineas[4]->EndPoint(), (acad::Point{c.xs[3], arriba, 0}), 1e-9);
    EXPECT_PRED_FORMAT3(puntoCerca, lineas[5]->StartPoint(), (acad::Point{c.xs[0], abajo, 0}), 1e-9);
    EXPECT_PRED_FORMAT3(puntoCerca, lineas[5]->EndPoint(), (acad::Point{c.xs[3], abajo, 0}), 1e-9);
    for (const auto& e : lineas) EXPECT_EQ(e->Layer(), "0");
}

INSTANTIATE_TEST_SUITE_P(VigaBanco, PlacaCumbrera,
                         ::testing::Values(CasoPlaca{160, {4980, 4995, 5005, 5020}},
                                           CasoPlaca{140, {4985, 4995, 5005, 5015}},
                                           CasoPlaca{200, {4980, 4995, 5005, 5020}}));

}  // namespace
