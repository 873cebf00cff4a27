// The irregular nave's dimensions and axes, measured from the outline's
// extents.
#include <gtest/gtest.h>

#include "lienzo_irregular_quersal.h"

using namespace lienzo_irregular;

namespace {

// The axes of the dimension stage: lines on "ejes" with their colour by
// layer (the plan's pieces on the same layer carry colours 2 and 3).
std::vector<std::shared_ptr<acad::Line>> ejes(Lienzo& l, size_t desde) {
    std::vector<std::shared_ptr<acad::Line>> v;
    for (const auto& e : l.de<acad::Line>("ejes", desde))
        if (e->Color() == acad::acByLayer) v.push_back(e);
    return v;
}

struct Cota {
    acad::Point a, b, t;
};

void comprobarCotas(const std::vector<std::shared_ptr<acad::DimAligned>>& reales,
                    const std::vector<Cota>& esperadas) {
    ASSERT_EQ(reales.size(), esperadas.size());
    for (size_t i = 0; i < reales.size(); ++i) {
        SCOPED_TRACE("dimension " + std::to_string(i));
        EXPECT_PRED_FORMAT3(puntoCerca, reales[i]->ExtLine1Point(), esperadas[i].a, 1e-6);
        EXPECT_PRED_FORMAT3(puntoCerca, reales[i]->ExtLine2Point(), esperadas[i].b, 1e-6);
        EXPECT_PRED_FORMAT3(puntoCerca, reales[i]->TextPosition(), esperadas[i].t, 1e-6);
    }
}

// The half-module chain along Y = y from X = x, texts at yTexto.
void cadena(std::vector<Cota>& v, const std::vector<double>& semimodulos, double x, double y, double yTexto) {
    for (double s : semimodulos) {
        v.push_back({{x, y, 0}, {x + s, y, 0}, {x + s / 2, yTexto, 0}});
        x += s;
    }
}

}  // namespace

TEST(CotasIrregulares, UnaNaveEnUnRectangulo) {
    // Text height 250: the overall text 4500 below the first line, the
    // chains' 3750 beyond their lines, the spans' 3750 (plan) and 1500
    // (section) to the right; axes with linetype scale 2.
    ObraIrregular o(rectangulo(), {naveIrregular(30000)});
    o.modulos({{4000, 6000}, {5000, 5000}});
    const size_t desde = o.dibujar();
    const double hn = o.llamadas[0].tamanoPilarInicio / 2.0;
    const double xt = 61000 + 10000 + kAlturaPlacaCumbrera, xs = xt + 10000;
    const std::vector<double> semis = {4000, 6000, 5000, 5000};

    std::vector<Cota> e;
    e.push_back({{1000, 500, 0}, {61000, 500, 0}, {31000, 500 - 4500, 0}});
    cadena(e, semis, 1000, 500, 500 - 3750);
    cadena(e, semis, 1000, 30500, 30500 + 3750);
    e.push_back({{61000, 500, 0}, {61000, 30500, 0}, {61000 + 3750, 15500, 0}});
    e.push_back({{xs, 500, 0}, {xs, 30500, 0}, {xs + 1500, 15500, 0}});
    e.push_back({{xs, 30500, 0}, {xt, 30500, 0}, {(xs + xt) / 2, 30500 + 1500, 0}});
    e.push_back({{xs, 500, 0}, {xt, 500, 0}, {(xs + xt) / 2, 500 - 1500, 0}});
    comprobarCotas(o.de<acad::DimAligned>("cotas", desde), e);

    const auto lineasEje = ejes(o, desde);
    ASSERT_EQ(lineasEje.size(), 4u);
    const acad::Point ext[4][2] = {{{1000, 500 - hn, 0}, {1000, 30500 + hn, 0}},
                                   {{61000, 500 - hn, 0}, {61000, 30500 + hn, 0}},
                                   {{1000 - hn, 300, 0}, {61000 + hn, 300, 0}},
                                   {{1000 - hn, 30500, 0}, {61000 + hn, 30500, 0}}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_PRED_FORMAT3(puntoCerca, lineasEje[i]->StartPoint(), ext[i][0], 1e-6);
        EXPECT_PRED_FORMAT3(puntoCerca, lineasEje[i]->EndPoint(), ext[i][1], 1e-6);
        EXPECT_DOUBLE_EQ(lineasEje[i]->LinetypeScale(), 2);
    }
}

TEST(CotasIrregulares, RectanguloComoLaPlantaRegularMovida) {
    // The chains and the section's dimensions measure what the regular
    // plan measures, moved to the outline's frame.
    NaveObra n = naveIrregular(30000);
    n.longitud = 60000;
    Obra regular({n});
    regular.modulos(std::vector<std::pair<double, double>>(6, {4000, 6000}));
    regular.dibujar();
    ObraIrregular o(rectangulo(), {n});
    o.modulos(std::vector<std::pair<double, double>>(6, {4000, 6000}));
    o.dibujar();
    auto medidas = [](Lienzo& l) {
        std::vector<std::pair<acad::Point, acad::Point>> v;
        for (const auto& d : l.de<acad::DimAligned>("cotas"))
            v.push_back({d->ExtLine1Point(), d->ExtLine2Point()});
        return v;
    };
    const auto r = medidas(regular), i = medidas(o);
    // Regular: D1, 12 + 12 chain, D4, D5, D6, D7, then 2 × 5 gable bays.
    // Irregular: D1, 12 + 12 chain, D4, D5, D6, D7.
    ASSERT_EQ(r.size(), 29u + 10u);
    ASSERT_EQ(i.size(), 29u);
    for (size_t k = 0; k < 29; ++k) {
        SCOPED_TRACE(k);
        const acad::Point d{1000, 500, 0};
        EXPECT_PRED_FORMAT3(puntoCerca, i[k].first, (acad::Point{r[k].first.x + d.x, r[k].first.y + d.y, 0}),
                            1e-6);
        EXPECT_PRED_FORMAT3(puntoCerca, i[k].second,
                            (acad::Point{r[k].second.x + d.x, r[k].second.y + d.y, 0}), 1e-6);
    }
}

TEST(CotasIrregulares, TresNavesEnU) {
    // Only the first draws the overall dimension, the low chain and the
    // near column height; only the last the far chain, the far column
    // height and the top axis; each its spans and the three other axes, the
    // two transverse ones over the whole outline each time.
    ObraIrregular o(enU(), {naveIrregular(10000), naveIrregular(15000, "Si"), naveIrregular(15000)});
    o.modulos(std::vector<std::pair<double, double>>(6, {5000, 5000}));
    const double a = 250;
    struct Esperado {
        int cotas, ejes;
    };
    // First: D1 + 12 + D4 + D5 + D7; middle: D4 + D5; last: 12 + D4 + D5 + D6.
    const Esperado esperado[3] = {{16, 3}, {2, 3}, {15, 4}};
    double origen = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        NaveQuersal n = o.argumentos(i, origen);
        const size_t desde = static_cast<size_t>(o.ms().Count());
        dibujarNaveIrregularQuersal(o.estado, n);
        const auto cotas = o.de<acad::DimAligned>("cotas", desde);
        const auto lineasEje = ejes(o, desde);
        EXPECT_EQ(static_cast<int>(cotas.size()), esperado[i].cotas);
        ASSERT_EQ(static_cast<int>(lineasEje.size()), esperado[i].ejes);
        const double hn = n.tamanoPilarInicio / 2.0, y0 = origen, yf = origen + n.luzNave;
        EXPECT_TRUE(hayLineaEje(lineasEje, {0, -hn}, {0, 40000 + hn}));
        EXPECT_TRUE(hayLineaEje(lineasEje, {60000, -hn}, {60000, 40000 + hn}));
        EXPECT_TRUE(
            hayLineaEje(lineasEje, {-hn, y0 - (i == 0 ? 200 : 0)}, {60000 + hn, y0 - (i == 0 ? 200 : 0)}));
        // The span in plan at the outline's end, 15 text heights beyond.
        bool vano = false;
        for (const auto& d : cotas)
            vano = vano || (mismoPunto(d->ExtLine1Point(), {60000, y0, 0}) &&
                            mismoPunto(d->ExtLine2Point(), {60000, yf, 0}) &&
                            mismoPunto(d->TextPosition(), {60000 + 15 * a, (y0 + yf) / 2, 0}));
        EXPECT_TRUE(vano);
        origen += n.luzNave;
    }
}

TEST(CotasIrregulares, CadenaPorOrientacionYSemimoduloNulo) {
    // orientacion 1 dimensions each module's blind half first; a half of 0
    // (a row that starts on a bearing beam) is dimensioned too, measuring 0,
    // and the drawing saves and passes the audit.
    struct Caso {
        int16_t orientacion;
        std::vector<double> cadena;
    };
    const Caso casos[] = {{0, {0, 6000, 4000, 6000}}, {1, {6000, 0, 6000, 4000}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.orientacion);
        ObraIrregular o(rectangulo(), {naveIrregular(30000)});
        o.modulos({{0, 6000}, {4000, 6000}});
        o.estado.quersal.orientacion = c.orientacion;
        const size_t desde = o.dibujar();
        const auto cotas = o.de<acad::DimAligned>("cotas", desde);
        ASSERT_GE(cotas.size(), 1 + c.cadena.size());
        double x = 1000;
        for (size_t k = 0; k < c.cadena.size(); ++k) {
            const auto& d = cotas[1 + k];
            EXPECT_PRED_FORMAT3(puntoCerca, d->ExtLine1Point(), (acad::Point{x, 500, 0}), 1e-6);
            EXPECT_PRED_FORMAT3(puntoCerca, d->ExtLine2Point(), (acad::Point{x + c.cadena[k], 500, 0}), 1e-6);
            EXPECT_NEAR(d->Measurement(), c.cadena[k], 1e-9);
            x += c.cadena[k];
        }
        EXPECT_EQ(o.guardarYAuditar("quersal_irregular_semimodulo_nulo"), "");
    }
}

TEST(CotasIrregulares, EjesYCotaTotalDesdeLosExtremosDelContorno) {
    // One nave filling each outline: the transverse axes at the outline's X
    // extremes over its whole Y extent, the first line's axis 200 below the
    // lowest Y, the top axis on the greatest Y, the overall dimension over
    // the X extent: none of them cut by the outline.
    struct Caso {
        const char* nombre;
        std::vector<V> (*contorno)();
        double xMin, xMax, yMin, yMax;
    };
    const Caso casos[] = {
        {"rectangulo", rectangulo, 1000, 61000, 500, 30500},
        {"U", enU, 0, 60000, 0, 40000},
        {"lado inclinado", inclinado, 0, 60000, 0, 30000},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ObraIrregular o(c.contorno(), {naveIrregular(c.yMax - c.yMin)});
        o.modulos(std::vector<std::pair<double, double>>(6, {5000, 5000}));
        const size_t desde = o.dibujar();
        const double hn = o.llamadas[0].tamanoPilarInicio / 2.0;
        const auto lineasEje = ejes(o, desde);
        ASSERT_EQ(lineasEje.size(), 4u);
        EXPECT_TRUE(hayLineaEje(lineasEje, {c.xMin, c.yMin - hn}, {c.xMin, c.yMax + hn}));
        EXPECT_TRUE(hayLineaEje(lineasEje, {c.xMax, c.yMin - hn}, {c.xMax, c.yMax + hn}));
        EXPECT_TRUE(hayLineaEje(lineasEje, {c.xMin - hn, c.yMin - 200}, {c.xMax + hn, c.yMin - 200}));
        EXPECT_TRUE(hayLineaEje(lineasEje, {c.xMin - hn, c.yMax}, {c.xMax + hn, c.yMax}));
        const auto cotas = o.de<acad::DimAligned>("cotas", desde);
        ASSERT_FALSE(cotas.empty());
        EXPECT_NEAR(cotas[0]->Measurement(), c.xMax - c.xMin, 1e-9);
        EXPECT_PRED_FORMAT3(puntoCerca, cotas[0]->TextPosition(),
                            (acad::Point{(c.xMin + c.xMax) / 2, c.yMin - 18 * 250, 0}), 1e-6);
    }
}
