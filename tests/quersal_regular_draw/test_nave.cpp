// Whole naves of the regular QUERSAL plan: plan, section and dimensions as
// they land in the drawing, on the building of the main dialog's defaults
// and on buildings with offsets, cranes and mirrored modules.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>

#include "kit/errores.h"
#include "tests/quersal_regular_draw/lienzo_quersal.h"

using namespace lienzo_quersal;

namespace {

using Recuento = std::map<std::pair<std::string, std::string>, int>;

int en(const Recuento& r, const std::string& capa, const std::string& tipo) {
    auto it = r.find({capa, tipo});
    return it == r.end() ? 0 : it->second;
}

constexpr const char* kLinea = "AcDbLine";
constexpr const char* kContorno = "AcDb2dPolyline";
constexpr const char* kCota = "AcDbAlignedDimension";

// The main dialog's defaults: one nave 30000 × 50000, 5 modules of 5000 +
// 5000, height 10000, text 250, snow 80.
struct PorDefecto : Obra {
    PorDefecto() : Obra({NaveObra{}}) { modulos(std::vector<std::pair<double, double>>(5, {5000, 5000})); }
};

// Dimensions from a to b with the text at t.
int cuantasCotas(Lienzo& l, acad::Point a, acad::Point b, acad::Point t, double medida) {
    int n = 0;
    for (const auto& d : l.de<acad::DimAligned>("cotas"))
        if (mismoPunto(d->ExtLine1Point(), a, 1e-6) && mismoPunto(d->ExtLine2Point(), b, 1e-6) &&
            mismoPunto(d->TextPosition(), t, 1e-6) && cerca(d->Measurement(), medida, 1e-6))
            ++n;
    return n;
}

// Offsets of the purlins inside a module of 5000 + 5000 whose record is
// registroModulo(5000, 5000), in drawing order: face top, roof start, roof
// ridge end, one intermediate roof purlin, first face purlin; blind ridge
// end, valley end, three intermediate; second face purlin.
const double kCorreasModulo[] = {980.4265,  1784.0861, 4273.0308, 3028.5585, 13.1538, 5334.4577,
                                 9504.6879, 6377.0152, 7419.5728, 8462.1303, 618.0848};

TEST(NaveQuersal, EdificioPorDefectoPorCapas) {
    PorDefecto o;
    const int capas = o.doc->Layers().Count();
    o.dibujar();
    const auto r = o.recuento();
    // 5 joint lines and 4 axes; "Ejes" is the set-up's "ejes".
    EXPECT_EQ(en(r, "ejes", kLinea), 9);
    // Near line: 5 columns and 5 posts; far line: 5 posts and 5 columns;
    // 4 corners; 4 gable posts at each end.
    EXPECT_EQ(en(r, "pilares", kContorno), 32);
    EXPECT_EQ(en(r, "correas", kLinea), 5 * 11);
    // Overall, two chains of 10, plan and section spans, two column
    // heights, 5 gable bays at each end.
    EXPECT_EQ(en(r, "cotas", kCota), 1 + 10 + 10 + 2 + 2 + 5 + 5);
    // Current layer: 8 bench-beam lines, 2 edge lines, two battened columns
    // of 24 lines and 10 plates, footing and floor lines and 33 beam outlines.
    EXPECT_EQ(en(r, "0", kLinea), 8 + 2 + 48 + 2);
    EXPECT_EQ(en(r, "0", kContorno), 20 + 33);
    EXPECT_EQ(o.ms().Count(), 9 + 32 + 55 + 35 + 60 + 53);
    // Names written with capitals land on the existing layers.
    EXPECT_EQ(o.doc->Layers().Count(), capas);
    EXPECT_EQ(o.estado.comun.pi, 4 * std::atan(1.0));
    EXPECT_EQ(o.guardarYAuditar("quersal_defecto"), "");
}

TEST(NaveQuersal, PlantaPorDefecto) {
    PorDefecto o;
    o.dibujar();
    auto ejes = o.de<acad::Line>("ejes");
    auto pilares = o.de<acad::Polyline>("pilares");
    for (double xJ : {5000, 15000, 25000, 35000, 45000}) {
        SCOPED_TRACE(xJ);
        ASSERT_EQ(cuantasLineas(ejes, {xJ, -250}, {xJ, 30250}), 1);
        for (const auto& l : ejes)
            if (mismoPunto(l->StartPoint(), {xJ, -250})) {
                EXPECT_EQ(l->Color(), 3);
                EXPECT_EQ(l->Linetype(), "Continuous");
            }
        EXPECT_EQ(cuantosContornos(pilares, rect(xJ - 100, xJ + 100, -250, 250)), 1);
        EXPECT_EQ(cuantosContornos(pilares, rect(xJ - 100, xJ + 100, 29750, 30250)), 1);
        const double xE = xJ - 5000;
        // The post at the row's start doubles the corner column there.
        const int veces = xE == 0 ? 2 : 1;
        EXPECT_EQ(cuantosContornos(pilares, rect(xE - 60, xE + 60, -250, 250)), veces);
        EXPECT_EQ(cuantosContornos(pilares, rect(xE - 60, xE + 60, 29750, 30250)), veces);
    }
    EXPECT_EQ(cuantosContornos(pilares, rect(49940, 50060, -250, 250)), 1);
    EXPECT_EQ(cuantosContornos(pilares, rect(49940, 50060, 29750, 30250)), 1);
    // Gable posts every 6000, sn along X and 140 along Y, at both ends.
    for (double x : {0, 50000})
        for (double y : {6000, 12000, 18000, 24000})
            EXPECT_EQ(
                cuantosContornos(
                    pilares, {{x - 250, y + 70}, {x + 250, y + 70}, {x + 250, y - 70}, {x - 250, y - 70}}),
                1)
                << x << ", " << y;
    // Bench-beam lines: 8 lines 30000 / 9 apart, colour 2, current layer.
    auto actuales = o.de<acad::Line>("0");
    for (int k = 1; k <= 8; ++k) {
        const double y = k * 30000.0 / 9;
        EXPECT_EQ(cuantasLineas(actuales, {-250, y}, {50250, y}), 1) << k;
    }
    for (const auto& l : actuales) {
        if (cerca(l->StartPoint().x, -250) && cerca(l->EndPoint().x, 50250) && l->StartPoint().y > 0 &&
            l->StartPoint().y < 30000) {
            EXPECT_EQ(l->Color(), 2);
        }
    }
}

// The purlins of every module from its record; with orientacion 1 each
// module's purlins mirrored about its centre.
TEST(NaveQuersal, CorreasDeCadaModulo) {
    for (int16_t orientacion : {0, 1}) {
        SCOPED_TRACE(orientacion);
        PorDefecto o;
        o.estado.quersal.orientacion = orientacion;
        o.dibujar();
        auto correas = o.de<acad::Line>("correas");
        ASSERT_EQ(correas.size(), 55u);
        for (int k = 0; k < 5; ++k)
            for (double u : kCorreasModulo) {
                const double x = orientacion == 0 ? 10000 * k + u : 10000 * k + 10000 - u;
                EXPECT_EQ(cuantasLineas(correas, {x, -250}, {x, 30250}, 1e-4), 1) << k << ": " << u;
            }
        // Drawing order within the first module.
        for (size_t i = 0; i < std::size(kCorreasModulo); ++i) {
            const double u = kCorreasModulo[i];
            EXPECT_NEAR(correas[i]->StartPoint().x, orientacion == 0 ? u : 10000 - u, 1e-4) << i;
        }
    }
}

// Intermediate purlins on chords of the worked lengths: a roof chord of
// 3000 gets one, 1400 along it; a blind chord of 5500 three, 300 + 1180·j
// along it; a roof chord under 2500 none. A purlin outside the nave's own
// extent is not drawn.
TEST(NaveQuersal, CorreasIntermediasYFueraDeLaNave) {
    PorDefecto o;
    o.modulos({{5000, 5000}});
    ModuloVigaBanco& r = o.estado.quersal.modulosVigaBanco[1];
    r.longitudCordonCubierta() = 3000;
    r.longitudCordonCiego() = 5500;
    r.anguloCiego() = 24.5 * kPi / 180;
    o.naves[0].longitud = 10000;
    o.dibujar();
    auto correas = o.de<acad::Line>("correas");
    const double a7 = 7 * kPi / 180, a = r.anguloCiego();
    const double techo = 1300 + 1400 * std::cos(a7) - 100 * std::sin(a7);
    EXPECT_EQ(cuantasLineas(correas, {techo, -250}, {techo, 30250}, 1e-6), 1);
    for (int j = 1; j <= 3; ++j) {
        const double x = 5020 + (300 + 1180 * j) * std::cos(a) + 100 * std::sin(a);
        EXPECT_EQ(cuantasLineas(correas, {x, -250}, {x, 30250}, 1e-6), 1) << j;
    }
    EXPECT_EQ(correas.size(), 4u + 1u + 2u + 3u + 1u);

    PorDefecto corto;
    corto.modulos({{5000, 5000}});
    corto.estado.quersal.modulosVigaBanco[1].longitudCordonCubierta() = 2499;
    // The nave starts after the first face purlin (13.15) and ends before
    // the valley-end purlin (9504.69).
    corto.naves[0].desplazamiento = 100;
    corto.naves[0].longitud = 9000;
    corto.dibujar();
    auto otras = corto.de<acad::Line>("correas");
    EXPECT_EQ(otras.size(), 4u + 0u + 2u + 3u + 1u - 2u);
    for (const auto& l : otras) {
        EXPECT_GE(l->StartPoint().x, 100);
        EXPECT_LE(l->StartPoint().x, 9100);
    }
}

TEST(NaveQuersal, CotasYEjesPorDefecto) {
    PorDefecto o;
    o.dibujar();
    const double xt = 60000 + kAlturaPlacaCumbrera, suelo = xt + 10000;
    EXPECT_EQ(cuantasCotas(o, {0, 0}, {50000, 0}, {25000, -2250}, 50000), 1);
    for (int j = 0; j < 10; ++j) {
        const double x = 5000 * j;
        EXPECT_EQ(cuantasCotas(o, {x, 0}, {x + 5000, 0}, {x + 2500, -1500}, 5000), 1) << j;
        EXPECT_EQ(cuantasCotas(o, {x, 30000}, {x + 5000, 30000}, {x + 2500, 31500}, 5000), 1) << j;
    }
    EXPECT_EQ(cuantasCotas(o, {50000, 0}, {50000, 30000}, {52250, 15000}, 30000), 1);
    EXPECT_EQ(cuantasCotas(o, {suelo, 0}, {suelo, 30000}, {suelo + 1500, 15000}, 30000), 1);
    EXPECT_EQ(cuantasCotas(o, {suelo, 30000}, {xt, 30000}, {xt + 5000, 31500}, 10000), 1);
    EXPECT_EQ(cuantasCotas(o, {suelo, 0}, {xt, 0}, {xt + 5000, -1500}, 10000), 1);
    for (int i = 0; i < 5; ++i) {
        const double y = 6000 * i;
        EXPECT_EQ(cuantasCotas(o, {50000, y}, {50000, y + 6000}, {51500, y + 3000}, 6000), 1) << i;
        EXPECT_EQ(cuantasCotas(o, {0, y}, {0, y + 6000}, {-1500, y + 3000}, 6000), 1) << i;
    }
    // Edge lines 200 outside the outer column lines.
    auto actuales = o.de<acad::Line>("0");
    EXPECT_EQ(cuantasLineas(actuales, {-250, -200}, {50250, -200}), 1);
    EXPECT_EQ(cuantasLineas(actuales, {-250, 30200}, {50250, 30200}), 1);
    // Axes: linetype scale 500 / 250, on "ejes", dash-dot from the layer.
    struct Eje {
        acad::Point a, b;
    };
    const Eje ejes[] = {{{0, -250}, {0, 30250}},
                        {{50000, -250}, {50000, 30250}},
                        {{-250, 0}, {50250, 0}},
                        {{-250, 30000}, {50250, 30000}}};
    auto lineasEjes = o.de<acad::Line>("ejes");
    for (const auto& e : ejes) {
        int n = 0;
        for (const auto& l : lineasEjes)
            if (mismoPunto(l->StartPoint(), e.a) && mismoPunto(l->EndPoint(), e.b)) {
                ++n;
                EXPECT_EQ(l->LinetypeScale(), 2);
                EXPECT_EQ(l->Linetype(), "ByLayer");
            }
        EXPECT_EQ(n, 1) << e.a.x << ", " << e.a.y;
    }
    std::string tipo = o.doc->Layers().Item("ejes")->Linetype();
    for (auto& ch : tipo) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(tipo, "trazo_y_punto");
}

// Two naves of different spans and lengths, the second offset and ending
// before the first: the shared line carries columns over the union of both
// naves, overlap outlines where both are, joint lines only inside the
// second nave, posts at both naves' ends.
TEST(NaveQuersal, DosNavesDesplazadas) {
    Obra o({NaveObra{30000, "No", 10, 50000, 0}, NaveObra{20000, "No", 10, 30000, 10000}});
    o.modulos(std::vector<std::pair<double, double>>(5, {5000, 5000}));
    o.dibujar();
    ASSERT_EQ(o.llamadas.size(), 2u);
    EXPECT_EQ(o.llamadas[1].origenYNave, 30000);
    EXPECT_EQ(o.llamadas[1].claseGruaInicio, 0);
    auto ejes = o.de<acad::Line>("ejes");
    auto pilares = o.de<acad::Polyline>("pilares");
    const double y = 30000, sn = 500, y0 = y - sn / 2;
    for (double xJ : {5000, 15000, 25000, 35000, 45000}) {
        SCOPED_TRACE(xJ);
        const bool propia = xJ >= 10000 && xJ <= 40000;
        // The first nave's joint line plus the second's where it has one.
        EXPECT_EQ(cuantasLineas(ejes, {xJ, 30000 - 250}, {xJ, 50000 + 250}), propia ? 1 : 0);
        EXPECT_EQ(cuantosContornos(pilares, rect(xJ - 100, xJ + 100, y - 250, y + 250)), propia ? 0 : 1);
        EXPECT_EQ(
            cuantosContornos(
                pilares,
                {{xJ - 250, y0 + 350}, {xJ + 250, y0 + 350}, {xJ + 250, y0 + 150}, {xJ - 250, y0 + 150}}),
            propia ? 1 : 0);
        // The far edge: columns only at the second nave's own joints.
        EXPECT_EQ(cuantosContornos(pilares, rect(xJ - 100, xJ + 100, 49750, 50250)), propia ? 1 : 0);
    }
    // No post at module starts on an inner line without crane; posts at the
    // ends of both naves; far-edge posts at the module starts inside.
    for (double x : {0, 10000, 40000, 50000})
        EXPECT_EQ(cuantosContornos(pilares, rect(x - 60, x + 60, y - 250, y + 250)), 1) << x;
    EXPECT_EQ(cuantosContornos(pilares, rect(20000 - 60, 20000 + 60, y - 250, y + 250)), 0);
    // (at 10000 the module-start post and the nave's corner column coincide)
    for (double x : {10000, 20000, 30000})
        EXPECT_EQ(cuantosContornos(pilares, rect(x - 60, x + 60, 49750, 50250)), x == 10000 ? 2 : 1) << x;
    // Bench-beam lines of the second nave: 20000 / 3600 = 5.56, 5 lines 3333.33 apart over its own extent.
    auto actuales = o.de<acad::Line>("0");
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(
            cuantasLineas(actuales, {10000 - 250, y + k * 20000.0 / 6}, {40000 + 250, y + k * 20000.0 / 6}),
            1);
    // Edge line and axis of the shared line over the union of both naves.
    EXPECT_EQ(cuantasLineas(actuales, {-250, y}, {50250, y}), 1);
    EXPECT_EQ(cuantasLineas(ejes, {-250, y}, {50250, y}), 1);
    EXPECT_EQ(cuantasLineas(actuales, {10000 - 250, 50200}, {40000 + 250, 50200}), 1);
    // Transverse axes at the second nave's own ends.
    EXPECT_EQ(cuantasLineas(ejes, {10000, y - 250}, {10000, 50250}), 1);
    EXPECT_EQ(cuantasLineas(ejes, {40000, y - 250}, {40000, 50250}), 1);
    // Section: the shared line is a plain column; spans dimensioned at the row's end.
    const double xt = 60000 + kAlturaPlacaCumbrera;
    EXPECT_EQ(cuantasLineas(actuales, {xt, y + 100}, {xt + 10000, y + 100}), 1);
    EXPECT_EQ(cuantasCotas(o, {50000, y}, {50000, 50000}, {52250, 40000}, 20000), 1);
    // Chains: the first edge and the last edge only.
    EXPECT_EQ(cuantasCotas(o, {0, 50000}, {5000, 50000}, {2500, 51500}, 5000), 1);
    EXPECT_EQ(cuantasCotas(o, {0, y}, {5000, y}, {2500, y - 1500}, 5000), 0);
    const auto r = o.recuento();
    EXPECT_EQ(en(r, "cotas", kCota), 1 + 10 + 10 + 4 + 2 + (5 + 5) + (4 + 4));
    EXPECT_EQ(o.guardarYAuditar("quersal_dos_naves"), "");
}

// Cranes of each line class: a single nave with a crane (first edge class
// 1, far edge class 1), and three naves crane, crane, none (classes 1, 3,
// 2, 0). Sizes from the column table with the governing tonnes.
TEST(NaveQuersal, GruasDeCadaClase) {
    struct Caso {
        const char* nombre;
        std::vector<NaveObra> naves;
        std::vector<double> clases;    // near line of each nave, then the far edge
        std::vector<int16_t> tamanos;  // likewise
    };
    const Caso casos[] = {
        {"one nave, 10 t", {NaveObra{30000, "Si", 10}}, {1, 1}, {700, 700}},
        {"crane, crane, none",
         {NaveObra{20000, "Si", 10}, NaveObra{20000, "Si", 15}, NaveObra{20000, "No", 10}},
         {1, 3, 2, 0},
         {700, 750, 750, 500}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Obra o(c.naves);
        o.modulos(std::vector<std::pair<double, double>>(5, {5000, 5000}));
        o.dibujar();
        const size_t m = c.naves.size();
        for (size_t i = 0; i < m; ++i) {
            EXPECT_EQ(o.llamadas[i].claseGruaInicio, c.clases[i]);
            EXPECT_EQ(o.llamadas[i].claseGruaFin, c.clases[i + 1]);
            EXPECT_EQ(o.llamadas[i].tamanoPilarInicio, c.tamanos[i]);
            EXPECT_EQ(o.llamadas[i].tamanoPilarFin, c.tamanos[i + 1]);
        }
        const double xt = 60000 + kAlturaPlacaCumbrera;
        auto actuales = o.de<acad::Polyline>("0");
        auto pilares = o.de<acad::Polyline>("pilares");
        double yc = 0;
        for (size_t k = 0; k <= m; ++k) {
            SCOPED_TRACE(k);
            const double h = c.tamanos[k] / 2.0;
            // Corbels on the crane sides of each line.
            const bool masY = c.clases[k] == 1 && k < m,
                       menosY = c.clases[k] == 2 || (k == m && c.clases[k] == 1), ambos = c.clases[k] == 3;
            EXPECT_EQ(cuantosContornos(actuales, {{xt + 1700, yc + h + 200},
                                                  {xt + 1700, yc - h},
                                                  {xt + 2000, yc - h},
                                                  {xt + 2000, yc + h}}),
                      masY ? 1 : 0);
            EXPECT_EQ(cuantosContornos(actuales, {{xt + 1700, yc + h},
                                                  {xt + 1700, yc - h - 200},
                                                  {xt + 2000, yc - h},
                                                  {xt + 2000, yc + h}}),
                      menosY ? 1 : 0);
            EXPECT_EQ(cuantosContornos(actuales, {{xt + 1700, yc + h + 200},
                                                  {xt + 1700, yc - h - 200},
                                                  {xt + 2000, yc - h},
                                                  {xt + 2000, yc + h}}),
                      ambos ? 1 : 0);
            // A line serving a crane gets a post at every module start in the
            // plan (the first edge always does).
            if (k < m) {
                const double sn = c.tamanos[k];
                const int esperados = c.clases[k] != 0 || k == 0 ? 1 : 0;
                EXPECT_EQ(cuantosContornos(pilares, rect(20000 - 60, 20000 + 60, yc - sn / 2, yc + sn / 2)),
                          esperados);
                yc += c.naves[k].luz;
            }
        }
        EXPECT_EQ(o.guardarYAuditar("quersal_gruas"), "");
    }
}

// orientacion 1 with unequal halves: joints after the blind half, the
// chain dimensions blind half first, the elevation's module starts kept.
TEST(NaveQuersal, Orientacion1) {
    PorDefecto o;
    o.modulos(std::vector<std::pair<double, double>>(5, {4000, 6000}));
    o.estado.quersal.orientacion = 1;
    o.dibujar();
    auto ejes = o.de<acad::Line>("ejes");
    auto pilares = o.de<acad::Polyline>("pilares");
    for (int k = 0; k < 5; ++k) {
        const double xE = 10000 * k, xJ = xE + 6000;
        EXPECT_EQ(cuantasLineas(ejes, {xJ, -250}, {xJ, 30250}), 1) << k;
        EXPECT_EQ(cuantosContornos(pilares, rect(xJ - 100, xJ + 100, -250, 250)), 1) << k;
        EXPECT_EQ(cuantasCotas(o, {xE, 0}, {xE + 6000, 0}, {xE + 3000, -1500}, 6000), 1) << k;
        EXPECT_EQ(cuantasCotas(o, {xJ, 0}, {xJ + 4000, 0}, {xJ + 2000, -1500}, 4000), 1) << k;
    }
}

// A row that starts on a bearing beam (skylight half 0 in module 1): the
// joint, its column and the start post share X = 0, the first chain
// dimension measures 0 and the drawing still saves cleanly.
TEST(NaveQuersal, FilaQueEmpiezaEnViga) {
    PorDefecto o;
    o.modulos({{0, 7500}, {5000, 5000}, {5000, 5000}, {5000, 5000}, {6250, 6250}});
    o.dibujar();
    auto ejes = o.de<acad::Line>("ejes");
    auto pilares = o.de<acad::Polyline>("pilares");
    // The joint line (colour 3) and the transverse axis at the nave's start.
    EXPECT_EQ(cuantasLineas(ejes, {0, -250}, {0, 30250}), 2);
    EXPECT_EQ(cuantosContornos(pilares, rect(-100, 100, -250, 250)), 1);
    EXPECT_EQ(cuantosContornos(pilares, rect(-60, 60, -250, 250)), 2);  // start post and corner
    EXPECT_EQ(cuantasCotas(o, {0, 0}, {0, 0}, {0, -1500}, 0), 1);
    EXPECT_EQ(cuantasCotas(o, {0, 0}, {7500, 0}, {3750, -1500}, 7500), 1);
    // Module 1 without skylight half: only its blind purlins, 2 and 5
    // intermediate on its chord of 7380 / cos(atan(2278.63 / 7500)).
    int primeras = 0;
    for (const auto& l : o.de<acad::Line>("correas")) primeras += l->StartPoint().x < 7500 ? 1 : 0;
    EXPECT_EQ(primeras, 2 + 5);
    EXPECT_EQ(o.guardarYAuditar("quersal_empieza_en_viga"), "");
}

// A nave of span 0 is left out; heights the dialogs refuse, more modules
// than the row holds and a text height of 0 are refused before anything is
// drawn.
TEST(NaveQuersal, EntradasFueraDelModelo) {
    {
        PorDefecto o;
        o.naves[0].luz = 0;
        EXPECT_NO_THROW(o.dibujar());
        EXPECT_EQ(o.ms().Count(), 0);
    }
    struct Caso {
        const char* nombre;
        double altura;
        int16_t modulos;
        double texto;
        const char* mensaje;
    };
    const char* altura = "La altura de la nave debe estar entre 2500 y 32767 mm";
    const Caso casos[] = {
        {"height 80", 80, 5, 250, altura},
        {"height 0", 0, 5, 250, altura},
        {"height 2499", 2499, 5, 250, altura},
        {"height 40000", 40000, 5, 250, altura},
        {"101 modules", 10000, 101, 250, "El número de módulos no puede ser mayor que 100"},
        {"text 0", 10000, 5, 0, "La altura del texto debe ser mayor que 0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        PorDefecto o;
        o.altura = c.altura;
        o.texto = c.texto;
        NaveQuersal a;
        a.numModulos = c.modulos;
        a.longitudModulo = 10000;
        a.luzNave = 30000;
        a.alturaNave = c.altura;
        a.alturaTexto = c.texto;
        a.cargaNieve = 80;
        a.esPrimeraNave = a.esUltimaNave = 1;
        a.tamanoPilarInicio = a.tamanoPilarFin = 500;
        a.longitudTotal = 50000;
        a.longitudNave = 50000;
        try {
            dibujarNaveQuersal(o.estado, a);
            ADD_FAILURE() << "accepted";
        } catch (const ErrorGenerador& e) {
            EXPECT_STREQ(e.what(), c.mensaje);
        }
        EXPECT_EQ(o.ms().Count(), 0);
    }
}

// The 19-argument form draws what the record form draws.
TEST(NaveQuersal, DiecinueveArgumentos) {
    PorDefecto a, b;
    a.dibujar();
    b.modulos(std::vector<std::pair<double, double>>(5, {5000, 5000}));
    const NaveQuersal& n = a.llamadas[0];
    dibujarNaveQuersal(b.estado, n.numModulos, n.longitudModulo, n.luzNave, n.alturaNave, n.alturaTexto,
                       n.cargaNieve, n.origenYNave, n.esUltimaNave, n.esPrimeraNave, n.claseGruaInicio,
                       n.claseGruaFin, n.tamanoPilarInicio, n.tamanoPilarFin, n.orientacion,
                       n.desplazamientoNave, n.desplazamientoNaveAnterior, n.longitudTotal, n.longitudNave,
                       n.longitudNaveAnterior);
    EXPECT_EQ(a.recuento(), b.recuento());
}

// Flags count only when they equal 1: a nave flagged 2 draws as a nave
// that is neither the first nor the last.
TEST(NaveQuersal, BanderasDistintasDeUno) {
    PorDefecto dos, cero;
    for (PorDefecto* o : {&dos, &cero}) {
        NaveQuersal a;
        a.numModulos = 5;
        a.longitudModulo = 10000;
        a.luzNave = 30000;
        a.alturaNave = 10000;
        a.alturaTexto = 250;
        a.cargaNieve = 80;
        a.origenYNave = 30000;
        a.esPrimeraNave = a.esUltimaNave = o == &dos ? 2 : 0;
        a.tamanoPilarInicio = a.tamanoPilarFin = 500;
        a.longitudTotal = 50000;
        a.longitudNave = a.longitudNaveAnterior = 50000;
        dibujarNaveQuersal(o->estado, a);
    }
    EXPECT_EQ(dos.recuento(), cero.recuento());
    // Neither the overall dimension nor the far chain; one span dimension per view.
    EXPECT_EQ(cuantasCotas(dos, {0, 30000}, {50000, 30000}, {25000, 30000 - 2250}, 50000), 0);
    EXPECT_EQ(en(dos.recuento(), "cotas", kCota), 2 + 5 + 5);
}

}  // namespace
