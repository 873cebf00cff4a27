// The bench beam's small drawing routines, stand-alone and collected.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "bench_beam/primitivas.h"
#include "lienzo_banco.h"

using namespace lienzo_banco;

namespace {

// kPi is pi, worked out as 4·atan(1). Pi is the turn-over angle here.
const double kPi = 4 * std::atan(1.0);

// One purlin case: its plane angle, its turn-over angle, and the expected vertices of its section
// polyline and of its cleat polyline.
struct CasoCorrea {
    const char* nombre;
    double angulo, volteo;
    std::vector<acad::Point> seccion, casquillo;
};
// Test names show the case, not its bytes.
void PrintTo(const CasoCorrea& c, std::ostream* os) { *os << c.nombre; }

// Rotates copies of the points anticlockwise by a radians about c and sets z to 0. The vector is
// taken by value, so the caller's points are left as they were.
std::vector<acad::Point> girar(std::vector<acad::Point> v, acad::Point c, double a) {
    for (auto& p : v) {
        const double dx = p.x - c.x, dy = p.y - c.y;
        p = {c.x + dx * std::cos(a) - dy * std::sin(a), c.y + dx * std::sin(a) + dy * std::cos(a), 0};
    }
    return v;
}
// Mirrors copies of the points across the vertical line x = x0. For x0 = 1000, the point (1050,
// 2000) goes to (950, 2000).
std::vector<acad::Point> reflejar(std::vector<acad::Point> v, double x0) {
    for (auto& p : v) p.x = 2 * x0 - p.x;
    return v;
}

// The upright section and cleat of a purlin inserted at (1000, 2000). The cleat's first and last
// vertices coincide.
const std::vector<acad::Point> kSeccion{{956, 2082},  {956, 2100},  {1000, 2100}, {1000, 2000},
                                        {1050, 2000}, {1050, 2018}, {1050, 2000}};
const std::vector<acad::Point> kCasquillo{{950, 2000},  {950, 2004},  {996, 2004}, {996, 2085},
                                          {1000, 2085}, {1000, 2000}, {950, 2000}};

class Correa : public ::testing::TestWithParam<CasoCorrea> {};

TEST_P(Correa, SeccionYCasquillo) {
    const auto& c = GetParam();
    Lienzo l;
    auto ctx = contextoVigaBanco(l.estado);
    l.doc->ActiveLayer(l.doc->Layers().Item("correas"));
    // The section polyline is drawn first, with colour 2 on the current layer. The cleat follows
    // with colour 1 on layer "0". The loop below relies on that order.
    dibujarCorrea(ctx, {1000, 2000, 0}, c.angulo, c.volteo);
    auto polis = l.de<acad::Polyline>();
    ASSERT_EQ(polis.size(), 2u);
    EXPECT_EQ(polis[0]->Color(), 2);
    EXPECT_EQ(polis[0]->Layer(), "correas");
    EXPECT_EQ(polis[1]->Color(), 1);
    EXPECT_EQ(polis[1]->Layer(), "0");
    for (int k = 0; k < 2; ++k) {
        const auto real = vertices(*polis[k]);
        const auto& esperado = k == 0 ? c.seccion : c.casquillo;
        ASSERT_EQ(real.size(), esperado.size());
        for (size_t i = 0; i < real.size(); ++i)
            EXPECT_PRED_FORMAT3(puntoCerca, real[i], esperado[i], 1e-9)
                << c.nombre << " polyline " << k << " vertex " << i;
    }
    EXPECT_TRUE(l.mensajes.empty());
}

// Each turned case is derived from the upright one: mirror about x = 1000 first, then rotate about
// the insertion point. A mirror and a rotation do not commute, so this order matters.
INSTANTIATE_TEST_SUITE_P(
    Primitivas, Correa,
    ::testing::Values(CasoCorrea{"recta", 0, 0, kSeccion, kCasquillo},
                      // Turned over: upper flange towards +x, cleat on the +x side of the web.
                      CasoCorrea{"volteada", 0, kPi, reflejar(kSeccion, 1000), reflejar(kCasquillo, 1000)},
                      CasoCorrea{"girada", 0.3, 0, girar(kSeccion, {1000, 2000}, 0.3),
                                 girar(kCasquillo, {1000, 2000}, 0.3)},
                      CasoCorrea{"volteada y girada", -0.4, kPi,
                                 girar(reflejar(kSeccion, 1000), {1000, 2000}, -0.4),
                                 girar(reflejar(kCasquillo, 1000), {1000, 2000}, -0.4)}),
    [](const auto& i) {
        std::string s = i.param.nombre;
        for (auto& ch : s)
            if (ch == ' ') ch = '_';
        return s;
    });

TEST(Correa, VolteoNiegaLosBulges) {
    // Turning over about an in-plane axis is a mirror in the plane: the normal stays.
    Lienzo l;
    auto ctx = contextoVigaBanco(l.estado);
    dibujarCorrea(ctx, {0, 0, 0}, 0, kPi);
    for (const auto& p : l.de<acad::Polyline>()) {
        for (int i = 0; i < p->NumberOfVertices(); ++i) EXPECT_DOUBLE_EQ(p->GetBulge(i), 0);
        EXPECT_NEAR(p->Coordinate(0).z, 0, 1e-12);
    }
}

// With no document, dibujarCorrea does not throw. It reports one runtime-error message through the
// context.
TEST(Correa, UnFalloSeAvisaYNoSale) {
    Lienzo l;
    l.estado.comun.acadDoc.reset();  // no drawing to add to
    auto ctx = contextoVigaBanco(l.estado);
    EXPECT_NO_THROW(dibujarCorrea(ctx, {0, 0, 0}, 0, 0));
    EXPECT_EQ(l.mensajes, std::vector<std::string>{"Error en tiempo de ejecucion"});
}

TEST(Montante, PosteEtiquetaYAsiento) {
    Lienzo l;
    // pi is set by hand because dibujarMontante reads it from the shared slope state to turn the
    // label upright, by pi/2.
    l.estado.banco.pendientes.pi = kPi;
    auto ctx = contextoVigaBanco(l.estado);
    const double h = 35;
    dibujarMontante(ctx, {2000, 500, 0}, 0, 1530.4, h);
    auto polis = l.de<acad::Polyline>();
    ASSERT_EQ(polis.size(), 2u);
    // The post is 30 wide (1985 to 2015) and runs from 530 up to 1530.4. The seat fills 500 to
    // 530, with width 2 on its first three segments.
    const std::vector<acad::Point> poste{{2015, 530}, {2015, 1530.4}, {1985, 1530.4}, {1985, 530}};
    const std::vector<acad::Point> asiento{{1985, 500}, {1985, 530}, {2015, 530}, {2015, 500}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_PRED_FORMAT3(puntoCerca, vertices(*polis[0])[i], poste[i], 1e-9);
        EXPECT_PRED_FORMAT3(puntoCerca, vertices(*polis[1])[i], asiento[i], 1e-9);
    }
    EXPECT_EQ(polis[0]->Layer(), "0");
    EXPECT_EQ(polis[1]->Layer(), "correas");
    for (int i = 0; i < 3; ++i) {
        double a = 0, b = 0;
        polis[1]->GetWidth(i, a, b);
        EXPECT_EQ(a, 2);
        EXPECT_EQ(b, 2);
    }
    auto textos = l.de<acad::Text>();
    ASSERT_EQ(textos.size(), 1u);
    // The label is the post length: 1530.4 − 530 = 1000.4, which prints as "1000 mm.".
    EXPECT_EQ(textos[0]->TextString(), "1000 mm.");
    EXPECT_EQ(textos[0]->Height(), h);
    EXPECT_EQ(textos[0]->Color(), 4);
    EXPECT_EQ(textos[0]->Alignment(), acad::acAlignmentBottomLeft);
    EXPECT_PRED_FORMAT3(puntoCerca, textos[0]->TextAlignmentPoint(), (acad::Point{1965 - h, 680, 0}), 1e-9);
    EXPECT_NEAR(textos[0]->Rotation(), kPi / 2, 1e-12);
}

// The lengths are c − 530: 1000.5 and 1001.5. Both halves round to the even neighbour.
TEST(Montante, EtiquetaRedondeaAlPar) {
    // 1000.5 → "1000", 1001.5 → "1002".
    for (auto [c, texto] : {std::pair{1530.5, "1000 mm."}, std::pair{1531.5, "1002 mm."}}) {
        Lienzo l;
        auto ctx = contextoVigaBanco(l.estado);
        dibujarMontante(ctx, {0, 500, 0}, 0, c, 35);
        ASSERT_EQ(l.de<acad::Text>().size(), 1u);
        EXPECT_EQ(l.de<acad::Text>()[0]->TextString(), texto);
    }
}

// In the module context there is no label and the seat goes on "0". Both polylines reach the
// collector in drawing order.
TEST(Montante, EnElModuloSinEtiquetaNiCapaYRecogido) {
    Lienzo l;
    ColectorEntidades colector;
    auto ctx = contextoModuloVigaBanco(l.estado, colector);
    dibujarMontante(ctx, {2000, 500, 0}, 0, 1530.4, 35);
    EXPECT_TRUE(l.de<acad::Text>().empty());
    auto polis = l.de<acad::Polyline>();
    ASSERT_EQ(polis.size(), 2u);
    EXPECT_EQ(polis[1]->Layer(), "0");
    ASSERT_EQ(colector.entidades().size(), 2u);
    EXPECT_EQ(colector.entidades()[0], polis[0]);
    EXPECT_EQ(colector.entidades()[1], polis[1]);
}

// The collector is shared by both passes. The plain context collects nothing, so the count is 0
// and then 2.
TEST(UnirExtremos, UneInicioConInicioYFinConFin) {
    Lienzo l;
    ColectorEntidades colector;
    for (bool modulo : {false, true}) {
        auto ctx = modulo ? contextoModuloVigaBanco(l.estado, colector) : contextoVigaBanco(l.estado);
        const size_t antes = l.ms().Count();
        auto a = l.ms().AddLine({0, 0, 0}, {100, 0, 0});
        auto b = l.ms().AddLine({100, 50, 0}, {0, 50, 0});  // opposite direction: the joins cross
        // b runs the other way from a, so joining start with start and end with end gives
        // (0,0)–(100,50) and (100,0)–(0,50). These two lines cross.
        unirExtremosLineas(ctx, a, b);
        auto lineas = l.de<acad::Line>("", antes + 2);
        ASSERT_EQ(lineas.size(), 2u);
        EXPECT_PRED_FORMAT3(puntoCerca, lineas[0]->StartPoint(), (acad::Point{0, 0, 0}), 1e-12);
        EXPECT_PRED_FORMAT3(puntoCerca, lineas[0]->EndPoint(), (acad::Point{100, 50, 0}), 1e-12);
        EXPECT_PRED_FORMAT3(puntoCerca, lineas[1]->StartPoint(), (acad::Point{100, 0, 0}), 1e-12);
        EXPECT_PRED_FORMAT3(puntoCerca, lineas[1]->EndPoint(), (acad::Point{0, 50, 0}), 1e-12);
        EXPECT_EQ(colector.entidades().size(), modulo ? 2u : 0u);
    }
}

}  // namespace
