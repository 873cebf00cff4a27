// The irregular nave's plan: its first column-line axis cut by the outline,
// with columns, overlap outlines and posts at the joints inside each piece,
// and the bench-beam lines cut likewise.
#include <gtest/gtest.h>

#include "lienzo_irregular_quersal.h"

using namespace lienzo_irregular;

namespace {

// Six modules of 5000 + 5000: joints at 5000, 15000, .. 55000 from the
// row's start, module starts at 0, 10000, .. 50000.
const std::vector<std::pair<double, double>> kSeisModulos(6, {5000, 5000});

struct Esperado {
    std::vector<std::pair<double, double>> piezas;  // first-axis pieces (x1, x2)
    std::vector<double> pilares;                    // joints with a 200-wide column
    std::vector<double> solapes;                    // joints with an overlap outline
    std::vector<double> postes;                     // module starts with a post
};

struct CasoEje {
    const char* nombre;
    std::vector<V> (*contorno)();
    std::vector<NaveObra> naves;
    int nave;  // the nave looked at
    Esperado e;
};

// What the nave drew in plan on its first column line: the pieces on "Ejes"
// (the layer "ejes"; Color 2) and the outlines on "pilares".
void comprobarEje(ObraIrregular& o, size_t desde, const NaveQuersal& a, const Esperado& e) {
    const double y0 = o.estado.contorno.yMinContorno + a.origenYNave, t = a.tamanoPilarInicio;
    std::vector<std::pair<double, double>> piezas;
    for (const auto& l : o.de<acad::Line>("ejes", desde)) {
        if (l->Color() != 2) continue;
        EXPECT_NEAR(l->StartPoint().y, y0, 1e-9);
        EXPECT_NEAR(l->EndPoint().y, y0, 1e-9);
        EXPECT_EQ(l->Linetype(), "Continuous");
        piezas.push_back({l->StartPoint().x, l->EndPoint().x});
    }
    ASSERT_EQ(piezas.size(), e.piezas.size());
    for (size_t i = 0; i < piezas.size(); ++i) {
        EXPECT_NEAR(piezas[i].first, e.piezas[i].first, 1e-6);
        EXPECT_NEAR(piezas[i].second, e.piezas[i].second, 1e-6);
    }
    const auto pl = o.de<acad::Polyline>("pilares", desde);
    EXPECT_EQ(pl.size(), e.pilares.size() + e.solapes.size() + e.postes.size());
    for (double x : e.pilares)
        EXPECT_EQ(cuantosContornos(pl, rect(x - 100, x + 100, y0 - t / 2, y0 + t / 2)), 1)
            << "column at " << x;
    const double yb = y0 - t / 2;
    for (double x : e.solapes)
        EXPECT_EQ(cuantosContornos(pl, {{x - t / 2, yb + 350, 0},
                                        {x + t / 2, yb + 350, 0},
                                        {x + t / 2, yb + 150, 0},
                                        {x - t / 2, yb + 150, 0}}),
                  1)
            << "overlap outline at " << x;
    for (double x : e.postes)
        EXPECT_EQ(cuantosContornos(pl, rect(x - 60, x + 60, y0 - t / 2, y0 + t / 2)), 1) << "post at " << x;
}

}  // namespace

TEST(NavePlanoIrregular, PrimerEjeCortadoConPilaresSolapesYPostes) {
    const std::vector<CasoEje> casos = {
        // The first nave of a rectangle: its axis lies along the outline's
        // lowest edge, one piece over the whole edge; a column at every
        // joint and a post at every module start (the first edge counts as
        // a crane line).
        {"rectangulo, primera nave",
         rectangulo,
         {naveIrregular(30000)},
         0,
         {{{1000, 61000}},
          {6000, 16000, 26000, 36000, 46000, 56000},
          {},
          {1000, 11000, 21000, 31000, 41000, 51000}}},
        // The second nave of a U, no crane: the line at y = 20000 crosses
        // both arms; the joints in the notch get nothing, the others the
        // overlap outline, and no post stands anywhere.
        {"U, segunda nave sin grua",
         enU,
         {naveIrregular(20000), naveIrregular(20000)},
         1,
         {{{0, 20000}, {40000, 60000}}, {}, {5000, 15000, 45000, 55000}, {}}},
        // The same with a crane in the second nave: columns and posts; the
        // starts at 20000 and 40000 lie on the pieces' ends and count.
        {"U, segunda nave con grua",
         enU,
         {naveIrregular(20000), naveIrregular(20000, "Si")},
         1,
         {{{0, 20000}, {40000, 60000}}, {5000, 15000, 45000, 55000}, {}, {0, 10000, 20000, 40000, 50000}}},
        // An inclined far edge y = 18000 + 0.2·x: the second nave's line at
        // y = 20000 enters the outline at x = 10000.
        {"lado inclinado, segunda nave sin grua",
         inclinado,
         {naveIrregular(20000), naveIrregular(10000)},
         1,
         {{{10000, 60000}}, {}, {15000, 25000, 35000, 45000, 55000}, {}}},
        {"lado inclinado, segunda nave con grua",
         inclinado,
         {naveIrregular(20000), naveIrregular(10000, "Si")},
         1,
         {{{10000, 60000}}, {15000, 25000, 35000, 45000, 55000}, {}, {10000, 20000, 30000, 40000, 50000}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ObraIrregular o(c.contorno(), c.naves);
        o.modulos(kSeisModulos);
        // Everything of the naves before the one looked at first.
        const size_t base = static_cast<size_t>(o.ms().Count());
        size_t desde = base;
        double origen = 0;
        for (int i = 0; i < static_cast<int>(c.naves.size()); ++i) {
            NaveQuersal a = o.argumentos(i, origen);
            if (i == c.nave) desde = static_cast<size_t>(o.ms().Count());
            dibujarNaveIrregularQuersal(o.estado, a);
            if (i == c.nave) {
                // Only the plan: everything up to the first bench-beam line.
                comprobarEje(o, desde, a, c.e);
                break;
            }
            origen += c.naves[i].luz;
        }
    }
}

TEST(NavePlanoIrregular, OrientacionYModuloQueEmpiezaEnJunta) {
    // orientacion 1 puts each joint C after the module start; a first half
    // of 0 puts the joint on the start, so column and post share the X.
    ObraIrregular o(rectangulo(), {naveIrregular(30000)});
    o.modulos({{0, 6000}, {4000, 6000}});
    o.estado.quersal.orientacion = 1;
    const size_t desde = static_cast<size_t>(o.ms().Count());
    NaveQuersal a = o.argumentos(0, 0);
    dibujarNaveIrregularQuersal(o.estado, a);
    comprobarEje(o, desde, a, {{{1000, 61000}}, {7000, 13000}, {}, {1000, 7000}});

    ObraIrregular p(rectangulo(), {naveIrregular(30000)});
    p.modulos({{0, 6000}, {4000, 6000}});
    const size_t desdeP = static_cast<size_t>(p.ms().Count());
    NaveQuersal b = p.argumentos(0, 0);
    dibujarNaveIrregularQuersal(p.estado, b);
    comprobarEje(p, desdeP, b, {{{1000, 61000}}, {1000, 11000}, {}, {1000, 7000}});
}

struct CasoBanco {
    const char* nombre;
    std::vector<V> (*contorno)();
    std::vector<NaveObra> naves;
    double nieve;
    int nave;
    // Y of each line and its pieces, from the first column line outwards.
    std::vector<std::pair<double, std::vector<std::pair<double, double>>>> lineas;
};

TEST(NavePlanoIrregular, LineasDeBancoCortadasPorElContorno) {
    const double e3 = 20000.0 / 6, e2 = 10000.0 / 3;
    const std::vector<CasoBanco> casos = {
        // Span 30000, snow 80: 8 lines 3333.33 apart, each across the whole
        // rectangle.
        {"rectangulo",
         rectangulo,
         {naveIrregular(30000)},
         80,
         0,
         [] {
             std::vector<std::pair<double, std::vector<std::pair<double, double>>>> v;
             for (int k = 1; k <= 8; ++k) v.push_back({500 + k * 30000.0 / 9, {{1000, 61000}}});
             return v;
         }()},
        // Span 20000 (5 lines 3333.33 apart): below the notch one piece,
        // above it two.
        {"U, primera nave",
         enU,
         {naveIrregular(20000), naveIrregular(20000)},
         80,
         0,
         {{e3, {{0, 60000}}},
          {2 * e3, {{0, 60000}}},
          {3 * e3, {{0, 60000}}},
          {4 * e3, {{0, 60000}}},
          {5 * e3, {{0, 20000}, {40000, 60000}}}}},
        {"U, segunda nave",
         enU,
         {naveIrregular(20000), naveIrregular(20000)},
         80,
         1,
         {{20000 + e3, {{0, 20000}, {40000, 60000}}},
          {20000 + 2 * e3, {{0, 20000}, {40000, 60000}}},
          {20000 + 3 * e3, {{0, 20000}, {40000, 60000}}},
          {20000 + 4 * e3, {{0, 20000}, {40000, 60000}}},
          {20000 + 5 * e3, {{0, 20000}, {40000, 60000}}}}},
        // Span 10000, snow 100 (spacing 3400): 2 lines 3333.33 apart, each
        // entering the outline where the inclined edge rises above it.
        {"lado inclinado, segunda nave",
         inclinado,
         {naveIrregular(20000), naveIrregular(10000)},
         100,
         1,
         {{20000 + e2, {{(20000 + e2 - 18000) / 0.2, 60000}}},
          {20000 + 2 * e2, {{(20000 + 2 * e2 - 18000) / 0.2, 60000}}}}},
        // Span 36000, snow 80: a whole multiple of 3600, so 9 lines (none on
        // the column lines); the span's line at y = 36000 would be outside.
        {"rectangulo, multiplo exacto",
         [] {
             return std::vector<V>{{0, 0}, {50000, 0}, {50000, 36000}, {0, 36000}};
         },
         {naveIrregular(36000)},
         80,
         0,
         [] {
             std::vector<std::pair<double, std::vector<std::pair<double, double>>>> v;
             for (int k = 1; k <= 9; ++k) v.push_back({k * 3600.0, {{0, 50000}}});
             return v;
         }()},
        // A span below the spacing: no line.
        {"luz menor que la separacion",
         [] {
             return std::vector<V>{{0, 0}, {50000, 0}, {50000, 3000}, {0, 3000}};
         },
         {naveIrregular(3000)},
         80,
         0,
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ObraIrregular o(c.contorno(), c.naves);
        o.nieve = c.nieve;
        o.modulos(kSeisModulos);
        double origen = 0;
        for (int i = 0; i <= c.nave; ++i) {
            NaveQuersal a = o.argumentos(i, origen);
            const size_t desde = static_cast<size_t>(o.ms().Count());
            dibujarNaveIrregularQuersal(o.estado, a);
            origen += c.naves[i].luz;
            if (i != c.nave) continue;
            std::vector<std::shared_ptr<acad::Line>> lineas;
            for (const auto& l : o.de<acad::Line>("ejes", desde))
                if (l->Color() == 3) lineas.push_back(l);
            size_t j = 0;
            for (const auto& [y, piezas] : c.lineas) {
                for (const auto& [x1, x2] : piezas) {
                    ASSERT_LT(j, lineas.size());
                    EXPECT_PRED_FORMAT3(puntoCerca, lineas[j]->StartPoint(), (acad::Point{x1, y, 0}), 1e-6);
                    EXPECT_PRED_FORMAT3(puntoCerca, lineas[j]->EndPoint(), (acad::Point{x2, y, 0}), 1e-6);
                    EXPECT_EQ(lineas[j]->Linetype(), "Continuous");
                    ++j;
                }
            }
            EXPECT_EQ(j, lineas.size());
        }
    }
}

TEST(NavePlanoIrregular, DesplazamientoDeLaNaveNoMueveNada) {
    // The nave's offset only slides the construction lines along
    // themselves: every entity of the nave lands where it lands without it.
    auto dibujo = [](double desplazamiento) {
        ObraIrregular o(enU(), {naveIrregular(20000), naveIrregular(20000, "Si")});
        o.naves[1].desplazamiento = desplazamiento;
        o.modulos(kSeisModulos);
        const size_t desde = o.dibujar();
        std::vector<std::vector<double>> v;
        for (int i = static_cast<int>(desde); i < o.ms().Count(); ++i) {
            const auto& e = o.ms().Item(i);
            acad::Point a, b;
            e->GetBoundingBox(a, b);
            v.push_back({a.x, a.y, b.x, b.y});
        }
        return v;
    };
    const auto sin = dibujo(0), con = dibujo(7000);
    ASSERT_EQ(sin.size(), con.size());
    for (size_t i = 0; i < sin.size(); ++i)
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(sin[i][k], con[i][k], 1e-6) << "entity " << i;
}

TEST(NavePlanoIrregular, NaveSinLuzNoDibujaNiEscribe) {
    // A span of 0 (the dialogs refuse it) has no bays to divide by: the
    // nave is left out and the caller's row length is left alone.
    ObraIrregular o(rectangulo(), {naveIrregular(30000)});
    o.modulos(kSeisModulos);
    for (double luz : {0.0, -5.0}) {
        NaveQuersal a = o.argumentos(0, 0);
        a.luzNave = luz;
        a.longitudTotal = 12345;
        const int antes = o.ms().Count();
        dibujarNaveIrregularQuersal(o.estado, a);
        EXPECT_EQ(o.ms().Count(), antes);
        EXPECT_EQ(a.longitudTotal, 12345);
    }
}

TEST(NavePlanoIrregular, RechazosAntesDeDibujar) {
    // A height outside what the dialogs accept, more modules than the row
    // holds or no text height: refused before anything is drawn.
    struct Caso {
        const char* nombre;
        void (*cambiar)(NaveQuersal&);
    };
    const Caso casos[] = {
        {"altura baja", [](NaveQuersal& a) { a.alturaNave = 80; }},
        {"altura alta", [](NaveQuersal& a) { a.alturaNave = 40000; }},
        {"demasiados modulos", [](NaveQuersal& a) { a.numModulos = 101; }},
        {"sin altura de texto", [](NaveQuersal& a) { a.alturaTexto = 0; }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ObraIrregular o(rectangulo(), {naveIrregular(30000)});
        o.modulos(kSeisModulos);
        NaveQuersal a = o.argumentos(0, 0);
        c.cambiar(a);
        const int antes = o.ms().Count();
        EXPECT_THROW(dibujarNaveIrregularQuersal(o.estado, a), ErrorGenerador);
        EXPECT_EQ(o.ms().Count(), antes);
    }
}
