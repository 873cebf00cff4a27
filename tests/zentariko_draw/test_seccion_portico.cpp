// Frame section halves: the worked examples of a 20 m nave, 7 m high, 10 %
// slope, text height 250, plan length 50 m.
#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "tests/zentariko_draw/lienzo_nave.h"
#include "zentariko/regular/nave.h"
#include "zentariko/regular/pasos.h"

using namespace lienzo;

namespace {

constexpr SeccionesPortico k20_7{250, 750, 6, 200, 10, 600, 400, 5, 200, 10, 400, 400, 5, 140, 8};

SeccionesPortico columna(int base, int rodilla) {
    auto f = k20_7;
    f[0] = base;
    f[1] = rodilla;
    return f;
}

NaveZentariko naveEjemplo(int16_t primera, int16_t ultima) {
    NaveZentariko n;
    n.alturaPortico = 7000;
    n.longitudNave = 50000;
    n.luzNave = 20000;
    n.alturaTexto = 250;
    n.esPrimera = primera;
    n.esUltima = ultima;
    n.pendienteCubierta = 0.1;
    return n;
}

// One half of the example nave's section, drawn with FILA as the row of its
// column and the haunch length of the 20 m span.
EstadoSeccionNave dibujarMitad(Lienzo& l, bool lejana, int16_t primera, int16_t ultima,
                               const SeccionesPortico& fila, ReglasColumnas reglas) {
    l.estado.zentariko.longitudMaxima = 50000;
    l.estado.zentariko.seccionNave = k20_7;
    (lejana ? l.estado.zentariko.seccionDcha : l.estado.zentariko.seccionIzda) = fila;
    EstadoSeccionNave sec;
    sec.reglas = reglas;
    sec.longitudCartela = 4000;
    const auto nave = naveEjemplo(primera, ultima);
    if (lejana)
        dibujarSeccionDerecha(l.estado, nave, sec);
    else
        dibujarSeccionIzquierda(l.estado, nave, sec);
    return sec;
}

struct CasoMitad {
    std::string nombre;
    bool lejana;  // far half (else near half)
    int16_t primera, ultima;
    SeccionesPortico fila;  // row of the column drawn
    ReglasColumnas reglas;
    std::map<int, acad::Point> puntos;
    bool conGrua;
    acad::Point grua;
};
// Test output names the case, not its bytes.
void PrintTo(const CasoMitad& c, std::ostream* os) { *os << c.nombre; }

const std::vector<CasoMitad>& casos() {
    static const std::vector<CasoMitad> v = {
        {"cercana_recta_grua",
         false,
         1,
         1,
         columna(400, 400),
         {1, 1, 0, 0},
         {{7, {62500, -210}},
          {1, {62455, 240}},
          {19, {62459, 200}},
          {0, {63075, 240}},
          {2, {62058.98, 4200.25}},
          {3, {62476.89, 4242.04}},
          {15, {63187, 200}},
          {16, {62343, 200}},
          {17, {63187, 240}},
          {18, {62343, 240}},
          {6, {69700, -210}},
          {8, {69700, 210}},
          {23, {62500, -200}},
          {25, {62500, 200}},
          {32, {61481, 9980}}},
         true,
         {63187, 210}},
        {"cercana_conica",
         false,
         1,
         1,
         k20_7,
         {0, 0, 0, 0},
         {{1, {62500, -135}},
          {0, {63120, -135}},
          {6, {69700, -135}},
          {8, {69700, 135}},
          {9, {62433.05, 635}},
          {12, {63000.65, 595.95}},
          {19, {63041.51, 593.13}},
          {32, {61488.5, 9980}},
          {7, {63150.33, -135}}},
         false,
         {}},
        {"lejana_recta_grua_ultima",
         true,
         1,
         1,
         columna(400, 400),
         {1, 1, 0, 0},
         {{7, {62500, 20210}},
          {1, {62455, 19760}},
          {19, {62459, 19800}},
          {0, {63075, 19760}},
          {2, {62058.98, 15799.75}},
          {3, {62476.89, 15757.96}},
          {15, {63187, 19800}},
          {16, {62343, 19800}},
          {17, {63187, 19760}},
          {18, {62343, 19760}},
          {6, {69700, 20210}},
          {8, {69700, 19790}},
          {22, {69700, 20200}},
          {23, {62499, 20200}},
          {24, {69700, 19800}},
          {25, {62459, 19800}},
          {31, {62055, 15759.95}},
          {32, {61481, 10020}},
          {38, {61899.07, 10020}}},
         true,
         {63187, 19790}},
        {"lejana_conica_ultima",
         true,
         1,
         1,
         k20_7,
         {0, 0, 0, 0},
         {{1, {62500, 20135}},
          {0, {63120, 20135}},
          {6, {69700, 20135}},
          {8, {69700, 19865}},
          {9, {62433.05, 19365}},
          {12, {63000.65, 19404.05}},
          {15, {63126.44, 20245.77}},
          {16, {62984.09, 19293.28}},
          {7, {63150.33, 20135}},
          {19, {63041.51, 19406.87}},
          {26, {62993.98, 19291.81}},
          {32, {61488.5, 10020}}},
         false,
         {}},
        {"lejana_recta_con_vecina",
         true,
         1,
         0,
         columna(500, 500),
         {0, 1, 0, 1},
         {{19, {62449, 19750}},
          {7, {62449, 20260}},
          {1, {62445, 19710}},
          {0, {63065, 19710}},
          {25, {62449, 19750}}},
         true,
         {63177, 19740}},
    };
    return v;
}

class MitadSeccion : public ::testing::TestWithParam<CasoMitad> {};

TEST_P(MitadSeccion, PuntosDelEjemplo) {
    const auto& c = GetParam();
    Lienzo l;
    const auto sec = dibujarMitad(l, c.lejana, c.primera, c.ultima, c.fila, c.reglas);

    EXPECT_DOUBLE_EQ(sec.longitudCartela, 4000);
    for (const auto& [n, p] : c.puntos)
        EXPECT_PRED_FORMAT3(puntoCerca, ap(sec.punto(n)), p, 0.006) << "P" << n;
    if (c.conGrua) {
        EXPECT_PRED_FORMAT3(puntoCerca, ap(sec.puntoGrua), c.grua, 0.006);
    }
    // Every line of the half lies on "portico"; nothing else but dimensions.
    for (const auto& e : l.ms()) {
        if (std::dynamic_pointer_cast<acad::Dimension>(e))
            EXPECT_EQ(e->Layer(), "cotas");
        else
            EXPECT_EQ(e->Layer(), "portico") << e->ObjectName();
    }
}

INSTANTIATE_TEST_SUITE_P(Ejemplos, MitadSeccion, ::testing::ValuesIn(casos()),
                         [](const auto& i) { return i.param.nombre; });

// The member lines that only one column type or only the outer column draws.
TEST(MitadSeccion, LineasSegunTipoDeColumna) {
    struct Caso {
        const char* nombre;
        bool lejana;
        int16_t primera, ultima;
        SeccionesPortico fila;
        ReglasColumnas reglas;
        size_t lineas;
    };
    // Near tapered: 7 members, 5 knee plate lines, 7 column lines, 5 splice
    // plate lines, 4 rafter lines, 5 ridge plate lines. Near straight first:
    // P0-P3, no P10-P1/P12-P9/P13-P14, P7-P19 and P8-G, outer face, web sides.
    const Caso casosTabla[] = {
        {"cercana_conica", false, 1, 1, k20_7, {0, 0, 0, 0}, 33},
        {"cercana_recta_primera", false, 1, 1, columna(400, 400), {1, 1, 0, 0}, 30},
        {"cercana_recta_no_primera", false, 0, 1, columna(400, 400), {1, 1, 1, 0}, 28},
        {"lejana_conica", true, 1, 1, k20_7, {0, 0, 0, 0}, 28},
        {"lejana_recta_ultima", true, 1, 1, columna(400, 400), {1, 1, 0, 0}, 25},
        {"lejana_recta_no_ultima", true, 1, 0, columna(400, 400), {1, 1, 0, 1}, 23},
    };
    for (const auto& c : casosTabla) {
        Lienzo l;
        const auto sec = dibujarMitad(l, c.lejana, c.primera, c.ultima, c.fila, c.reglas);
        EXPECT_EQ(l.de<acad::Line>("portico").size(), c.lineas) << c.nombre;
    }
}

// Both halves are one routine driven by the side: the far half's points are
// the near half's mirrored about the ridge axis y = yR (the rafter ends 20
// short of it near and 20 past it far), for every column type; only a
// straight far column ends its flanges' web sides on the roof line, where
// the near one ends them at the x of P7.
TEST(MitadSeccion, LejanaEsElEspejoDeLaCercana) {
    struct Caso {
        const char* nombre;
        int16_t primera, ultima;
        SeccionesPortico fila;
        ReglasColumnas reglas;
        bool recta;
    };
    const Caso casosTabla[] = {
        {"conicas", 1, 1, k20_7, {0, 0, 0, 0}, false},
        {"rectas_grua", 1, 1, columna(400, 400), {1, 1, 0, 0}, true},
        {"rectas_entre_vecinas", 0, 0, columna(400, 400), {1, 1, 1, 1}, true},
    };
    const double yR = 10000;  // yOrigen 0, luzNave 20000
    for (const auto& c : casosTabla) {
        SCOPED_TRACE(c.nombre);
        Lienzo cerca, lejos;
        const auto near = dibujarMitad(cerca, false, c.primera, c.ultima, c.fila, c.reglas);
        const auto far = dibujarMitad(lejos, true, c.primera, c.ultima, c.fila, c.reglas);
        for (int n = 0; n <= 38; ++n) {
            if (c.recta && (n == 9 || (n >= 12 && n <= 14) || n == 20 || n == 21 || n == 26)) continue;
            if (c.recta && (n == 23 || n == 25)) continue;
            const Punto p = near.punto(n);
            EXPECT_PRED_FORMAT3(puntoCerca, ap(far.punto(n)), (acad::Point{p.x, 2 * yR - p.y, 0}), 1e-6)
                << "P" << n;
        }
        if (c.recta) {
            // On the far roof line: the inner web side ends at P19 itself,
            // the outer one where that line reaches its y.
            EXPECT_PRED_FORMAT3(puntoCerca, ap(far.punto(25)), ap(far.punto(19)), 1e-6);
            // R: x = X0 + m·(y - y of the outer face), X0 = 62500, m = 0.1.
            EXPECT_NEAR(far.punto(23).x, 62500 + 0.1 * (far.punto(23).y - far.punto(6).y), 1e-6);
            EXPECT_PRED_FORMAT3(puntoCerca, ap(far.punto(22)),
                                (acad::Point{near.punto(22).x, 2 * yR - near.punto(22).y, 0}), 1e-6);
            EXPECT_PRED_FORMAT3(puntoCerca, ap(far.punto(24)),
                                (acad::Point{near.punto(24).x, 2 * yR - near.punto(24).y, 0}), 1e-6);
        }
        // The same lines but the near half's ridge plates; the layers of the
        // haunch-end plates' joining lines are each side's own.
        EXPECT_EQ(cerca.de<acad::Line>("portico").size(), lejos.de<acad::Line>("portico").size() + 5);
    }
}

// Height dimensions of the near half: frame height and rise for the first
// nave, free interior height when that option is set.
TEST(MitadSeccion, CotasDeAltura) {
    struct Caso {
        const char* nombre;
        SeccionesPortico fila;
        ReglasColumnas reglas;
        int16_t primera;
        bool libre;
        std::vector<std::tuple<acad::Point, acad::Point, double, double>>
            cotas;  // ext1, ext2, medida, y línea
        double subida;
    };
    const Caso casosTabla[] = {
        {"recta_grua",
         columna(400, 400),
         {1, 1, 0, 0},
         1,
         true,
         {{{63075, 240}, {69500, 240}, 6425, 3240}, {{62500, -210}, {69500, -210}, 7000, -2460}},
         1019},
        {"conica", k20_7, {0, 0, 0, 0}, 1, false, {{{62500, -135}, {69500, -135}, 7000, -2385}}, 1011.5},
        // Free interior height of a tapered column from the upper face of the
        // knee plates, P12.
        {"conica_libre",
         k20_7,
         {0, 0, 0, 0},
         1,
         true,
         {{{63000.65, 595.95}, {69500, 595.95}, 6499.35, 3595.95},
          {{62500, -135}, {69500, -135}, 7000, -2385}},
         1011.5},
        {"no_primera",
         columna(400, 400),
         {1, 1, 1, 0},
         0,
         true,
         {{{63075, 240}, {69500, 240}, 6425, 3240}},
         0},
    };
    for (const auto& c : casosTabla) {
        SCOPED_TRACE(c.nombre);
        Lienzo l;
        l.estado.zentariko.longitudMaxima = 50000;
        l.estado.zentariko.seccionNave = k20_7;
        l.estado.zentariko.seccionIzda = c.fila;
        EstadoSeccionNave sec;
        sec.reglas = c.reglas;
        auto nave = naveEjemplo(c.primera, 1);
        nave.alturaLibreInterior = c.libre;
        dibujarSeccionIzquierda(l.estado, nave, sec);
        auto alineadas = l.de<acad::DimAligned>("cotas");
        ASSERT_EQ(alineadas.size(), c.cotas.size());
        for (size_t i = 0; i < alineadas.size(); ++i) {
            const auto& [a, b, medida, yLinea] = c.cotas[i];
            EXPECT_PRED_FORMAT3(puntoCerca, alineadas[i]->ExtLine1Point(), a, 0.006);
            EXPECT_PRED_FORMAT3(puntoCerca, alineadas[i]->ExtLine2Point(), b, 0.006);
            EXPECT_NEAR(alineadas[i]->Measurement(), medida, 0.006);
            EXPECT_NEAR(alineadas[i]->TextPosition().y, yLinea, 0.006);
        }
        auto giradas = l.de<acad::DimRotated>("cotas");
        if (c.primera == 1) {
            ASSERT_EQ(giradas.size(), 1u);
            EXPECT_NEAR(giradas[0]->Measurement(), c.subida, 0.006);
            EXPECT_NEAR(giradas[0]->Rotation(), 0, 1e-12);
        } else {
            EXPECT_TRUE(giradas.empty());
        }
    }
}

// With the free interior height the rows come from the typed height (class
// 7 here) while the section is drawn with the computed one.
TEST(MitadSeccion, AlturaCalculadaSoloParaDibujar) {
    Lienzo l;
    l.estado.zentariko.longitudMaxima = 50000;
    auto nave = naveEjemplo(1, 1);
    nave.alturaPortico = 7400;
    nave.alturaLibreInterior = true;
    nave.alturaPorticoCalculada = 8100;
    dibujarNaveZentariko(l.estado, nave);
    EXPECT_EQ(l.estado.zentariko.seccionNave, k20_7);
    EXPECT_EQ(nave.alturaPortico, 7400);
    bool alturaPortico = false;
    for (const auto& d : l.de<acad::DimAligned>("cotas"))
        alturaPortico |= std::abs(d->Measurement() - 8100) < 1e-6;
    EXPECT_TRUE(alturaPortico);
    // Column base lines and the base plates under them, 200 past the ground
    // at X0 + 8100.
    int bases = 0;
    for (const auto& ln : l.de<acad::Line>("portico"))
        bases += ln->StartPoint().x == 62500 + 8100 + 200 && ln->EndPoint().x == 62500 + 8100 + 200;
    EXPECT_EQ(bases, 4);
}

TEST(MitadSeccion, LongitudCartela) {
    const std::pair<double, double> casosTabla[] = {{20000, 4000}, {39900, 7980}, {40000, 10000}};
    for (const auto& [luz, cartela] : casosTabla) {
        Lienzo l;
        l.estado.zentariko.seccionNave = k20_7;
        l.estado.zentariko.seccionIzda = k20_7;
        EstadoSeccionNave sec;
        auto nave = naveEjemplo(1, 1);
        nave.luzNave = luz;
        dibujarSeccionIzquierda(l.estado, nave, sec);
        EXPECT_DOUBLE_EQ(sec.longitudCartela, cartela) << luz;
    }
}

// The member lines of each half in the order they are drawn, each from its
// start to its end point, read back from the drawing.
namespace orden {

using Tramo = std::pair<acad::Point, acad::Point>;

struct Esperado {
    const EstadoSeccionNave& sec;
    std::vector<Tramo> v;

    acad::Point P(int n) const { return ap(sec.punto(n)); }
    static acad::Point medio(const acad::Point& a, const acad::Point& b) {
        return {(a.x + b.x) / 2, (a.y + b.y) / 2, 0};
    }
    void t(int a, int b) { v.push_back({P(a), P(b)}); }
    // A plate pair: base line, contact face midway, far face, two end lines.
    void placas(acad::Point s, acad::Point e, acad::Point fs, acad::Point fe) {
        v.insert(v.end(), {{s, e}, {medio(s, fs), medio(e, fe)}, {fs, fe}, {s, fs}, {e, fe}});
    }
    void placas(int s, int e, int fs, int fe) { placas(P(s), P(e), P(fs), P(fe)); }
    // Splice plates, rafter lines and, for the near half, the ridge plates.
    void empalmeYCabio(bool cumbrera) {
        placas(27, 28, 29, 30);
        t(31, 32), t(33, 34), t(35, 36), t(37, 38);
        if (cumbrera) {
            const auto& lejana = sec.lineasSeccion[25];
            placas(P(39), P(40), lejana->StartPoint(), lejana->EndPoint());
        }
    }
};

// A straight column: its outer face and the web side of its outer flange
// only where no neighbour shares the column.
void lineasRecta(Esperado& e, bool exterior) {
    e.t(1, 2), e.t(2, 3), e.t(0, 3), e.t(4, 5), e.t(10, 11);
    e.placas(15, 16, 17, 18);
    e.t(7, 19), e.v.push_back({e.P(8), ap(e.sec.puntoGrua)});
    if (exterior) e.t(6, 7);
    e.t(6, 8);
    if (exterior) e.t(22, 23);
    e.t(24, 25);
}

void lineasConica(Esperado& e) {
    e.t(1, 2), e.t(2, 3), e.t(4, 5), e.t(10, 11), e.t(10, 1), e.t(12, 9), e.t(13, 14);
    e.placas(15, 16, 17, 18);
    e.t(8, 19), e.t(6, 7), e.t(6, 8);
    e.t(24, 25), e.t(20, 21), e.t(22, 23), e.t(26, 3);
}

struct CasoOrden {
    const char* nombre;
    bool lejana;
    int16_t primera, ultima;
    SeccionesPortico fila;
    ReglasColumnas reglas;
    bool recta, exterior;
};

const CasoOrden casosOrden[] = {
    {"cercana_recta_primera", false, 1, 1, columna(400, 400), {1, 1, 0, 0}, true, true},
    {"cercana_recta_no_primera", false, 0, 1, columna(400, 400), {1, 1, 1, 0}, true, false},
    {"cercana_conica", false, 1, 1, k20_7, {0, 0, 0, 0}, false, true},
    {"lejana_recta_ultima", true, 1, 1, columna(400, 400), {1, 1, 0, 0}, true, true},
    {"lejana_recta_no_ultima", true, 1, 0, columna(500, 500), {0, 1, 0, 1}, true, false},
    {"lejana_conica", true, 1, 1, k20_7, {0, 0, 0, 0}, false, true},
};

TEST(MitadSeccion, OrdenDeLasLineas) {
    for (const auto& c : casosOrden) {
        SCOPED_TRACE(c.nombre);
        Lienzo l;
        const auto sec = dibujarMitad(l, c.lejana, c.primera, c.ultima, c.fila, c.reglas);

        Esperado e{sec, {}};
        if (c.recta)
            lineasRecta(e, c.exterior);
        else
            lineasConica(e);
        // Only the near half draws the ridge plates.
        e.empalmeYCabio(!c.lejana);
        const auto lineas = l.de<acad::Line>("portico");
        ASSERT_EQ(lineas.size(), e.v.size());
        for (size_t i = 0; i < lineas.size(); ++i) {
            EXPECT_PRED_FORMAT3(puntoCerca, lineas[i]->StartPoint(), e.v[i].first, 1e-6) << "line " << i;
            EXPECT_PRED_FORMAT3(puntoCerca, lineas[i]->EndPoint(), e.v[i].second, 1e-6) << "line " << i;
        }
    }
}

}  // namespace orden

}  // namespace
