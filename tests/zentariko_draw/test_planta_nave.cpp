// Plan of a nave and its dimensions.
#include <gtest/gtest.h>

#include "tests/zentariko_draw/lienzo_nave.h"
#include "zentariko/regular/cotas_planta.h"
#include "zentariko/regular/pasos.h"
#include "zentariko/regular/planta.h"

using namespace lienzo;

namespace {

// One section set serves as the left, right and nave section. The first test's 974 × 325 outlines
// come from its second, fifth and fourth values: 950 + 2 · 12 deep and 325 wide.
constexpr SeccionesPortico k30_10{300, 950, 8, 325, 12, 875, 625, 7, 325, 12, 625, 625, 6, 200, 10};

// The default building: one nave 30 m × 50 m, two intermediate frames, five
// facade columns a side, text height 250.
struct Edificio : Lienzo {
    NaveZentariko nave;
    Edificio(double longitud = 50000, int porticos = 2, int pilares = 5) {
        nave.luzNave = 30000;
        nave.longitudNave = longitud;
        nave.alturaPortico = 10000;
        nave.numPorticosIntermedios = static_cast<int16_t>(porticos);
        nave.alturaTexto = 250;
        nave.esPrimera = 1;
        nave.esUltima = 1;
        nave.pendienteCubierta = 0.1;
        auto& z = estado.zentariko;
        z.longitudMaxima = longitud;
        // Frame gaps are indexed from 1 and split the length evenly: 2 intermediate frames give 3
        // gaps of 16666.67.
        for (int k = 1; k <= porticos + 1; ++k) z.distPorticos[k] = longitud / (porticos + 1);
        for (int s = 0; s < 2; ++s) {
            z.numPilaresFachadaNave[s][0] = pilares;
            // Facade gaps divide the fixed 30000 span: 5 columns give 6 gaps of 5000, and 0
            // columns give one gap of 30000.
            for (int j = 1; j <= pilares + 1; ++j) z.huecosFachada[s][0][j] = 30000.0 / (pilares + 1);
        }
        z.seccionIzda = z.seccionDcha = z.seccionNave = k30_10;
    }
};

TEST(PlantaNave, EdificioPorDefecto) {
    Edificio e;
    EstadoSeccionNave sec;
    dibujarPlantaNave(e.estado, e.nave, sec);

    const double tercio = 50000.0 / 3;
    const double X[] = {0, tercio, 2 * tercio, 50000};
    auto ejes = e.de<acad::Line>("ejes");
    // Two longitudinal axes plus one axis per frame: 2 intermediate frames and the two end frames
    // make 4.
    ASSERT_EQ(ejes.size(), 6u);
    // Longitudinal axes first, green and continuous; then one frame axis per
    // frame with the layer's colour and linetype.
    EXPECT_TRUE(hayLinea({ejes[0]}, {0, 0}, {50000, 0}));
    EXPECT_TRUE(hayLinea({ejes[1]}, {0, 30000}, {50000, 30000}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(ejes[i]->Color(), 3);
        EXPECT_EQ(ejes[i]->Linetype(), "Continuous");
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(hayLinea({ejes[2 + i]}, {X[i], 0}, {X[i], 30000}));
        EXPECT_EQ(ejes[2 + i]->Color(), acad::acByLayer);
        EXPECT_EQ(ejes[2 + i]->Linetype(), "ByLayer");
    }

    // Column outlines 325 along X and 974 along Y (knee depth 950, flange 12),
    // each with a solid fill; five facade squares of 325 a side.
    auto pilares = e.de<acad::Polyline>("pilares");
    auto rellenos = e.de<acad::Hatch>("pilares");
    // 4 frames × 2 columns + 2 facades × 5 columns = 18 outlines, each with one hatch.
    ASSERT_EQ(pilares.size(), 18u);
    ASSERT_EQ(rellenos.size(), 18u);
    // Matches a closed rectangle only when its vertices run (x0,y0), (x0,y1), (x1,y1), (x1,y0) and
    // back to (x0,y0), to 1e-6.
    auto esRect = [](const std::shared_ptr<acad::Polyline>& p, double x0, double x1, double y0, double y1) {
        const auto c = p->Coordinates();
        const acad::DoubleList esperado{x0, y0, 0, x0, y1, 0, x1, y1, 0, x1, y0, 0, x0, y0, 0};
        if (c.size() != esperado.size()) return false;
        for (size_t i = 0; i < c.size(); ++i)
            if (std::abs(c[i] - esperado[i]) > 1e-6) return false;
        return true;
    };
    for (int i = 0; i < 4; ++i) {
        // 974 / 2 = 487, so near outlines span y -487 to 487 and far ones 29513 to 30487.
        EXPECT_TRUE(esRect(pilares[2 * i], X[i] - 162.5, X[i] + 162.5, -487, 487)) << i;
        EXPECT_TRUE(esRect(pilares[2 * i + 1], X[i] - 162.5, X[i] + 162.5, 29513, 30487)) << i;
    }
    for (int s = 0; s < 2; ++s)
        for (int j = 1; j <= 5; ++j) {
            const double x = s == 0 ? 0 : 50000, y = 5000.0 * j;
            // Facade outlines follow the 8 frame outlines, 5 per side, with the first facade at x
            // 0 and the second at 50000.
            EXPECT_TRUE(esRect(pilares[8 + 5 * s + j - 1], x - 162.5, x + 162.5, y - 162.5, y + 162.5))
                << s << j;
        }
    for (const auto& h : rellenos) {
        EXPECT_EQ(h->PatternName(), "SOLID");
        EXPECT_TRUE(h->AssociativeHatch());
        EXPECT_EQ(h->NumberOfLoops(), 1);
    }

    // Rafter lines at X ∓ 162.5 between the columns' inner faces.
    auto cabios = e.de<acad::Line>("portico");
    ASSERT_EQ(cabios.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        // Rafters stop at the inner faces, 487 and 29513.
        EXPECT_TRUE(hayLinea({cabios[2 * i]}, {X[i] - 162.5, 487}, {X[i] - 162.5, 29513}));
        EXPECT_TRUE(hayLinea({cabios[2 * i + 1]}, {X[i] + 162.5, 487}, {X[i] + 162.5, 29513}));
    }
}

// Two naves side by side: which frames each draws, and who draws the columns
// of the line they share.
TEST(PlantaNave, NavesEscalonadas) {
    struct Caso {
        const char* nombre;
        double desp2, long2;
        std::vector<double> porticos1, pilaresDcha1, porticos2;
        std::pair<double, double> ejeCompartido;
    };
    const Caso casosTabla[] = {
        {"segunda_mas_corta",
         0,
         40000,
         {0, 16000, 32000, 48000},
         {48000},
         {0, 16000, 32000, 40000},
         {0, 48000}},
        {"segunda_empieza_despues",
         20000,
         28000,
         {0, 16000, 32000, 48000},
         {0, 16000},
         {20000, 32000, 48000},
         {0, 48000}},
    };
    for (const auto& c : casosTabla) {
        SCOPED_TRACE(c.nombre);
        Edificio e(48000);
        e.estado.zentariko.seccionIzda = e.estado.zentariko.seccionDcha = k30_10;
        // With no facade columns, every "pilares" outline comes from a frame.
        for (auto& p : e.estado.zentariko.numPilaresFachadaNave) p.fill(0);
        // n1 gets the second nave's offset and length as its right neighbour; n2 gets the first's
        // as its left.
        NaveZentariko n1 = e.nave, n2 = e.nave;
        n1.esUltima = 0;
        n1.desplazamientoDcha = c.desp2;
        n1.longitudDcha = c.long2;
        n2.esPrimera = 0;
        n2.yOrigen = 30000;
        n2.desplazamientoNave = c.desp2;
        n2.longitudNave = c.long2;
        n2.desplazamientoIzda = 0;
        n2.longitudIzda = 48000;
        n2.indiceNave = 1;

        // Frame axes are the vertical ones; the exact x comparison picks them out from the
        // longitudinal axes.
        auto ejesPorticos = [&](size_t desde) {
            std::vector<double> x;
            for (const auto& l : e.de<acad::Line>("ejes", desde))
                if (l->StartPoint().x == l->EndPoint().x) x.push_back(l->StartPoint().x);
            return x;
        };
        dibujarPorticosPlanta(e.estado, n1);
        EXPECT_EQ(ejesPorticos(0), c.porticos1);
        std::vector<double> lejanos;
        for (const auto& p : e.de<acad::Polyline>("pilares"))
            if (p->Coordinate(0).y > 29000) lejanos.push_back(p->Coordinate(0).x + 162.5);
        // n1 draws its far column only at frames the second nave lacks: in the first case 48000,
        // past n2's end at 40000; in the second case 0 and 16000, before n2 starts at 20000.
        EXPECT_EQ(lejanos, c.pilaresDcha1);

        const size_t antes = static_cast<size_t>(e.ms().Count());
        dibujarEjesLongitudinales(e.estado, n2);
        // The shared line's axis, then the last nave's far axis.
        auto eje = e.de<acad::Line>("ejes", antes);
        ASSERT_EQ(eje.size(), 2u);
        // In both cases the shared axis runs from 0 to 48000, covering both naves' extents.
        EXPECT_TRUE(hayLinea({eje[0]}, {c.ejeCompartido.first, 30000}, {c.ejeCompartido.second, 30000}));
        const size_t antesPorticos = static_cast<size_t>(e.ms().Count());
        dibujarPorticosPlanta(e.estado, n2);
        EXPECT_EQ(ejesPorticos(antesPorticos), c.porticos2);
        // The second nave, the last, draws both its columns at every frame.
        EXPECT_EQ(e.de<acad::Polyline>("pilares", antesPorticos).size(), 2 * c.porticos2.size());
    }
}

// Columns of different rows at the two lines: the first rafter line runs
// from the near column's edge to the far column's, the second at the near
// edge plus the far flange width; the outlines follow each row.
TEST(PlantaNave, CabiosEntrePilaresDeDistintaFila) {
    Edificio e(48000, 2, 0);
    auto& z = e.estado.zentariko;
    z.seccionIzda = {500, 500, 8, 300, 15, 875, 625, 7, 325, 12, 625, 625, 6, 200, 10};
    z.seccionDcha = {400, 400, 8, 200, 10, 875, 625, 7, 325, 12, 625, 625, 6, 200, 10};
    dibujarPorticosPlanta(e.estado, e.nave);
    auto cabios = e.de<acad::Line>("portico");
    auto pilares = e.de<acad::Polyline>("pilares");
    ASSERT_EQ(cabios.size(), 8u);
    ASSERT_EQ(pilares.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        const double X = 16000.0 * i;
        SCOPED_TRACE(X);
        // Near outline 300 × (500 + 2 · 15), far outline 200 × (400 + 2 · 10).
        EXPECT_PRED_FORMAT3(puntoCerca, pilares[2 * i]->Coordinate(0), (acad::Point{X - 150, -265}), 1e-9);
        EXPECT_PRED_FORMAT3(puntoCerca, pilares[2 * i]->Coordinate(2), (acad::Point{X + 150, 265}), 1e-9);
        EXPECT_PRED_FORMAT3(puntoCerca, pilares[2 * i + 1]->Coordinate(0), (acad::Point{X - 100, 29790}),
                            1e-9);
        EXPECT_PRED_FORMAT3(puntoCerca, pilares[2 * i + 1]->Coordinate(2), (acad::Point{X + 100, 30210}),
                            1e-9);
        EXPECT_TRUE(hayLinea({cabios[2 * i]}, {X - 150, 265}, {X - 100, 29790}));
        // The second rafter is vertical at X - 150 + 200 = X + 50, the near edge plus the far
        // flange width.
        EXPECT_TRUE(hayLinea({cabios[2 * i + 1]}, {X + 50, 265}, {X + 50, 29790}));
    }
}

// An intermediate position on the nave's end is drawn twice there.
TEST(PlantaNave, PorticoEnElFinalSeDibujaDosVeces) {
    Edificio e(48000, 3, 0);
    auto& d = e.estado.zentariko.distPorticos;
    // The three intermediate gaps already reach 48000 and the last gap is 0, so an intermediate
    // frame falls on the end frame at x 48000.
    d[1] = 16000, d[2] = 16000, d[3] = 16000, d[4] = 0;
    dibujarPorticosPlanta(e.estado, e.nave);
    int enFinal = 0;
    for (const auto& l : e.de<acad::Line>("ejes")) enFinal += l->StartPoint().x == 48000;
    EXPECT_EQ(enFinal, 2);
}

struct Cota {
    acad::Point a, b;
    acad::Point texto;
};

// Collects the aligned dimensions in the order they were drawn, which the tests compare index by
// index.
std::vector<Cota> cotasDe(Lienzo& l) {
    std::vector<Cota> v;
    for (const auto& d : l.de<acad::DimAligned>("cotas"))
        v.push_back({d->ExtLine1Point(), d->ExtLine2Point(), d->TextPosition()});
    return v;
}

TEST(CotasPlanta, EdificioPorDefecto) {
    Edificio e;
    acotarPlantaNave(e.estado, e.nave);
    const double t = 50000.0 / 3;
    // Expected order: span at x -2250, 6 left facade gaps with text at -1500, 6 right gaps at
    // 51500, overall length, 3 near frame gaps, 3 far frame gaps; 20 in all.
    std::vector<Cota> esperadas{{{0, 0}, {0, 30000}, {-2250, 15000}}};
    for (int j = 1; j <= 6; ++j)
        esperadas.push_back({{0, 5000.0 * (j - 1)}, {0, 5000.0 * j}, {-1500, 5000.0 * j - 2500}});
    for (int j = 1; j <= 6; ++j)
        esperadas.push_back({{50000, 5000.0 * (j - 1)}, {50000, 5000.0 * j}, {51500, 5000.0 * j - 2500}});
    esperadas.push_back({{0, 0}, {50000, 0}, {25000, -2250}});
    const double p[] = {0, t, 2 * t, 50000};
    for (int i = 1; i <= 3; ++i)
        esperadas.push_back({{p[i - 1], 0}, {p[i], 0}, {(p[i - 1] + p[i]) / 2, -1500}});
    for (int i = 1; i <= 3; ++i)
        esperadas.push_back({{p[i - 1], 30000}, {p[i], 30000}, {(p[i - 1] + p[i]) / 2, 31500}});

    const auto reales = cotasDe(e);
    ASSERT_EQ(reales.size(), esperadas.size());
    for (size_t i = 0; i < reales.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_PRED_FORMAT3(puntoCerca, reales[i].a, esperadas[i].a, 1e-6);
        EXPECT_PRED_FORMAT3(puntoCerca, reales[i].b, esperadas[i].b, 1e-6);
        EXPECT_PRED_FORMAT3(puntoCerca, reales[i].texto, esperadas[i].texto, 1e-6);
    }
    auto dims = e.de<acad::DimAligned>("cotas");
    EXPECT_NEAR(dims[0]->Measurement(), 30000, 1e-6);
    // Index 13 follows the span and the 12 facade gaps: 1 + 6 + 6.
    EXPECT_NEAR(dims[13]->Measurement(), 50000, 1e-6);
}

TEST(CotasPlanta, SegunPosicionDeLaNave) {
    struct Caso {
        const char* nombre;
        int16_t primera, ultima;
        double desplazamiento, longitud;
        size_t cotas;
        std::vector<double> cadena;
    };
    // Default gaps: frames at 16666.67 and 33333.33 of a 50 m building.
    const double t = 50000.0 / 3;
    // The counts follow 13, plus 1 for the overall length on a first nave, plus one gap per pair
    // of chain points when the nave is first or last. For example, primera_empieza_en_portico
    // gives 13 + 1 + 3; an intermediate nave gets no chain dimensions.
    const Caso casosTabla[] = {
        {"intermedia", 0, 0, 0, 50000, 13, {0, t, 2 * t, 50000}},
        {"primera", 1, 0, 0, 50000, 13 + 4, {0, t, 2 * t, 50000}},
        {"ultima", 0, 1, 0, 50000, 13 + 3, {0, t, 2 * t, 50000}},
        // A nave that does not span the building chains only its own frames.
        {"primera_desplazada", 1, 0, 20000, 30000, 13 + 3, {20000, 2 * t, 50000}},
        {"ultima_corta", 0, 1, 0, 30000, 13 + 2, {0, t, 30000}},
        // A frame standing exactly on the nave's end or start stays in the chain.
        {"ultima_termina_en_portico", 0, 1, 0, 2 * t, 13 + 3, {0, t, 2 * t, 2 * t}},
        {"primera_empieza_en_portico", 1, 0, t, 50000 - t, 13 + 4, {t, t, 2 * t, 50000}},
    };
    for (const auto& c : casosTabla) {
        SCOPED_TRACE(c.nombre);
        Edificio e;
        e.nave.esPrimera = c.primera;
        e.nave.esUltima = c.ultima;
        e.nave.desplazamientoNave = c.desplazamiento;
        e.nave.longitudNave = c.longitud;
        acotarPlantaNave(e.estado, e.nave);
        EXPECT_EQ(cotasDe(e).size(), c.cotas);
        EXPECT_EQ(posicionesCadenaPorticos(e.estado, e.nave), c.cadena);
        if (c.primera == 1) {
            // Overall length from the nave's offset to the building's end.
            auto general = cotasDe(e)[13];
            EXPECT_PRED_FORMAT3(puntoCerca, general.a, (acad::Point{c.desplazamiento, 0}), 1e-6);
            EXPECT_PRED_FORMAT3(puntoCerca, general.b, (acad::Point{50000, 0}), 1e-6);
        }
        for (const auto& d : e.de<acad::DimAligned>("cotas"))
            EXPECT_GE(d->ExtLine2Point().x, d->ExtLine1Point().x);
    }
}

TEST(CotasPlanta, FachadaSinPilares) {
    Edificio e(50000, 2, 0);
    e.nave.esPrimera = e.nave.esUltima = 0;
    acotarPlantaNave(e.estado, e.nave);
    const auto c = cotasDe(e);
    // With no facade columns each side has one 30000 gap, with its text at the midpoint y 15000;
    // an intermediate nave adds no overall length or chain.
    ASSERT_EQ(c.size(), 3u);
    EXPECT_PRED_FORMAT3(puntoCerca, c[1].texto, (acad::Point{-1500, 15000}), 1e-6);
    EXPECT_PRED_FORMAT3(puntoCerca, c[2].texto, (acad::Point{51500, 15000}), 1e-6);
}

}  // namespace
