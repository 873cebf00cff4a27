// The entry of the regular QUERSAL plan: the elevation of the module row,
// the column lines, the call of every nave, the checks made before anything
// is drawn and the object-snap mode written back however the run ends.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "kit/errores.h"
#include "kit/tablas.h"
#include "quersal/regular/entrada.h"
#include "quersal/regular/modulos.h"
#include "tests/quersal_regular_draw/lienzo_quersal.h"

using namespace lienzo_quersal;

namespace {

// A fresh drawing (no set-up yet) with the building the dialogs would leave:
// naves of (span, crane, tonnes, length, offset), a row distributed as the
// main dialog distributes it (no bearing-beam box).
struct Plano {
    std::unique_ptr<EstadoPrograma> propio = std::make_unique<EstadoPrograma>();
    EstadoPrograma& estado = *propio;
    std::shared_ptr<acad::Application> app = std::make_shared<acad::Application>();
    std::shared_ptr<acad::Document> doc = std::make_shared<acad::Document>();
    // The nave count is held as a double so a test can set a fractional count such as 1.5; total
    // is the building's overall length.
    double naves = 1, longitudModulo = 10000, altura = 10000, texto = 250, nieve = 80, origenY = 0, total = 0;
    std::vector<NaveQuersal> llamadas;

    explicit Plano(const std::vector<NaveObra>& n = {NaveObra{}}) {
        app->ActiveDocument(doc);
        estado.comun.acadApp = app;
        estado.comun.acadDoc = doc;
        estado.comun.acadDoc2 = doc;
        // OSMODE starts at 39 so every test can check that the run hands back exactly this value.
        doc->SetVariable("OSMODE", acad::Variant(int16_t{39}));
        naves = static_cast<double>(n.size());
        auto& q = estado.quersal;
        for (size_t i = 0; i < n.size(); ++i) {
            estado.comun.lucesNave[i] = n[i].luz;
            estado.comun.puenteGruaNave[i] = n[i].grua;
            q.toneladasGruaNave[i] = n[i].toneladas;
            q.longitudesNave[i] = n[i].longitud;
            q.desplazamientosNave[i] = n[i].desplazamiento;
            // The overall length is the farthest nave end, length plus offset: for naves 50000+0,
            // 40000+20000 and 30000+5000 it is 60000.
            total = std::max(total, n[i].longitud + n[i].desplazamiento);
        }
        q.longitudTotal = total;
        // The row is split with both flags false, which for 50000 in modules of 10000 gives five
        // modules of 5000 + 5000.
        aplicarReparto(q, longitudModulo, repartirSemimodulos(longitudModulo, total, false, false));
    }
    acad::ModelSpace& ms() { return doc->ModelSpace(); }

    // The run with the naves recorded, not drawn.
    void dibujarSinNaves() {
        // The callback stands in for the per-nave drawing and only records each nave's arguments,
        // so just the elevation and column lines are drawn.
        dibujarPlantaRegularQuersal(estado, naves, longitudModulo, altura, texto, nieve, origenY, total,
                                    [this](EstadoPrograma&, const NaveQuersal& a) { llamadas.push_back(a); });
    }
    // With no callback given, the entry draws every nave as well as the elevation.
    void dibujar() {
        dibujarPlantaRegularQuersal(estado, naves, longitudModulo, altura, texto, nieve, origenY, total);
    }

    // Model-space entities of type T, optionally on one layer; "*" keeps every layer.
    template <class T>
    std::vector<std::shared_ptr<T>> de(const std::string& capa = "*") {
        std::vector<std::shared_ptr<T>> v;
        for (int i = 0; i < ms().Count(); ++i) {
            auto e = std::dynamic_pointer_cast<T>(ms().Item(i));
            if (e && (capa == "*" || e->Layer() == capa)) v.push_back(e);
        }
        return v;
    }
};

// std::get throws if OSMODE is not held as an int16_t, so a type change also fails the test.
int16_t osmode(acad::Document& d) { return std::get<int16_t>(d.GetVariable("OSMODE")); }

// The default building: one nave 30000 x 50000, 5 modules of 5000 + 5000.
TEST(AlzadoQuersal, RegistrosDeLosModulos) {
    Plano p;
    p.dibujarSinNaves();
    const auto& q = p.estado.quersal;
    ASSERT_EQ(q.numModulos, 5);
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const auto& r = q.modulosVigaBanco[k];
        EXPECT_NEAR(r.yBase(), kYBase, 1e-2);
        EXPECT_NEAR(r.yPlacaCumbrera(), kYPlacaCumbrera, 1e-2);
        // With S = 5000 the cover chord ends at S - 20 = 4980 and the blind chord starts at S + 20
        // = 5020.
        EXPECT_NEAR(r.xFinCordonCubierta(), 4980, 1e-6);
        EXPECT_NEAR(r.xInicioCordonCiego(), 5020, 1e-6);
    }
    // After the run the current record equals the last module's in all 13 values.
    for (int f = 0; f < 13; ++f)
        EXPECT_EQ(q.regular.vigaRedActual.valores[f], q.modulosVigaBanco[5].valores[f]);
}

TEST(AlzadoQuersal, LineasDeLaFilaPorDefecto) {
    Plano p;
    p.dibujarSinNaves();
    // Yb is the column tops, the record's base 10000 below the origin, about -10134.19; Yf lies
    // 10000 lower, about -20134.19.
    const double Yb = -10000 + p.estado.quersal.regular.vigaRedActual.yBase(), Yf = Yb - 10000;
    ASSERT_NEAR(Yb, -10000 + kYBase, 1e-2);
    const auto lineas = p.de<acad::Line>();
    auto una = [&](double x1, double y1, double x2, double y2) {
        return cuantasLineas(lineas, {x1, y1, 0}, {x2, y2, 0}, 1e-6);
    };
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        // x is module k's start and j its joint; for k = 2, x = 10000 and j = 15000. Joint posts
        // stand at j ± 90 and start posts at x ± 60, each running from Yb to 200 below Yf, with
        // flares widening by 100 below Yf.
        const double x = 10000.0 * (k - 1), j = x + 5000;
        EXPECT_EQ(una(j - 90, Yb, j - 90, Yf - 200), 1);
        EXPECT_EQ(una(j + 90, Yb, j + 90, Yf - 200), 1);
        EXPECT_EQ(una(j - 90, Yf, j - 190, Yf - 200), 1);
        EXPECT_EQ(una(j + 90, Yf, j + 190, Yf - 200), 1);
        EXPECT_EQ(una(x - 60, Yb, x - 60, Yf - 200), 1);
        EXPECT_EQ(una(x + 60, Yb, x + 60, Yf - 200), 1);
        EXPECT_EQ(una(x - 60, Yf, x - 160, Yf - 200), 1);
        // The last module's start post has its left flare only.
        EXPECT_EQ(una(x + 60, Yf, x + 160, Yf - 200), k < 5 ? 1 : 0);
    }
    // T is the row's end, five modules of 10000.
    const double T = 50000;
    EXPECT_EQ(una(T - 60, Yb, T - 60, Yf - 200), 1);
    EXPECT_EQ(una(T + 60, Yb, T + 60, Yf - 200), 1);
    EXPECT_EQ(una(T + 60, Yf, T + 160, Yf - 200), 1);
    EXPECT_EQ(una(T - 60, Yf, T - 160, Yf - 200), 1);
    EXPECT_EQ(una(-60, Yf - 200, T + 60, Yf - 200), 1);
    ASSERT_EQ(una(-60, Yf, T + 60, Yf), 1);
    for (const auto& l : lineas)
        if (mismoPunto(l->StartPoint(), {-60, Yf, 0}) && mismoPunto(l->EndPoint(), {T + 60, Yf, 0})) {
            // The line at Yf is drawn in color 3.
            EXPECT_EQ(l->Color(), 3);
        }

    // The band along the column tops.
    int bandas = 0;
    for (const auto& pl : p.de<acad::Polyline>()) {
        const auto v = vertices(*pl);
        // The band is a closed outline of five vertices, 80 high, starting and ending at (-60,
        // Yb).
        if (v.size() == 5 && mismoPunto(v[0], {-60, Yb, 0}) && mismoPunto(v[1], {-60, Yb + 80, 0}) &&
            mismoPunto(v[2], {T + 60, Yb + 80, 0}) && mismoPunto(v[3], {T + 60, Yb, 0}) &&
            mismoPunto(v[4], {-60, Yb, 0}))
            ++bandas;
    }
    EXPECT_EQ(bandas, 1);
}

TEST(AlzadoQuersal, CotasDeSemimodulosYAlturas) {
    Plano p;
    p.dibujarSinNaves();
    const double Yb = -10000 + p.estado.quersal.regular.vigaRedActual.yBase(), Yf = Yb - 10000;
    const auto cotas = p.de<acad::DimAligned>("cotas");
    // Twelve dimensions: two half-module lengths per module for five modules, plus one height at
    // each end of the row.
    ASSERT_EQ(cotas.size(), 12u);
    EXPECT_EQ(p.de<acad::DimAligned>().size(), 12u);
    for (int h = 0; h < 10; ++h) {
        SCOPED_TRACE(h);
        const double a = 5000.0 * h;
        const auto& c = *cotas[h];
        EXPECT_TRUE(mismoPunto(c.ExtLine1Point(), {a, Yf, 0}));
        EXPECT_TRUE(mismoPunto(c.ExtLine2Point(), {a + 5000, Yf, 0}));
        // Each half-module dimension has its text 1500 below Yf, at the half's middle.
        EXPECT_TRUE(mismoPunto(c.TextPosition(), {a + 2500, Yf - 1500, 0}));
        EXPECT_NEAR(c.Measurement(), 5000, 1e-9);
    }
    EXPECT_TRUE(mismoPunto(cotas[10]->ExtLine1Point(), {-60, Yb, 0}));
    EXPECT_TRUE(mismoPunto(cotas[10]->ExtLine2Point(), {-60, Yf, 0}));
    // The height dimensions' texts stand 1500 outside the end posts: -60 - 1500 = -1560 and 50060
    // + 1500 = 51560.
    EXPECT_TRUE(mismoPunto(cotas[10]->TextPosition(), {-1560, (Yb + Yf) / 2, 0}));
    EXPECT_TRUE(mismoPunto(cotas[11]->ExtLine1Point(), {50060, Yb, 0}));
    EXPECT_TRUE(mismoPunto(cotas[11]->TextPosition(), {51560, (Yb + Yf) / 2, 0}));
    EXPECT_NEAR(cotas[11]->Measurement(), 10000, 1e-9);
}

// A module with no skylight half is drawn as its blind half alone, a joint at
// its start and no dimension of length 0; orientacion 1 turns the row.
TEST(AlzadoQuersal, ModuloSinLucernarioYOrientacion) {
    // The same lines and dimensions are expected with orientacion 0 and with 1.
    for (int16_t o : {int16_t{0}, int16_t{1}}) {
        SCOPED_TRACE(o);
        Plano p;
        auto& q = p.estado.quersal;
        q.orientacion = o;
        // Here the split's third flag is true, which leaves module 1 with no skylight half.
        aplicarReparto(q, 10000, repartirSemimodulos(10000, 50000, true, false));
        ASSERT_EQ(q.numModulos, 5);
        p.dibujarSinNaves();
        // F of module 1 is 0: one dimension fewer than two per module.
        EXPECT_EQ(p.de<acad::DimAligned>("cotas").size(), 9u + 2u);
        const double Yb = -10000 + q.regular.vigaRedActual.yBase(), Yf = Yb - 10000;
        const auto lineas = p.de<acad::Line>();
        // Module 1's joint column stands at its start post's X.
        EXPECT_EQ(cuantasLineas(lineas, {-90, Yb, 0}, {-90, Yf - 200, 0}), 1);
        // Module 2 starts at 7500; its joint is 5000 further on.
        EXPECT_EQ(cuantasLineas(lineas, {12590, Yb, 0}, {12590, Yf - 200, 0}), 1);
    }
}

TEST(LineasPilaresQuersal, ClasesYTamanos) {
    const auto h = int16_t{10000};
    // The plain column size, used at the end to show that a crane column differs from it.
    const auto sin = calcularTamanoPilar(h, 10, "No");
    struct Caso {
        std::vector<NaveObra> naves;
        std::vector<double> clases, toneladas;
        std::vector<std::string> gruas;
        int claseFinal;
        double toneladasFinal;
        std::string gruaFinal;
    };
    // Only span, crane and tonnes are given; length and offset keep their defaults.
    NaveObra no{}, g10{30000, "Si", 10}, g15{30000, "Si", 15}, g20{30000, "Si", 20};
    NaveObra no7 = no;
    no7.toneladas = 7;
    const Caso casos[] = {
        {{g10}, {1}, {10}, {"Si"}, 1, 10, "Si"},
        {{g15, no}, {1, 2}, {15, 15}, {"Si", "Si"}, 0, 10, "No"},
        {{no, g15}, {0, 1}, {10, 15}, {"No", "Si"}, 1, 15, "Si"},
        {{g10, g10}, {1, 3}, {10, 10}, {"Si", "Si"}, 1, 10, "Si"},
        {{g20, g15, no7}, {1, 3, 2}, {20, 20, 15}, {"Si", "Si", "Si"}, 0, 7, "No"},
        {{no, no7}, {0, 0}, {10, 7}, {"No", "No"}, 0, 7, "No"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.naves.size());
        Plano p(c.naves);
        // Inner lines are written into the regular arrays; the far edge's class and size come back
        // in the result.
        const auto f = calcularLineasPilaresQuersal(p.estado, static_cast<int>(c.naves.size()), 10000);
        const auto& r = p.estado.quersal.regular;
        for (size_t k = 0; k < c.naves.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(r.claseGruaLinea[k], c.clases[k]);
            EXPECT_EQ(r.toneladasLinea[k], c.toneladas[k]);
            EXPECT_EQ(r.puenteGruaLinea[k], c.gruas[k]);
            EXPECT_EQ(r.tamanoPilarLinea[k], calcularTamanoPilar(h, c.toneladas[k], c.gruas[k]));
        }
        EXPECT_EQ(f.clase, c.claseFinal);
        EXPECT_EQ(f.tamano, calcularTamanoPilar(h, c.toneladasFinal, c.gruaFinal));
    }
    // A crane column is not the plain one.
    EXPECT_NE(calcularTamanoPilar(h, 15, "Si"), sin);
}

// Three naves: each nave's near values are its line's, its far values the
// next line's or the far edge's; origins add the spans before it.
TEST(LineasPilaresQuersal, DiecinueveArgumentosPorNave) {
    // The nave origins add the spans before each: 0, 35000 and 70000.
    Plano p({{35000, "Si", 15, 50000, 0}, {35000, "No", 10, 40000, 20000}, {20000, "Si", 5, 30000, 5000}});
    p.dibujarSinNaves();
    ASSERT_EQ(p.llamadas.size(), 3u);
    const auto& r = p.estado.quersal.regular;
    const auto& q = p.estado.quersal;
    const double origenes[] = {0, 35000, 70000};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& a = p.llamadas[i];
        EXPECT_EQ(a.numModulos, q.numModulos);
        EXPECT_EQ(a.longitudModulo, 10000);
        EXPECT_EQ(a.luzNave, p.estado.comun.lucesNave[i]);
        EXPECT_EQ(a.alturaNave, 10000);
        EXPECT_EQ(a.alturaTexto, 250);
        EXPECT_EQ(a.cargaNieve, 80);
        EXPECT_EQ(a.origenYNave, origenes[i]);
        EXPECT_EQ(a.esPrimeraNave, i == 0 ? 1 : 0);
        EXPECT_EQ(a.esUltimaNave, i == 2 ? 1 : 0);
        EXPECT_EQ(a.claseGruaInicio, r.claseGruaLinea[i]);
        EXPECT_EQ(a.tamanoPilarInicio, r.tamanoPilarLinea[i]);
        // The last nave's far values are not in the line arrays and are checked after the loop.
        if (i < 2) {
            EXPECT_EQ(a.claseGruaFin, r.claseGruaLinea[i + 1]);
            EXPECT_EQ(a.tamanoPilarFin, r.tamanoPilarLinea[i + 1]);
        }
        EXPECT_EQ(a.orientacion, 0);
        EXPECT_EQ(a.desplazamientoNave, q.desplazamientosNave[i]);
        EXPECT_EQ(a.desplazamientoNaveAnterior, i == 0 ? 0 : q.desplazamientosNave[i - 1]);
        EXPECT_EQ(a.longitudTotal, 60000);
        EXPECT_EQ(a.longitudNave, q.longitudesNave[i]);
        EXPECT_EQ(a.longitudNaveAnterior, i == 0 ? 0 : q.longitudesNave[i - 1]);
    }
    // Nave 2 carries a 5-tonne crane, so its far edge is class 1 with the crane column for 5
    // tonnes.
    EXPECT_EQ(p.llamadas[2].claseGruaFin, 1);
    EXPECT_EQ(p.llamadas[2].tamanoPilarFin, calcularTamanoPilar(10000, 5, "Si"));
    EXPECT_EQ(p.llamadas[1].claseGruaInicio, 2);
    EXPECT_EQ(p.llamadas[1].claseGruaFin, 1);
}

// Inputs the dialogs refuse never reach the drawing: the entry says why
// before it draws anything or touches OSMODE.
TEST(EntradaQuersal, ComprobacionesAntesDeDibujar) {
    // Each case changes one input of a default building and expects the entry to throw an
    // ErrorGenerador carrying that message.
    struct Caso {
        const char* que;
        std::function<void(Plano&)> cambiar;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"sin dibujo", [](Plano& p) { p.estado.comun.acadDoc.reset(); },
         "No hay ningún dibujo abierto en el que dibujar"},
        {"0 naves", [](Plano& p) { p.naves = 0; }, "El número de naves debe ser un número entero de 1 a 10"},
        {"11 naves", [](Plano& p) { p.naves = 11; },
         "El número de naves debe ser un número entero de 1 a 10"},
        {"1,5 naves", [](Plano& p) { p.naves = 1.5; },
         "El número de naves debe ser un número entero de 1 a 10"},
        {"modulo 0", [](Plano& p) { p.longitudModulo = 0; }, "La longitud del módulo debe ser mayor que 0"},
        {"altura 2499", [](Plano& p) { p.altura = 2499; },
         "La altura de la nave debe estar entre 2500 y 32767 mm"},
        {"altura 32768", [](Plano& p) { p.altura = 32768; },
         "La altura de la nave debe estar entre 2500 y 32767 mm"},
        {"texto 0", [](Plano& p) { p.texto = 0; }, "La altura del texto debe ser mayor que 0"},
        {"101 modulos", [](Plano& p) { p.estado.quersal.numModulos = 101; },
         "El número de módulos debe estar entre 0 y 100"},
        {"luz 0", [](Plano& p) { p.estado.comun.lucesNave[0] = 0; },
         "La luz de cada nave debe ser mayor que 0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        Plano p;
        c.cambiar(p);
        try {
            p.dibujarSinNaves();
            ADD_FAILURE() << "no error";
        } catch (const ErrorGenerador& e) {
            EXPECT_STREQ(e.what(), c.mensaje);
        }
        // A refusal leaves model space empty, calls no nave and leaves OSMODE at 39.
        EXPECT_EQ(p.ms().Count(), 0);
        EXPECT_TRUE(p.llamadas.empty());
        EXPECT_EQ(osmode(*p.doc), 39);
    }
    // The extremes are accepted.
    Plano p;
    p.altura = 2500;
    EXPECT_NO_THROW(p.dibujarSinNaves());
    Plano q;
    q.altura = 32767;
    EXPECT_NO_THROW(q.dibujarSinNaves());
}

// OSMODE comes back at the end of a run, and after a failure halfway, which
// keeps what was drawn.
TEST(EntradaQuersal, OsmodeDevueltoYDibujoConservado) {
    Plano p({NaveObra{}, NaveObra{}});
    p.dibujarSinNaves();
    EXPECT_EQ(osmode(*p.doc), 39);
    // On success the saved mode is 39, OSMODE is back at 39 and exactly one zoom-all is asked for.
    EXPECT_EQ(p.estado.quersal.regular.osmodeGuardado, 39);
    EXPECT_EQ(p.app->zoomAllRequests, 1);

    Plano f({NaveObra{}, NaveObra{}});
    int llamadas = 0;
    EXPECT_THROW(dibujarPlantaRegularQuersal(f.estado, f.naves, f.longitudModulo, f.altura, f.texto, f.nieve,
                                             f.origenY, f.total,
                                             [&](EstadoPrograma&, const NaveQuersal&) {
                                                 // The second nave's call throws; the exception
                                                 // leaves the entry, OSMODE is still written back,
                                                 // the elevation stays drawn and no zoom-all is asked
                                                 // for.
                                                 if (++llamadas == 2) throw ErrorGenerador("bloque de grua");
                                             }),
                 ErrorGenerador);
    EXPECT_EQ(osmode(*f.doc), 39);
    EXPECT_GT(f.ms().Count(), 0);
    EXPECT_EQ(f.app->zoomAllRequests, 0);
}

// The default building drawn whole (elevation and nave) and a two-nave
// building with cranes and orientacion 1: both saved and audited.
TEST(EntradaQuersal, DibujoCompletoGuardadoYAuditado) {
    Plano p;
    p.dibujar();
    EXPECT_GT(p.de<acad::Line>("ejes").size(), 0u);
    EXPECT_GT(p.de<acad::Polyline>("pilares").size(), 0u);
    // The Lienzo's document pointer is replaced by this plan's, so the save and audit act on this
    // drawing; an empty result means the audit passed.
    Lienzo guardar;  // its saving and audit, on our document
    guardar.doc = p.doc;
    EXPECT_EQ(guardar.guardarYAuditar("quersal_entrada_defecto"), "");

    Plano g({{25000, "Si", 10, 50000, 0}, {30000, "Si", 20, 40000, 10000}});
    g.estado.quersal.orientacion = 1;
    // Both split flags are true here, over an overall length of 50000, the greater of 50000 + 0
    // and 40000 + 10000.
    aplicarReparto(g.estado.quersal, 10000, repartirSemimodulos(10000, g.total, true, true));
    g.dibujar();
    Lienzo guardar2;
    guardar2.doc = g.doc;
    EXPECT_EQ(guardar2.guardarYAuditar("quersal_entrada_gruas"), "");
}

}  // namespace
