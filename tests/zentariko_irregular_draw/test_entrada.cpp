// The entry: checks, free interior height, the naves' arguments, the whole run.
#include <gtest/gtest.h>

#include "kit/errores.h"
#include "kit/tablas.h"
#include "lienzo_irregular.h"
#include "zentariko/irregular/entrada.h"
#include "zentariko/irregular/nave.h"

using namespace lienzo;

namespace {

// The outline spans 50000 in x, the length every nave reports, and 60000 in y, the sum of the
// spans in the single-nave case.
const std::vector<V> kRectangulo{{1000, 2000}, {51000, 2000}, {51000, 62000}, {1000, 62000}};

// Builds a canvas with an outline and stubs out both services. The stubs record what they receive,
// so each test can inspect the arguments instead of real drawing.
struct Entrada {
    LienzoIrregular l;
    std::vector<NaveZentariko> naves;
    std::vector<AlturaLibreNave> alturas;
    std::vector<int32_t> resultados;
    ServiciosPlantaIrregular servicios;
    double numNaves = 1, alturaPortico = 10000, alturaTexto = 250;
    int16_t porticos = 2;
    bool libre = false;

    // Every nave gets no crane and the roof slope is 10 percent. The naves see that slope as a
    // pendienteCubierta of 0.1.
    explicit Entrada(std::vector<double> luces) {
        l.contorno(kRectangulo);
        // The three widths add up to 50000, the outline's extent in x.
        l.huecos({16667, 16667, 16666});
        numNaves = static_cast<double>(luces.size());
        l.estado.comun.numNaves = numNaves;
        for (size_t i = 0; i < luces.size(); ++i) {
            l.estado.comun.lucesNave[i] = luces[i];
            l.estado.comun.puenteGruaNave[i] = "No";
        }
        l.estado.zentariko.pendientePorcentaje = 10;
        // Records each nave in the order the entry hands it over; nothing is drawn.
        servicios.dibujarNave = [this](EstadoPrograma&, const NaveZentariko& n) { naves.push_back(n); };
        // Answers the n-th call with resultados[n-1]. A run with libre set must queue one result
        // per nave, or at() throws std::out_of_range.
        servicios.calcularAlturaLibre = [this](EstadoPrograma&, const AlturaLibreNave& a) {
            alturas.push_back(a);
            return resultados.at(alturas.size() - 1);
        };
    }
    void correr() {
        dibujarPlantaIrregularZentariko(l.estado, numNaves, alturaPortico, porticos, alturaTexto, libre,
                                        servicios);
    }
};

// Each nave's yOrigen is the plain sum of the spans before it, so fractions survive. For spans
// 20000.5, 15000 and 10000 the origins are 0, 20000.5 and 35000.5. The outer neighbour span of the
// first and last nave is 0.
TEST(EntradaIrregular, OrigenesDeLasNaves) {
    const struct {
        std::vector<double> luces;
        std::vector<double> origenes;
    } casos[] = {
        {{60000}, {0}}, {{20000.5, 15000}, {0, 20000}}, {{20000.5, 15000, 10000}, {0, 20000.5, 35000.5}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.luces.size());
        Entrada e(c.luces);
        e.correr();
        ASSERT_EQ(e.naves.size(), c.luces.size());
        const size_t n = c.luces.size();
        for (size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            const auto& v = e.naves[i];
            EXPECT_EQ(v.yOrigen, c.origenes[i]);
            EXPECT_EQ(v.luzNave, c.luces[i]);
            // The first nave is flagged 1 at index 0 and the last at n-1. A single nave carries
            // both flags.
            EXPECT_EQ(v.esPrimera, i == 0 ? 1 : 0);
            EXPECT_EQ(v.esUltima, i == n - 1 ? 1 : 0);
            EXPECT_EQ(v.luzIzda, i == 0 ? 0 : c.luces[i - 1]);
            EXPECT_EQ(v.luzDcha, i == n - 1 ? 0 : c.luces[i + 1]);
            EXPECT_EQ(v.longitudNave, 50000);
            EXPECT_EQ(v.desplazamientoNave, 0);
            EXPECT_EQ(v.alturaPortico, 10000);
            EXPECT_DOUBLE_EQ(v.pendienteCubierta, 0.1);
            EXPECT_EQ(v.numPorticosIntermedios, 2);
        }
        EXPECT_TRUE(e.l.mensajes.empty());
        // The outline's four edges, dimensioned after the naves.
        EXPECT_EQ(e.l.de<acad::DimAligned>("cotas").size(), 4u);
        // The view is zoomed exactly once per run, not once per nave.
        EXPECT_EQ(e.l.app->zoomAllRequests, 1);
    }
}

// With libre set, each nave's height query gets the typed 8000 and its own origin. The largest
// answer becomes alturaPorticoCalculada: 10500, 10800 and 10600 give 10800.
TEST(EntradaIrregular, AlturaLibreInterior) {
    const struct {
        std::vector<double> luces;
        std::vector<int32_t> resultados;
        int32_t mayor;
        std::vector<std::string> mensajes;
    } casos[] = {{{30000}, {10500}, 10500, {}},
                 {{20000.5, 15000}, {10500, 10800}, 10800, {}},
                 {{20000.5, 15000, 10000}, {10500, 10800, 10600}, 10800, {"10500"}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.luces.size());
        Entrada e(c.luces);
        e.libre = true;
        e.alturaPortico = 8000;
        e.resultados = c.resultados;
        e.correr();
        EXPECT_EQ(e.l.estado.zentariko.alturaPorticoCalculada, c.mayor);
        EXPECT_EQ(e.l.mensajes, c.mensajes);
        ASSERT_EQ(e.alturas.size(), c.luces.size());
        double y = 0;
        for (size_t i = 0; i < c.luces.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(e.alturas[i].yOrigen, y);  // never rounded here
            EXPECT_EQ(e.alturas[i].alturaPortico, 8000);
            EXPECT_EQ(e.alturas[i].longitudNave, 50000);
            y += c.luces[i];
            // Every nave gets the typed height; it draws with the computed one.
            EXPECT_EQ(e.naves[i].alturaPortico, 8000);
            EXPECT_EQ(e.naves[i].alturaPorticoCalculada, c.mayor);
            EXPECT_TRUE(e.naves[i].alturaLibreInterior);
        }
    }
}

// Each case spoils one input and expects ErrorGenerador with exactly that text. Nothing may reach
// the nave service, model space or the layer table.
TEST(EntradaIrregular, NadaSeDibujaSiFaltaAlgo) {
    const char* const naves = "El número de naves debe ser un número entero de 1 a 10";
    const char* const porticos = "El número de pórticos intermedios debe estar entre 0 y 49";
    const char* const contorno = "No se ha seleccionado el contorno de la planta";
    const struct {
        const char* nombre;
        std::function<void(Entrada&)> estropear;
        const char* mensaje;
    } casos[] = {
        {"sin naves", [](Entrada& e) { e.numNaves = 0; }, naves},
        {"once naves", [](Entrada& e) { e.numNaves = 11; }, naves},
        {"naves con decimales", [](Entrada& e) { e.numNaves = 1.5; }, naves},
        {"cincuenta porticos", [](Entrada& e) { e.porticos = 50; }, porticos},
        {"porticos negativos", [](Entrada& e) { e.porticos = -1; }, porticos},
        {"texto cero", [](Entrada& e) { e.alturaTexto = 0; }, "La altura del texto debe ser mayor que 0"},
        {"pendiente cero", [](Entrada& e) { e.l.estado.zentariko.pendientePorcentaje = 0; },
         "La pendiente de la cubierta debe ser mayor que 0"},
        {"luz cero", [](Entrada& e) { e.l.estado.comun.lucesNave[0] = 0; },
         "La luz de la nave 1 debe ser mayor que 0"},
        {"sin contorno", [](Entrada& e) { e.l.estado.contorno.polilineaContorno.reset(); }, contorno},
        {"contorno borrado", [](Entrada& e) { e.l.estado.contorno.polilineaContorno->Delete(); }, contorno},
        {"sin dibujo", [](Entrada& e) { e.l.estado.comun.acadDoc.reset(); },
         "No hay ningún dibujo abierto en el que dibujar"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Entrada e({60000});
        c.estropear(e);
        // Counted after the spoiling, so the outline deleted in "contorno borrado" is already left
        // out of the baseline.
        const int antes = e.l.ms().Count();
        const size_t capas = e.l.doc->Layers().Count();
        try {
            e.correr();
            // Reached only if the run returns without throwing.
            ADD_FAILURE() << "drawn";
        } catch (const ErrorGenerador& error) {
            EXPECT_STREQ(error.what(), c.mensaje);
        }
        EXPECT_TRUE(e.naves.empty());
        EXPECT_EQ(e.l.ms().Count(), antes);
        EXPECT_EQ(e.l.doc->Layers().Count(), capas);
    }
}

// The plan stages and the section for one nave, given a typed height and a computed one that
// differ.
TEST(NaveIrregular, FilasConLaAlturaTecleadaYDibujoConLaCalculada) {
    // A typed free height of 6000 (class 6) and a computed 10500 (class 10).
    LienzoIrregular l;
    l.contorno({{0, 0}, {50000, 0}, {50000, 20000}, {0, 20000}});
    l.huecos({50000});
    // Span 20000, origin 0, no intermediate frames, both first and last, with a typed height of
    // 6000.
    NaveZentariko n = nave(20000, 0, 0, true, true, 6000);
    n.alturaLibreInterior = true;
    n.alturaPorticoCalculada = 10500;
    std::vector<double> alturas;
    // The stub stands in for the section drawing and keeps the height each call receives.
    dibujarNaveIrregularZentariko(l.estado, n,
                                  [&](EstadoPrograma&, const NaveZentariko& v, const ReglasColumnas&) {
                                      alturas.push_back(v.alturaPortico);
                                  });
    // The section rows are chosen from the typed height's class, 6, not from the computed 10500.
    EXPECT_EQ(l.estado.zentariko.seccionNave, obtenerSeccionesPortico(obtenerClaseLuz(20000), 6));
    // The section itself is drawn once, with the computed height.
    EXPECT_EQ(alturas, std::vector<double>{10500});
    // The nave passed in keeps its typed height.
    EXPECT_EQ(n.alturaPortico, 6000);
    // The plan stages ran around the section: frame axes and gable axes.
    EXPECT_FALSE(l.de<acad::Line>("ejes").empty());
    EXPECT_FALSE(l.de<acad::DimAligned>("cotas").empty());
}

}  // namespace
