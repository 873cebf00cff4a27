// The irregular plan's stages over the whole outline: joint lines and
// purlins cut by the outline, edge dimensions on the outer side, vertex and
// perimeter columns; and the entry that runs them between the elevation and
// the naves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "kit/errores.h"
#include "lienzo_irregular_quersal.h"
#include "quersal/comun/correas.h"
#include "quersal/irregular/contorno.h"
#include "quersal/irregular/entrada.h"
#include "quersal/regular/modulos.h"

using namespace lienzo_irregular;

namespace {

const std::vector<V> kRectangulo{{0, 0}, {20000, 0}, {20000, 30000}, {0, 30000}};
// A U open upwards: the notch from x 6000 to 14000 reaches down to y 10000.
const std::vector<V> kU{{0, 0},         {20000, 0},    {20000, 30000}, {14000, 30000},
                        {14000, 10000}, {6000, 10000}, {6000, 30000},  {0, 30000}};
const std::vector<V> kL{{0, 0}, {20000, 0}, {20000, 12000}, {8000, 12000}, {8000, 30000}, {0, 30000}};
// Top edge inclined from (20000, 10000) down... up to (0, 20000).
const std::vector<V> kInclinado{{0, 0}, {20000, 0}, {20000, 10000}, {0, 20000}};

// Pieces of the vertical line x = X among LINEAS, as (y from, y to), lowest first.
std::vector<std::pair<double, double>> piezas(const std::vector<std::shared_ptr<acad::Line>>& lineas,
                                              double x) {
    std::vector<std::pair<double, double>> v;
    for (const auto& l : lineas)
        if (cerca(l->StartPoint().x, x, 1e-6) && cerca(l->EndPoint().x, x, 1e-6))
            v.push_back({l->StartPoint().y, l->EndPoint().y});
    std::sort(v.begin(), v.end());
    return v;
}

// The pieces a vertical line at X should have inside OUTLINE (rectangle, U).
std::vector<std::pair<double, double>> esperadas(const std::vector<V>& contorno, double x) {
    if (&contorno == &kU && x > 6000 && x < 14000) return {{0, 10000}};
    return {{0, 30000}};
}

// The perimeter column at (cx, cy), 200 × t, turned by A about its centre.
std::vector<acad::Point> pilarGirado(double cx, double cy, double t, double a) {
    std::vector<acad::Point> v;
    for (auto [dx, dy] :
         std::vector<std::pair<double, double>>{{-100, t / 2}, {100, t / 2}, {100, -t / 2}, {-100, -t / 2}})
        v.push_back({cx + dx * std::cos(a) - dy * std::sin(a), cy + dx * std::sin(a) + dy * std::cos(a), 0});
    return v;
}

std::vector<acad::Point> pilarVertice(double x, double y, double t) {
    return {{x - 60, y + t / 2, 0}, {x + 60, y + t / 2, 0}, {x + 60, y - t / 2, 0}, {x - 60, y - t / 2, 0}};
}

}  // namespace

// Joints and purlins: where each line stands, mirrored for orientacion 1,
// and in how many pieces the outline cuts it.
TEST(JuntasCorreasContorno, AbscisasYPiezasPorContornoYOrientacion) {
    struct Caso {
        const std::vector<V>* contorno;
        int16_t orientacion;
        std::vector<std::pair<double, double>> filas;
        std::vector<double> juntas;
    };
    const std::vector<Caso> casos{
        {&kRectangulo, 0, {{4000, 6000}, {4000, 6000}}, {4000, 14000}},
        {&kRectangulo, 1, {{4000, 6000}, {4000, 6000}}, {6000, 16000}},
        {&kU, 0, {{5000, 5000}, {5000, 5000}}, {5000, 15000}},
        {&kU, 1, {{3000, 7000}, {3000, 7000}}, {7000, 17000}},
        // A row starting on a bearing beam: the first skylight half is 0.
        {&kRectangulo, 0, {{0, 6000}, {5000, 5000}}, {0, 11000}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "orientacion " << c.orientacion << ", joints " << c.juntas[0]);
        LienzoIrregular l(*c.contorno);
        l.modulos(c.filas);
        l.estado.quersal.orientacion = c.orientacion;
        dibujarJuntasYCorreasContorno(l.estado);
        const auto ejes = l.de<acad::Line>("ejes");
        const auto correas = l.de<acad::Line>("correas");
        size_t piezasEje = 0;
        double x = 0;
        for (size_t i = 0; i < c.filas.size(); ++i) {
            const auto [S, C] = c.filas[i];
            EXPECT_DOUBLE_EQ(l.estado.quersal.xJuntasModulo[i], c.juntas[i]);
            const auto p = piezas(ejes, c.juntas[i]);
            // A joint on the outline's far edge is a line along the edge: one piece.
            if (c.juntas[i] > 0 && c.juntas[i] < 20000) {
                EXPECT_EQ(p, esperadas(*c.contorno, c.juntas[i]));
            }
            piezasEje += p.size();
            for (double u :
                 posicionesCorreasModulo(l.estado.quersal.modulosVigaBanco[i + 1], S, C, l.estado.comun.pi)) {
                const double X = c.orientacion == 0 ? x + u : x + S + C - u;
                EXPECT_EQ(piezas(correas, X), esperadas(*c.contorno, X)) << "purlin at " << X;
            }
            x += S + C;
        }
        for (const auto& e : ejes) {
            EXPECT_EQ(e->Color(), 3);
            EXPECT_EQ(e->Linetype(), "Continuous");
        }
        for (const auto& e : correas) EXPECT_EQ(e->Color(), 256);
        EXPECT_EQ(ejes.size(), piezasEje);
        EXPECT_EQ(l.de<acad::Line>().size(), ejes.size() + correas.size()) << "no construction line is left";
    }
}

// A half of 0 has no purlins; a joint beyond the outline stores its X and draws nothing.
TEST(JuntasCorreasContorno, MitadNulaYJuntaFueraDelContorno) {
    LienzoIrregular l(kRectangulo);
    l.modulos({{8000, 0}, {30000, 0}});
    dibujarJuntasYCorreasContorno(l.estado);
    const auto& q = l.estado.quersal;
    // The blind roof's first, last and intermediate purlins are left out.
    const auto& r = q.modulosVigaBanco[1];
    const double mCiego = std::max(0.0, std::floor((r.longitudCordonCiego() - 780) / 1300));
    EXPECT_EQ(posicionesCorreasModulo(r, 8000, 0, l.estado.comun.pi).size() + 2 + mCiego,
              posicionesCorreasModulo(r, 8000, 5000, l.estado.comun.pi).size());
    size_t primerModulo = 0;
    for (const auto& c : l.de<acad::Line>("correas")) primerModulo += c->StartPoint().x < 8000;
    EXPECT_EQ(primerModulo, posicionesCorreasModulo(r, 8000, 0, l.estado.comun.pi).size());
    EXPECT_DOUBLE_EQ(q.xJuntasModulo[1], 38000);
    EXPECT_TRUE(piezas(l.de<acad::Line>("ejes"), 38000).empty());
}

// Edge dimensions: one per edge, its text 9·h off the edge's middle on the
// outer side; a repeated vertex gets none.
TEST(CotasContornoQuersal, TextoFueraDelContorno) {
    struct Caso {
        std::vector<V> contorno;
        size_t cotas;
    };
    const std::vector<Caso> casos{{kRectangulo, 4},
                                  {kL, 6},
                                  {kU, 8},
                                  {kInclinado, 4},
                                  {{{0, 0}, {20000, 0}, {20000, 0.001}, {20000, 30000}, {0, 30000}}, 4}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.contorno.size() << " vertices");
        LienzoIrregular l(c.contorno, 100);
        acotarContornoQuersal(l.estado, 100);
        const auto cotas = l.de<acad::DimAligned>("cotas");
        ASSERT_EQ(cotas.size(), c.cotas);
        for (const auto& d : cotas) {
            const auto a = d->ExtLine1Point(), b = d->ExtLine2Point(), t = d->TextPosition();
            const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
            EXPECT_NEAR(std::hypot(t.x - mx, t.y - my), 900, 1e-6);
            EXPECT_NEAR((t.x - mx) * (b.x - a.x) + (t.y - my) * (b.y - a.y), 0, 1e-3) << "across the edge";
            EXPECT_FALSE(puntoDentroDeContorno(l.estado.contorno.polilineaContorno, {t.x, t.y, 0}));
        }
    }
}

// Columns: 120 × t on every vertex; 200 × t turned along every edge at the
// joint crossings and evenly between, at most 6000 apart.
TEST(PilaresContornoQuersal, VerticesCrucesYRepartoPorLado) {
    const double t = 500;
    LienzoIrregular l(kRectangulo);
    l.estado.quersal.irregular.tamanoPilarLinea[0] = static_cast<int16_t>(t);
    l.estado.quersal.numModulos = 3;
    // The third joint lies on the far edge: no crossing column (the test is strict).
    l.estado.quersal.xJuntasModulo = {};
    l.estado.quersal.xJuntasModulo[0] = 4000;
    l.estado.quersal.xJuntasModulo[1] = 14000;
    l.estado.quersal.xJuntasModulo[2] = 20000;
    dibujarPilaresContornoQuersal(l.estado);
    const auto pilares = l.de<acad::Polyline>("pilares");
    for (const auto& v : kRectangulo) EXPECT_EQ(cuantosContornos(pilares, pilarVertice(v.x, v.y, t)), 1);
    // Bottom and top: crossings at 4000 and 14000, one column in 4000..14000
    // (10000) and one in 14000..20000 (6000), none in 0..4000.
    for (double y : {0.0, 30000.0})
        for (double x : {4000.0, 9000.0, 14000.0, 17000.0})
            EXPECT_EQ(cuantosContornos(pilares, pilarGirado(x, y, t, 0), 1e-6), 1) << x << ", " << y;
    // Sides of 30000: five columns 5000 apart, turned by 90 degrees.
    for (double x : {0.0, 20000.0})
        for (double y = 5000; y < 30000; y += 5000)
            EXPECT_EQ(cuantosContornos(pilares, pilarGirado(x, y, t, std::acos(-1.0) / 2), 1e-6), 1)
                << x << ", " << y;
    EXPECT_EQ(pilares.size(), 4u + 8u + 10u);
}

TEST(PilaresContornoQuersal, LadoInclinadoGiraLosPilaresYCortaEnLaJunta) {
    const double t = 350;
    LienzoIrregular l(kInclinado);
    auto& q = l.estado.quersal;
    q.irregular.tamanoPilarLinea[0] = static_cast<int16_t>(t);
    q.numModulos = 1;
    q.xJuntasModulo[0] = 8000;
    dibujarPilaresContornoQuersal(l.estado);
    const auto pilares = l.de<acad::Polyline>("pilares");
    const double m = -0.5, a = std::atan(m);
    auto y = [&](double x) { return 20000 + m * x; };
    // From (0, 20000) to the crossing at 8000 (8944 long: one column), the
    // crossing, then to (20000, 10000) (13416 long: two columns).
    const double d1 = std::hypot(8000, 4000), d2 = std::hypot(12000, 6000);
    const std::vector<double> xs{d1 / 2 * std::cos(a), 8000, 8000 + d2 / 3 * std::cos(a),
                                 8000 + 2 * d2 / 3 * std::cos(a)};
    for (double x : xs) EXPECT_EQ(cuantosContornos(pilares, pilarGirado(x, y(x), t, a), 1e-6), 1) << x;
    // Bottom 20000, crossed at 8000: one column, the crossing, two; right side 10000: one; left side 20000:
    // three; no crossing on a vertical side.
    EXPECT_EQ(pilares.size(), 4u + xs.size() + 4u + 1u + 3u);
}

// The entry: the regular elevation moved to the outline's least corner, the
// whole-outline stages, then one nave call per nave from yMinContorno.
TEST(EntradaIrregularQuersal, AlzadoEnLaEsquinaDelContornoYNavesDesdeYMin) {
    LienzoIrregular l({{100000, 50000}, {147000, 50000}, {147000, 110000}, {100000, 110000}});
    auto& q = l.estado.quersal;
    auto& c = l.estado.comun;
    q.orientacion = 0;
    const double T = 47000;
    aplicarReparto(q, 10000, repartirSemimodulos(10000, T, false, false));
    c.lucesNave[0] = 30000.5;
    c.lucesNave[1] = 29999.5;
    c.puenteGruaNave[0] = "No";
    c.puenteGruaNave[1] = "Si";
    q.toneladasGruaNave[1] = 10;
    l.doc->SetVariable("OSMODE", acad::Variant(int16_t{37}));
    std::vector<NaveQuersal> naves;
    double numNaves = 2, L = 10000, H = 10000, e = 250, nieve = 80, origenY = 0, longitud = T;
    dibujarPlantaIrregularQuersal(l.estado, numNaves, L, H, e, nieve, origenY, longitud,
                                  [&](EstadoPrograma&, const NaveQuersal& a) { naves.push_back(a); });

    ASSERT_EQ(naves.size(), 2u);
    EXPECT_DOUBLE_EQ(naves[0].origenYNave, 0);
    EXPECT_DOUBLE_EQ(naves[1].origenYNave, 30000.5);
    EXPECT_EQ(naves[1].claseGruaInicio, 1);
    EXPECT_EQ(naves[1].tamanoPilarInicio, q.irregular.tamanoPilarLinea[1]);
    EXPECT_DOUBLE_EQ(naves[0].longitudNave, 0);
    EXPECT_EQ(std::get<int16_t>(l.doc->GetVariable("OSMODE")), 37);

    // Floor line and height dimensions at X0 − 60 and X0 + T + 60.
    const double Yb = 50000 - 10000 + q.irregular.vigaRedActual.yBase(), Yf = Yb - 10000;
    EXPECT_EQ(cuantasLineas(l.de<acad::Line>(), {99940, Yf, 0}, {147060, Yf, 0}), 1);
    int alturas = 0;
    for (const auto& d : l.de<acad::DimAligned>("cotas"))
        if (cerca(d->ExtLine1Point().x, 99940) || cerca(d->ExtLine1Point().x, 147060)) ++alturas;
    EXPECT_EQ(alturas, 2);
    // Joints of the distribution (halves 6750, 5000, 5000, 6750): at X0 + 6750, + 18500, ...
    for (double x : {6750.0, 18500.0, 28500.0, 40250.0})
        EXPECT_EQ(piezas(l.de<acad::Line>("ejes"), 100000 + x),
                  (std::vector<std::pair<double, double>>{{50000, 110000}}));
    // Four edge dimensions and four vertex columns of line 0's size.
    EXPECT_EQ(cuantosContornos(l.de<acad::Polyline>("pilares"),
                               pilarVertice(100000, 50000, q.irregular.tamanoPilarLinea[0])),
              1);
    EXPECT_EQ(l.guardarYAuditar("quersal_irregular_entrada"), "");
}

TEST(EntradaIrregularQuersal, SinContornoNadaSeDibuja) {
    Lienzo l;
    auto& c = l.estado.comun;
    c.lucesNave[0] = 30000;
    l.estado.quersal.numModulos = 0;
    const int antes = l.ms().Count();
    double numNaves = 1, L = 10000, H = 10000, e = 250, nieve = 80, origenY = 0, longitud = 0;
    try {
        dibujarPlantaIrregularQuersal(l.estado, numNaves, L, H, e, nieve, origenY, longitud);
        FAIL() << "no outline was picked";
    } catch (const ErrorGenerador& error) {
        EXPECT_STREQ(error.what(), "No se ha seleccionado el contorno de la planta");
    }
    EXPECT_EQ(l.ms().Count(), antes);
}

namespace {

// A run failing halfway (here in the first nave) keeps what was drawn and
// puts OSMODE back.
TEST(EntradaIrregularQuersal, FalloAMitadConservaLoDibujadoYDevuelveOsmode) {
    LienzoIrregular l(kRectangulo);
    auto& q = l.estado.quersal;
    aplicarReparto(q, 10000, repartirSemimodulos(10000, 20000, false, false));
    l.estado.comun.lucesNave[0] = 30000;
    l.estado.comun.puenteGruaNave[0] = "No";
    l.doc->SetVariable("OSMODE", acad::Variant(int16_t{37}));
    const int antes = l.ms().Count();
    double numNaves = 1, L = 10000, H = 10000, e = 250, nieve = 80, origenY = 0, longitud = 20000;
    EXPECT_THROW(dibujarPlantaIrregularQuersal(
                     l.estado, numNaves, L, H, e, nieve, origenY, longitud,
                     [](EstadoPrograma&, const NaveQuersal&) { throw ErrorGenerador("bloque ilegible"); }),
                 ErrorGenerador);
    EXPECT_GT(l.ms().Count(), antes);
    EXPECT_FALSE(l.de<acad::Line>("ejes").empty());
    EXPECT_EQ(std::get<int16_t>(l.doc->GetVariable("OSMODE")), 37);
}

}  // namespace
