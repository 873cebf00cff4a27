// The transverse section of a QUERSAL nave, drawn against a frame: columns
// (battened, crane, plain), the bearing beam with its shifts, and the frame
// itself.
#include <gtest/gtest.h>

#include <cmath>

#include "quersal/comun/seccion.h"
#include "quersal/comun/tablas.h"
#include "tests/quersal_regular_draw/lienzo_quersal.h"

using namespace lienzo_quersal;

namespace {

constexpr double kX0 = 60000;                       // 50000 row + 10000 module
constexpr double kXt = kX0 + kAlturaPlacaCumbrera;  // column tops

ModuloVigaBanco ultimoModulo() { return registroModulo(5000, 5000); }

// A first and last nave of span 30000 without crane, columns of 500.
NaveSeccionQuersal naveSola() {
    NaveSeccionQuersal n;
    n.luzNave = 30000;
    n.alturaNave = 10000;
    n.esPrimeraNave = 1;
    n.esUltimaNave = 1;
    n.tamanoPilarInicio = 500;
    n.tamanoPilarFin = 500;
    n.numLineasBanco = 8;
    n.separacionLineasBanco = 30000.0 / 9;
    return n;
}

struct Seccion : Lienzo {
    void pilares(const NaveSeccionQuersal& n, MarcoSeccionQuersal marco = {kX0, 0}) {
        dibujarPilaresSeccionQuersal(ms(), marco, n,
                                     calcularValoresSeccionQuersal(ultimoModulo(), n.alturaNave,
                                                                   n.tamanoPilarInicio, n.tamanoPilarFin));
    }
    void viga(const NaveSeccionQuersal& n, MarcoSeccionQuersal marco = {kX0, 0}) {
        dibujarVigaPortanteSeccionQuersal(
            ms(), marco, n,
            calcularValoresSeccionQuersal(ultimoModulo(), n.alturaNave, n.tamanoPilarInicio,
                                          n.tamanoPilarFin));
    }
    // Lines and outlines whose every point lies within 600 of the line Y = yc.
    std::vector<std::shared_ptr<acad::Line>> lineasEn(double yc) {
        std::vector<std::shared_ptr<acad::Line>> v;
        for (auto& l : de<acad::Line>())
            if (std::abs(l->StartPoint().y - yc) <= 600 && std::abs(l->EndPoint().y - yc) <= 600)
                v.push_back(l);
        return v;
    }
    std::vector<std::shared_ptr<acad::Polyline>> contornosEn(double yc) {
        std::vector<std::shared_ptr<acad::Polyline>> v;
        for (auto& p : de<acad::Polyline>()) {
            bool dentro = true;
            for (const auto& q : vertices(*p)) dentro = dentro && std::abs(q.y - yc) <= 600;
            if (dentro) v.push_back(p);
        }
        return v;
    }
};

TEST(SeccionQuersal, ValoresDeLaSeccion) {
    const auto v = calcularValoresSeccionQuersal(ultimoModulo(), 10000, 400, 600);
    EXPECT_NEAR(v.alturaPlacaCumbrera, 2262.87, 1e-9);
    EXPECT_EQ(v.ultimaPresilla, 9);
    EXPECT_EQ(v.pasoPresillas, 992);
    EXPECT_EQ(v.semiAnchoFusteInicio, 125);
    EXPECT_EQ(v.semiAnchoFusteFin, 150);
}

// A battened column: faces from the top, a plate at the top of every
// interval, inner lines between the plates and down to 200 below the floor,
// flares at the foot. Heights with 9.92, exactly 8 and 2.42 intervals.
TEST(SeccionQuersal, PilarPresillado) {
    struct Caso {
        double altura;
        int placas;
        double paso;
    };
    for (const Caso& c : {Caso{10000, 10, 992}, Caso{8080, 8, 1000}, Caso{2500, 3, 2420.0 / 3}}) {
        SCOPED_TRACE(c.altura);
        Seccion s;
        NaveSeccionQuersal n = naveSola();
        n.alturaNave = c.altura;
        n.esUltimaNave = 0;  // the near column alone, at Y = 0
        s.pilares(n);
        const double h = 250, cc = 225, pie = kXt + c.altura + 200, suelo = kXt + c.altura;
        auto lineas = s.de<acad::Line>();
        auto placas = s.de<acad::Polyline>();
        ASSERT_EQ(placas.size(), size_t(c.placas));
        ASSERT_EQ(lineas.size(), size_t(2 + 2 * c.placas + 2));
        EXPECT_EQ(cuantasLineas(lineas, {kXt, h}, {suelo, h}), 1);
        EXPECT_EQ(cuantasLineas(lineas, {kXt, -h}, {suelo, -h}), 1);
        for (int i = 0; i < c.placas; ++i) {
            const double xi = kXt + i * c.paso;
            const double xFin = i + 1 < c.placas ? kXt + (i + 1) * c.paso : pie;
            EXPECT_EQ(cuantosContornos(placas, {{xi, cc}, {xi, -cc}, {xi + 160, -cc}, {xi + 160, cc}}, 1e-6),
                      1)
                << i;
            EXPECT_EQ(cuantasLineas(lineas, {xi + 160, h - 100}, {xFin, h - 100}, 1e-6), 1) << i;
            EXPECT_EQ(cuantasLineas(lineas, {xi + 160, -h + 100}, {xFin, -h + 100}, 1e-6), 1) << i;
        }
        EXPECT_EQ(cuantasLineas(lineas, {pie, h + 100}, {suelo, h}, 1e-6), 1);
        EXPECT_EQ(cuantasLineas(lineas, {pie, -h - 100}, {suelo, -h}, 1e-6), 1);
        // The drawing order: faces first, flares last.
        EXPECT_TRUE(mismoPunto(lineas.front()->StartPoint(), {kXt, h}));
        EXPECT_TRUE(mismoPunto(lineas.back()->StartPoint(), {pie, -h - 100}, 1e-6));
    }
}

// Crane columns of every class: faces start 2000 below the top, the head of
// the crane's side, no plate inside the head, the interval that reaches past
// it lined from Xt + 2000. Height 10000 (plates every 992).
TEST(SeccionQuersal, PilarGrua) {
    struct Caso {
        const char* nombre;
        int esUltima;
        double claseInicio, claseFin;
        int16_t t;
        double yc;
        LadoGrua lado;
    };
    const Caso casos[] = {
        {"near class 1", 0, 1, 0, 700, 0, LadoGrua::MasY},
        {"near class 2", 0, 2, 0, 700, 0, LadoGrua::MenosY},
        {"near class 3", 0, 3, 0, 750, 0, LadoGrua::Ambos},
        {"far edge of the last nave", 1, 0, 1, 400, 30000, LadoGrua::MenosY},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Seccion s;
        NaveSeccionQuersal n = naveSola();
        n.esPrimeraNave = 0;
        n.esUltimaNave = c.esUltima;
        n.claseGruaInicio = c.claseInicio;
        n.claseGruaFin = c.claseFin;
        n.tamanoPilarInicio = c.esUltima ? 250 : c.t;
        n.tamanoPilarFin = c.t;
        s.pilares(n);
        const double h = c.t / 2.0, w = c.t <= 500 ? 125 : 150, yc = c.yc;
        auto lineas = s.lineasEn(yc);
        auto contornos = s.contornosEn(yc);
        EXPECT_EQ(cuantasLineas(lineas, {kXt + 2000, yc + h}, {kXt + 10000, yc + h}), 1);
        EXPECT_EQ(cuantasLineas(lineas, {kXt + 2000, yc - h}, {kXt + 10000, yc - h}), 1);
        // Head: four shaft lines from Xt + 200 to Xt + 1700, corbel, cap plate.
        const CabezaGrua& cabeza = cabezaGrua(c.lado);
        for (const auto& o : cabeza.lineasFuste) {
            const double y = yc + o.kh * h + o.kw * w + o.c;
            EXPECT_EQ(cuantasLineas(lineas, {kXt + 200, y}, {kXt + 1700, y}), 1) << y;
        }
        auto verticesDe = [&](const std::array<VerticeCabeza, 4>& v) {
            std::vector<acad::Point> p;
            for (const auto& q : v) p.push_back({kXt + q.dx, yc + q.y.kh * h + q.y.kw * w + q.y.c, 0});
            return p;
        };
        EXPECT_EQ(cuantosContornos(contornos, verticesDe(cabeza.mensula)), 1);
        EXPECT_EQ(cuantosContornos(contornos, verticesDe(cabeza.placa)), 1);
        // Plates 3 to 9 only (2·992 is not above 2000); interval 2 lined from
        // the head down to the next plate.
        EXPECT_EQ(contornos.size(), 2u + 7u);
        for (int i = 0; i <= 9; ++i) {
            const double xi = kXt + i * 992;
            const int hay = i >= 3 ? 1 : 0;
            EXPECT_EQ(
                cuantosContornos(
                    contornos,
                    {{xi, yc + h - 25}, {xi, yc - h + 25}, {xi + 160, yc - h + 25}, {xi + 160, yc + h - 25}}),
                hay)
                << i;
        }
        EXPECT_EQ(cuantasLineas(lineas, {kXt + 2000, yc + h - 100}, {kXt + 2976, yc + h - 100}), 1);
        EXPECT_EQ(cuantasLineas(lineas, {kXt + 2000, yc - h + 100}, {kXt + 2976, yc - h + 100}), 1);
        // 2 faces + 4 shaft lines + 7 × 2 + 2 inner lines + 2 flares.
        EXPECT_EQ(lineas.size(), 2u + 4u + 14u + 2u + 2u);
    }
}

// The line between two naves without crane is a plain column 200 deep; a
// first nave draws its far column only when it is also the last; unknown
// classes draw nothing.
TEST(SeccionQuersal, PilarSimpleYClasesSinPilar) {
    Seccion s;
    NaveSeccionQuersal n = naveSola();
    n.esPrimeraNave = 0;
    n.esUltimaNave = 0;
    s.pilares(n);
    auto lineas = s.de<acad::Line>();
    ASSERT_EQ(lineas.size(), 2u);
    EXPECT_EQ(cuantasLineas(lineas, {kXt, 100}, {kXt + 10000, 100}), 1);
    EXPECT_EQ(cuantasLineas(lineas, {kXt, -100}, {kXt + 10000, -100}), 1);
    EXPECT_TRUE(s.de<acad::Polyline>().empty());

    Seccion sinPilar;
    n.claseGruaInicio = 4;
    n.esUltimaNave = 1;
    n.claseGruaFin = 2;
    sinPilar.pilares(n);
    EXPECT_EQ(sinPilar.ms().Count(), 0);
}

// The bearing beam with odd, even and single panel counts.
TEST(SeccionQuersal, VigaPortante) {
    struct Caso {
        double luz;
        double m;
        int diagonalesLejanas, diagonalesCercanas;
        bool parMedio;
    };
    // 30000 with snow 80: m = 8, p = 9, c = 5: far panels 5..8, near 0..3,
    // panel 4 the middle pair. 14000: m = 3, p = 4, c = 2. 3000: m = 0.
    const Caso casos[] = {{30000, 8, 4, 4, true}, {14000, 3, 2, 2, false}, {3000, 0, 0, 0, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.luz);
        Seccion s;
        NaveSeccionQuersal n = naveSola();
        n.luzNave = c.luz;
        n.numLineasBanco = c.m;
        n.separacionLineasBanco = c.luz / (c.m + 1);
        s.viga(n);
        const double e = n.separacionLineasBanco, yf = c.luz, hn = 250;
        auto lineas = s.de<acad::Line>();
        auto contornos = s.de<acad::Polyline>();
        ASSERT_EQ(lineas.size(), 2u);
        EXPECT_TRUE(mismoPunto(lineas[0]->StartPoint(), {kXt + 10200, -hn - 100}, 1e-6));
        EXPECT_TRUE(mismoPunto(lineas[0]->EndPoint(), {kXt + 10200, yf + hn + 100}, 1e-6));
        EXPECT_EQ(lineas[0]->Color(), 2);
        EXPECT_TRUE(mismoPunto(lineas[1]->StartPoint(), {kXt + 10000, -hn}, 1e-6));
        EXPECT_TRUE(mismoPunto(lineas[1]->EndPoint(), {kXt + 10000, yf + hn}, 1e-6));
        EXPECT_EQ(lineas[1]->Color(), 3);
        // Chords, top band, verticals (m + 1 and the far one), seats.
        EXPECT_EQ(
            cuantosContornos(contornos, {{kXt, yf + hn}, {kXt - 80, yf + hn}, {kXt - 80, -hn}, {kXt, -hn}}),
            1);
        EXPECT_EQ(
            cuantosContornos(
                contornos,
                {{kX0, yf + hn + 75}, {kX0 + 120, yf + hn + 75}, {kX0 + 120, -hn - 75}, {kX0, -hn - 75}}),
            1);
        EXPECT_EQ(cuantosContornos(contornos, {{kX0 - 250, yf + hn + 75},
                                               {kX0 - 282, yf + hn + 75},
                                               {kX0 - 282, -hn - 75},
                                               {kX0 - 250, -hn - 75}}),
                  1);
        for (int i = 0; i <= c.m + 1; ++i) {
            const double y = i * e;
            EXPECT_EQ(
                cuantosContornos(
                    contornos,
                    {{kX0 + 140, y + 60}, {kXt - 100, y + 60}, {kXt - 100, y - 60}, {kX0 + 140, y - 60}}),
                1)
                << "vertical " << i;
            EXPECT_EQ(
                cuantosContornos(
                    contornos, {{kX0, y - 210}, {kX0, y + 210}, {kX0 - 175, y + 100}, {kX0 - 175, y - 100}}),
                1)
                << "seat " << i;
        }
        const int diagonales = c.diagonalesLejanas + c.diagonalesCercanas + (c.parMedio ? 2 : 0);
        EXPECT_EQ(contornos.size(), size_t(3 + 2 * (c.m + 2) + diagonales));
        // Full diagonals: far half from the foot of i to the head of i + 1.
        const double th = std::atan((e - 120) / (kAlturaPlacaCumbrera - 200));
        const double cs = 120 * std::cos(th), sn = 120 * std::sin(th);
        const double p = c.m + 1, mitad = std::floor(p / 2), centro = mitad == p / 2 ? p / 2 : mitad + 1;
        int lejanas = 0, cercanas = 0;
        for (int i = 0; i <= c.m; ++i) {
            const double yi = i * e, yj = (i + 1) * e;
            lejanas += cuantosContornos(contornos, {{kXt - 100, yi + 60 + cs},
                                                    {kXt - 100 - sn, yi + 60},
                                                    {kX0 + 140, yj - 60 - cs},
                                                    {kX0 + 140 + sn, yj - 60}});
            cercanas += cuantosContornos(contornos, {{kXt - 100, yj - 60 - cs},
                                                     {kXt - 100 - sn, yj - 60},
                                                     {kX0 + 140, yi + 60 + cs},
                                                     {kX0 + 140 + sn, yi + 60}});
        }
        EXPECT_EQ(lejanas, c.diagonalesLejanas);
        EXPECT_EQ(cercanas, c.diagonalesCercanas);
        if (c.parMedio) {
            // Two half diagonals meeting under the upper chord mid-panel.
            const double t2 = std::atan((e / 2 - 120) / (kAlturaPlacaCumbrera - 200));
            const double c2 = 120 * std::cos(t2), s2 = 120 * std::sin(t2);
            const double ym = (centro - 0.5) * e, yc = centro * e, yc1 = (centro - 1) * e;
            EXPECT_EQ(cuantosContornos(contornos, {{kXt - 100, yc - 60 - c2},
                                                   {kXt - 100 - s2, yc - 60},
                                                   {kX0 + 140, ym + 60 + c2},
                                                   {kX0 + 140 + s2, ym + 60}}),
                      1);
            EXPECT_EQ(cuantosContornos(contornos, {{kXt - 100, yc1 + 60 + c2},
                                                   {kXt - 100 - s2, yc1 + 60},
                                                   {kX0 + 140, ym - 60 - c2},
                                                   {kX0 + 140 + s2, ym - 60}}),
                      1);
        }
    }
}

// Shifts of the vertical, seat and diagonal end over a crane shaft.
TEST(SeccionQuersal, DesplazamientosSobreElFuste) {
    struct Caso {
        const char* nombre;
        double claseInicio;
        int16_t tInicio;
        int esUltima;
        double claseFin;
        int16_t tFin;
        double oInicio, oFin;
    };
    const Caso casos[] = {
        {"near class 1, size 400", 1, 400, 0, 0, 500, -75, 0},
        {"near class 2, size 600", 2, 600, 0, 0, 500, 150, 0},
        {"near class 3", 3, 600, 0, 0, 500, 0, 0},
        {"last nave with a crane, far 600", 1, 600, 1, 1, 600, -150, 150},
        {"inner far line class 1, 600", 0, 500, 0, 1, 600, 0, -150},
        {"inner far line class 2, 600", 0, 500, 0, 2, 600, 0, 150},
        {"inner far line class 3", 0, 500, 0, 3, 600, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_DOUBLE_EQ(
            desplazamientoMontanteInicio(c.claseInicio, c.tInicio / 2.0, semiAnchoFuste(c.tInicio)),
            c.oInicio);
        EXPECT_DOUBLE_EQ(
            desplazamientoMontanteFin(c.esUltima, c.claseFin, c.tFin / 2.0, semiAnchoFuste(c.tFin)), c.oFin);
        // In the drawing: vertical 0 and the far seat moved by the shifts.
        Seccion s;
        NaveSeccionQuersal n = naveSola();
        n.esUltimaNave = c.esUltima;
        n.claseGruaInicio = c.claseInicio;
        n.claseGruaFin = c.claseFin;
        n.tamanoPilarInicio = c.tInicio;
        n.tamanoPilarFin = c.tFin;
        s.viga(n);
        auto contornos = s.de<acad::Polyline>();
        const double y0 = c.oInicio, yf = 30000 + c.oFin;
        EXPECT_EQ(
            cuantosContornos(
                contornos,
                {{kX0 + 140, y0 + 60}, {kXt - 100, y0 + 60}, {kXt - 100, y0 - 60}, {kX0 + 140, y0 - 60}}),
            1);
        EXPECT_EQ(
            cuantosContornos(
                contornos, {{kX0, yf - 210}, {kX0, yf + 210}, {kX0 - 175, yf + 100}, {kX0 - 175, yf - 100}}),
            1);
    }
}

// The frame moves the whole section: the same nave against another X0 and
// Y origin gives every entity moved by the difference, in the same order.
TEST(SeccionQuersal, MarcoDeLaSeccion) {
    NaveSeccionQuersal n = naveSola();
    n.claseGruaInicio = 1;
    n.tamanoPilarInicio = 700;
    Seccion a, b;
    const double dx = 11000, dy = 500;
    dibujarSeccionNaveQuersal(a.ms(), {kX0, 0}, n, ultimoModulo());
    dibujarSeccionNaveQuersal(b.ms(), {kX0 + dx, dy}, n, ultimoModulo());
    ASSERT_EQ(a.ms().Count(), b.ms().Count());
    for (int i = 0; i < a.ms().Count(); ++i) {
        auto la = std::dynamic_pointer_cast<acad::Line>(a.ms().Item(i));
        auto lb = std::dynamic_pointer_cast<acad::Line>(b.ms().Item(i));
        if (la) {
            ASSERT_TRUE(lb) << i;
            EXPECT_TRUE(
                mismoPunto(lb->StartPoint(), {la->StartPoint().x + dx, la->StartPoint().y + dy}, 1e-6))
                << i;
            EXPECT_TRUE(mismoPunto(lb->EndPoint(), {la->EndPoint().x + dx, la->EndPoint().y + dy}, 1e-6))
                << i;
            continue;
        }
        auto pa = std::dynamic_pointer_cast<acad::Polyline>(a.ms().Item(i));
        auto pb = std::dynamic_pointer_cast<acad::Polyline>(b.ms().Item(i));
        ASSERT_TRUE(pa && pb) << i;
        const auto va = vertices(*pa), vb = vertices(*pb);
        ASSERT_EQ(va.size(), vb.size());
        for (size_t j = 0; j < va.size(); ++j)
            EXPECT_TRUE(mismoPunto(vb[j], {va[j].x + dx, va[j].y + dy}, 1e-6)) << i << ", " << j;
    }

    // An outline from x 1000 to 61000 with its least Y at 500 and modules of
    // 10000: upper chord from 71000, seats up to 70825, top band 70718 to
    // 70750, vertical 0 of the first nave on Y = 500.
    Seccion c;
    NaveSeccionQuersal primera = naveSola();
    dibujarSeccionNaveQuersal(c.ms(), {61000 + 10000, 500}, primera, ultimoModulo());
    auto contornos = c.de<acad::Polyline>();
    EXPECT_EQ(cuantosContornos(contornos, {{71000, 30500 + 250 + 75},
                                           {71120, 30500 + 250 + 75},
                                           {71120, 500 - 250 - 75},
                                           {71000, 500 - 250 - 75}}),
              1);
    EXPECT_EQ(
        cuantosContornos(contornos,
                         {{71000, 500 - 210}, {71000, 500 + 210}, {70825, 500 + 100}, {70825, 500 - 100}}),
        1);
    EXPECT_EQ(
        cuantosContornos(
            contornos, {{70750, 30500 + 325}, {70718, 30500 + 325}, {70718, 500 - 325}, {70750, 500 - 325}}),
        1);
}

}  // namespace
