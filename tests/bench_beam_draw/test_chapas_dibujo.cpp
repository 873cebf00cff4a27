// Roof sheets of both half-modules as they land in the drawing: the lines at
// their offsets and stations, the bends, the labels, the sheet top levels,
// the messages, and the module drawer's twins.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench_beam/chapas_ciego.h"
#include "bench_beam/chapas_lucernario.h"
#include "cubierta_prueba.h"
#include "kit/geometria.h"

using namespace cubierta_prueba;

namespace {

const double kGrado = kPi / 180;

std::string entero(double v) { return std::to_string(static_cast<long long>(std::nearbyint(v))); }

std::vector<std::string> etiquetas(Lienzo& l) {
    std::vector<std::string> r;
    for (const auto& t : l.de<acad::Text>()) r.push_back(t->TextString());
    return r;
}

double angulo(double a) { return std::fmod(a + 4 * kPi, 2 * kPi); }

void esperarEtiqueta(const acad::Text& t, const std::string& texto, const acad::Point& p, double rotacion,
                     double h) {
    EXPECT_EQ(t.TextString(), texto);
    EXPECT_PRED_FORMAT3(puntoCerca, t.TextAlignmentPoint(), p, 1e-6) << texto;
    EXPECT_EQ(t.Alignment(), 12) << texto;
    EXPECT_NEAR(t.Height(), h, 1e-12) << texto;
    EXPECT_NEAR(t.Rotation(), angulo(rotacion), 1e-9) << texto;
}

// Counts of lines, polylines and texts, and that all of them stand on the
// current layer with their layer's colour.
void esperarEntidades(Lienzo& l, size_t lineas, size_t polilineas, size_t textos, const std::string& caso) {
    EXPECT_EQ(l.de<acad::Line>().size(), lineas) << caso;
    EXPECT_EQ(l.de<acad::Polyline>().size(), polilineas) << caso;
    EXPECT_EQ(l.de<acad::Text>().size(), textos) << caso;
    EXPECT_EQ(l.ms().Count(), static_cast<int>(lineas + polilineas + textos)) << caso;
    for (int i = 0; i < l.ms().Count(); ++i) {
        EXPECT_EQ(l.ms().Item(i)->Layer(), "cubierta") << caso << " #" << i;
        EXPECT_EQ(l.ms().Item(i)->Color(), 256) << caso << " #" << i;
    }
}

TEST(ChapasDobleces, Bulges) {
    EXPECT_NEAR(calcularBulge(48), -0.21255656167002213, 1e-15);
    EXPECT_NEAR(calcularBulge(31.5), -0.1383167599560611, 1e-15);
}

// "Chapa" on the skylight half: face sheet, corner flashing with two 48-degree
// bends, roof sheet, and the flashing over the ridge with two 31.5-degree bends.
TEST(ChapasLucernarioDibujo, Chapa) {
    VigaCubierta v;
    v.activar("cubierta");
    const double s55 = std::sin(55 * kGrado), c55 = std::cos(55 * kGrado);
    const double s7 = std::sin(7 * kGrado), c7 = std::cos(7 * kGrado);
    const double a = v.p.anguloCiego, sa = std::sin(a), ca = std::cos(a);
    dibujarChapasLucernario(v.ctx, "Chapa", 80, 5000, 15, 35);
    EXPECT_TRUE(v.mensajes.empty());
    esperarEntidades(v, 12, 4, 2, "Chapa");

    const auto lineas = v.de<acad::Line>();
    const Punto esl = v.pts.extremoSuperiorLucernario();
    // Face sheet A (180 from the origin's foot) to B (140 below the corner end), offset 100, 32 thick.
    const double xa = -180 * s55 + 180 * c55, xb = esl.x - 100 * s55 - 140 * c55;
    EXPECT_PRED_FORMAT3(puntoCerca, lineas[0]->StartPoint(), (acad::Point{xa, v.yCara(xa, 100), 0}), 1e-6);
    EXPECT_PRED_FORMAT3(puntoCerca, lineas[0]->EndPoint(), (acad::Point{xb, v.yCara(xb, 100), 0}), 1e-6);
    const double xa2 = xa - 32 * s55;
    EXPECT_PRED_FORMAT3(puntoCerca, lineas[1]->StartPoint(), (acad::Point{xa2, v.yCara(xa2, 132), 0}), 1e-6);
    // Roof sheet from 10.4 above the corner end to 10.4 beyond the ridge end.
    const double xr1 = v.pts.extremoInferiorCubierta().x - 100 * s7 + 10.4 * c7;
    const double xr2 = v.pts.extremoSuperiorCubierta().x - 100 * s7 + 10.4 * c7;
    EXPECT_PRED_FORMAT3(puntoCerca, lineas[7]->StartPoint(), (acad::Point{xr1, v.yCubierta(xr1, 100), 0}),
                        1e-6);
    EXPECT_PRED_FORMAT3(puntoCerca, lineas[7]->EndPoint(), (acad::Point{xr2, v.yCubierta(xr2, 100), 0}),
                        1e-6);

    // Bends: the corner's first from 55.5 below the corner end to the roof sheet's start.
    const auto dobleces = v.de<acad::Polyline>();
    const double xf2 = esl.x - 100 * s55 - 55.5 * c55;
    EXPECT_PRED_FORMAT3(puntoCerca, dobleces[0]->Coordinate(0), (acad::Point{xf2, v.yCara(xf2, 100), 0}),
                        1e-6);
    EXPECT_PRED_FORMAT3(puntoCerca, dobleces[0]->Coordinate(1), lineas[7]->StartPoint(), 1e-9);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dobleces[i]->NumberOfVertices(), 2);
        EXPECT_NEAR(dobleces[i]->GetBulge(0), i < 2 ? -0.21255656167002213 : -0.1383167599560611, 1e-12) << i;
    }
    // Ridge points, and the blind leg from 14.2 above to 400 below the ridge end.
    const double xc = 5020;
    EXPECT_PRED_FORMAT3(puntoCerca, ap(v.pts.extremoSuperiorCiego()), ap(v.enCiego(xc)), 1e-9);
    EXPECT_NEAR(v.pts.extremoSuperiorCiegoAlaInferior().y, v.p.tanCiego * xc + v.p.ordenadaCiegoAlaInferior,
                1e-9);
    const double xc1 = xc + 100 * sa - 14.2 * ca, xc2 = xc + 100 * sa + 400 * ca;
    EXPECT_PRED_FORMAT3(puntoCerca, dobleces[2]->Coordinate(1), (acad::Point{xc1, v.yCiego(xc1, 100), 0}),
                        1e-6);
    EXPECT_PRED_FORMAT3(puntoCerca, lineas[11]->StartPoint(), (acad::Point{xc2, v.yCiego(xc2, 100), 0}),
                        1e-6);
    // Sheet top: the roof sheet's top at its ridge end plus 3.537.
    const double xt = xr2 - 32 * s7;
    EXPECT_NEAR(v.pts.yChapasLucernario, v.yCubierta(xt, 132) + 3.537, 1e-6);
    EXPECT_TRUE(v.pts.hayChapasLucernario);

    // Labels: the translucent sheet's lower line, and the roof sheet between
    // the crossings of the offset-132 lines plus 70.7.
    const auto ts = v.de<acad::Text>();
    const double xl = v.pts.longitudCordonLucernario / 4 * c55;
    esperarEtiqueta(
        *ts[0], "PLACA TRANSLUCIDA DE " + entero(std::hypot(xb - xa, v.yCara(xb, 100) - v.yCara(xa, 100))),
        {xl, v.yCara(xl, 152), 0}, 55 * kGrado, 35);
    const double m55 = std::tan(55 * kGrado), m7 = std::tan(7 * kGrado), mc = v.p.tanCiego;
    const double k1 = v.yCara(0, 132), k2 = v.yCubierta(0, 132), k3 = v.yCiego(0, 132);
    const double x1 = (k2 - k1) / (m55 - m7), x2 = (k3 - k2) / (m7 - mc);
    const double largo = std::hypot(x2 - x1, m7 * (x2 - x1));
    const double xk = v.p.xEsquinaLucernario + v.pts.longitudCordonCubierta / 4 * c55;
    esperarEtiqueta(*ts[1], "LONGITUD DE LA CHAPA = " + entero(largo + 70.7) + " mm.",
                    {xk, v.yCubierta(xk, 152), 0}, 7 * kGrado, 35);
}

// "Panel": two panels 50 thick, the face panel from 205 up the face to the
// roof's inner panel line, the roof panel from 50 below that to the blind
// outer panel line.
TEST(ChapasLucernarioDibujo, Panel) {
    VigaCubierta v;
    v.activar("cubierta");
    const double s55 = std::sin(55 * kGrado), c55 = std::cos(55 * kGrado), c7 = std::cos(7 * kGrado);
    dibujarChapasLucernario(v.ctx, "Panel", 80, 5000, 15, 35);
    EXPECT_TRUE(v.mensajes.empty());
    esperarEntidades(v, 8, 0, 2, "Panel");
    const auto lineas = v.de<acad::Line>();
    const double xa = -230 * s55 + 205 * c55;
    const double m55 = std::tan(55 * kGrado), m7 = std::tan(7 * kGrado), mc = v.p.tanCiego;
    const double xb = (v.yCubierta(0, 100) - v.yCara(0, 150)) / (m55 - m7);
    const double xc = xb - 50 * c7, xd = (v.yCiego(0, 150) - v.yCubierta(0, 100)) / (m7 - mc);
    EXPECT_PRED_FORMAT3(puntoCerca, lineas[0]->StartPoint(), (acad::Point{xa, v.yCara(xa, 150), 0}), 1e-6);
    EXPECT_PRED_FORMAT3(puntoCerca, lineas[0]->EndPoint(), (acad::Point{xb, v.yCara(xb, 150), 0}), 1e-6);
    EXPECT_PRED_FORMAT3(puntoCerca, lineas[4]->StartPoint(), (acad::Point{xc, v.yCubierta(xc, 100), 0}),
                        1e-6);
    EXPECT_PRED_FORMAT3(puntoCerca, lineas[4]->EndPoint(), (acad::Point{xd, v.yCiego(xd, 150), 0}), 1e-6);
    // The outer line of the roof panel: its end (D moved 50 out) gives the top level, nothing added.
    const auto fin = lineas[5]->EndPoint();
    EXPECT_NEAR(fin.y, v.yCubierta(fin.x, 150), 1e-6);
    EXPECT_NEAR(v.pts.yChapasLucernario, fin.y, 1e-12);
    const auto ts = v.de<acad::Text>();
    EXPECT_EQ(ts[0]->TextString(),
              "PLACA TRANSLUCIDA DE " + entero(std::hypot(xb - xa, v.yCara(xb, 150) - v.yCara(xa, 150))));
    EXPECT_EQ(ts[1]->TextString(),
              "PLACA DE " + entero(std::hypot(xd - xc, v.yCiego(xd, 150) - v.yCubierta(xc, 100))));
    const double xk = v.p.xEsquinaLucernario + v.pts.longitudCordonCubierta / 4 * c55;
    EXPECT_PRED_FORMAT3(puntoCerca, ts[1]->TextAlignmentPoint(), (acad::Point{xk, v.yCubierta(xk, 170), 0}),
                        1e-6);
}

// Fibre cement on the skylight roof: the sheets of the band of L = chord − 340.
TEST(ChapasLucernarioDibujo, FibrocementoPorLongitud) {
    struct Caso {
        double l;
        std::vector<double> hojas;  // labels after the translucent one, in drawing order
        bool mensaje;
    };
    const Caso casos[] = {
        {1019.999, {1520}, false},     {1020.001, {2000}, false},      {1999.999, {2500}, false},
        {2000.5, {1250, 1520}, false}, {3432.51, {1250, 3000}, false}, {5039.999, {1520, 1520, 3000}, false},
        {5040.001, {}, true},
    };
    const double s7 = std::sin(7 * kGrado), c7 = std::cos(7 * kGrado);
    for (const auto& c : casos) {
        VigaCubierta v;
        v.cubierta(c.l + 340);
        v.activar("cubierta");
        v.pts.yChapasLucernario = -1;
        dibujarChapasLucernario(v.ctx, "Fibrocemento", 80, 5000, 15, 35);
        const auto ts = etiquetas(v);
        ASSERT_EQ(ts.size(), 1 + c.hojas.size()) << c.l;
        EXPECT_EQ(ts[0].rfind("PLACA TRANSLUCIDA DE ", 0), 0u) << c.l;
        for (size_t i = 0; i < c.hojas.size(); ++i)
            EXPECT_EQ(ts[1 + i], "PLACA DE " + entero(c.hojas[i])) << c.l;
        EXPECT_EQ(v.mensajes, c.mensaje ? std::vector<std::string>{"chapas en modulo 1 no dibujadas"}
                                        : std::vector<std::string>{})
            << c.l;
        // Face sheet (4 lines), corner flashing (6 lines, 2 bends), then 4 lines a sheet.
        esperarEntidades(v, 10 + 4 * c.hojas.size(), 2, ts.size(), "L " + std::to_string(c.l));
        if (c.mensaje) {
            EXPECT_EQ(v.pts.yChapasLucernario, -1);
            EXPECT_FALSE(v.pts.hayChapasLucernario);
            continue;
        }
        // The ridge sheet starts 60 below the ridge end; its top there is the sheet top level.
        const double xs = v.pts.extremoSuperiorCubierta().x - 160 * s7 - 60 * c7;
        EXPECT_NEAR(v.pts.yChapasLucernario, v.yCubierta(xs, 160), 1e-6) << c.l;
        // Its label beside its lower end, 300 along x, on the offset-220 line at that end's x.
        const size_t iCumbrera = c.hojas.size() == 3 ? 2 : 1;
        const double a = c.hojas[iCumbrera - 1];
        const double xe = v.pts.extremoSuperiorCubierta().x - 100 * s7 + (-60 - a) * c7;
        const auto t = v.de<acad::Text>()[iCumbrera];
        esperarEtiqueta(*t, "PLACA DE " + entero(a), {xe + 300, v.yCubierta(xe, 220), 0}, 7 * kGrado, 35);
    }
}

TEST(ChapasLucernarioDibujo, TipoDesconocido) {
    for (const char* tipo : {"chapa", "", "Teja"}) {
        VigaCubierta v;
        dibujarChapasLucernario(v.ctx, tipo, 80, 5000, 15, 35);
        EXPECT_EQ(v.mensajes, std::vector<std::string>{"valor incorrecto"}) << tipo;
        EXPECT_EQ(v.ms().Count(), 0) << tipo;
        EXPECT_FALSE(v.pts.hayChapasLucernario);
    }
}

// "Chapa" on a blind chord of 5000: one sheet from 200 below the ridge end to
// 380 above the valley end, 4420 long.
TEST(ChapasCiegoDibujo, Chapa) {
    VigaCubierta v;
    v.ciego(5000);
    v.pts.longitudCordonCiego = 5000;
    v.activar("cubierta");
    const double a = v.p.anguloCiego, sa = std::sin(a), ca = std::cos(a);
    dibujarChapasCiego(v.ctx, "Chapa", 80, 5000, 15, 35);
    EXPECT_TRUE(v.mensajes.empty());
    esperarEntidades(v, 4, 0, 1, "Chapa");
    const auto lineas = v.de<acad::Line>();
    const double xa = 5020 + 100 * sa + 200 * ca;
    EXPECT_PRED_FORMAT3(puntoCerca, lineas[0]->StartPoint(), (acad::Point{xa, v.yCiego(xa, 100), 0}), 1e-6);
    EXPECT_NEAR(lineas[0]->Length(), 4420, 1e-6);
    const double xt = xa + 32 * sa;
    EXPECT_NEAR(v.pts.yChapasCiego, v.yCiego(xt, 132), 1e-6);
    EXPECT_TRUE(v.pts.hayChapasCiego);
    esperarEtiqueta(*v.de<acad::Text>()[0], "PLACA DE 4420", {xa + 1250, v.yCiego(xa + 1250, 152), 0}, -a,
                    35);
}

TEST(ChapasCiegoDibujo, Panel) {
    VigaCubierta v;
    v.pts.longitudCordonCiego = 5423.17;
    v.activar("cubierta");
    const double a = v.p.anguloCiego, sa = std::sin(a), ca = std::cos(a);
    dibujarChapasCiego(v.ctx, "Panel", 80, 5000, 15, 35);
    esperarEntidades(v, 4, 0, 1, "Panel");
    const double m7 = std::tan(7 * kGrado), mc = v.p.tanCiego;
    const double xr = (v.yCubierta(0, 100) - v.yCiego(0, 150)) / (mc - m7);
    const double xa = xr - 50 * ca, xb = v.pts.extremoInferiorCiego().x + 150 * sa - 380 * ca;
    const auto l = v.de<acad::Line>()[0];
    EXPECT_PRED_FORMAT3(puntoCerca, l->StartPoint(), (acad::Point{xa, v.yCiego(xa, 150), 0}), 1e-6);
    EXPECT_PRED_FORMAT3(puntoCerca, l->EndPoint(), (acad::Point{xb, v.yCiego(xb, 150), 0}), 1e-6);
    EXPECT_NEAR(v.pts.yChapasCiego, v.yCiego(xa, 150), 1e-9);
    const auto t = v.de<acad::Text>()[0];
    EXPECT_EQ(t->TextString(), "PLACA DE " + entero(l->Length()));
    EXPECT_PRED_FORMAT3(puntoCerca, t->TextAlignmentPoint(),
                        (acad::Point{xa + 5423.17 / 4, v.yCiego(xa + 5423.17 / 4, 170), 0}), 1e-6);
}

// Fibre cement on the blind chord: the ridge cap always, then the stock
// sheets of d = chord − 650, labelled with their stock length.
TEST(ChapasCiegoDibujo, FibrocementoPorLongitud) {
    struct Caso {
        double d;
        std::vector<double> hojas;  // valley, ridge, middle
    };
    const Caso casos[] = {
        {1049.999, {1250}},
        {1050.001, {1520}},
        {2700, {3000}},
        {4000, {2000, 2500}},
        {3959.999, {1520, 1520, 1520}},
        {6899.999, {2500, 2500, 2500}},
        {6900.001, {}},
    };
    const double c7 = std::cos(7 * kGrado), s7 = std::sin(7 * kGrado);
    for (const auto& c : casos) {
        VigaCubierta v;
        v.ciego(c.d + 650);
        v.pts.longitudCordonCiego = c.d + 650;
        v.activar("cubierta");
        const double a = v.p.anguloCiego, sa = std::sin(a), ca = std::cos(a);
        dibujarChapasCiego(v.ctx, "Fibrocemento", 80, 5000, 15, 35);
        const auto ts = etiquetas(v);
        ASSERT_EQ(ts.size(), c.hojas.size()) << c.d;
        for (size_t i = 0; i < ts.size(); ++i) EXPECT_EQ(ts[i], "PLACA DE " + entero(c.hojas[i])) << c.d;
        EXPECT_EQ(v.mensajes, c.hojas.empty() ? std::vector<std::string>{"chapas en modulo 1 no dibujadas"}
                                              : std::vector<std::string>{})
            << c.d;
        // Ridge cap: six lines and two 31.5-degree bends; four lines a sheet.
        esperarEntidades(v, 6 + 4 * c.hojas.size(), 2, ts.size(), "d " + std::to_string(c.d));
        for (const auto& b : v.de<acad::Polyline>()) EXPECT_NEAR(b->GetBulge(0), -0.1383167599560611, 1e-12);
        // The ridge cap's skylight leg ends 27.63 down the roof from the foot of
        // the point 20 before the ridge; its top there, plus 3.176, is the level.
        const double xp2 = 4980 - 160 * s7 - 27.63 * c7;
        EXPECT_NEAR(v.pts.yChapasCiego, v.yCubierta(xp2, 160) + 3.176, 1e-6) << c.d;
        EXPECT_NEAR(v.pts.extremoSuperiorCubierta().x, 4980, 1e-12);
        if (c.hojas.empty()) continue;
        // The valley sheet from 380 above the valley end, up the chord by its length.
        const double xv = v.pts.extremoInferiorCiego().x + 100 * sa - 380 * ca;
        const auto hoja = v.de<acad::Line>()[6];
        EXPECT_PRED_FORMAT3(puntoCerca, hoja->StartPoint(), (acad::Point{xv, v.yCiego(xv, 100), 0}), 1e-6)
            << c.d;
        EXPECT_NEAR(hoja->Length(), c.hojas[0], 1e-6) << c.d;
        const double xl = xv - c.hojas[0] * ca + 300;
        EXPECT_PRED_FORMAT3(puntoCerca, v.de<acad::Text>()[0]->TextAlignmentPoint(),
                            (acad::Point{xl, v.yCiego(xl, 180), 0}), 1e-6);
        if (c.hojas.size() > 1) {
            const double xr = 5020 + 100 * sa + 70 * ca;
            EXPECT_PRED_FORMAT3(puntoCerca, v.de<acad::Line>()[10]->StartPoint(),
                                (acad::Point{xr, v.yCiego(xr, 100), 0}), 1e-6);
        }
        if (c.hojas.size() > 2) {
            // The middle sheet starts 200 above the ridge sheet's lower end.
            const double xm = 5020 + 100 * sa + (c.hojas[1] - 130) * ca;
            EXPECT_PRED_FORMAT3(puntoCerca, v.de<acad::Line>()[14]->StartPoint(),
                                (acad::Point{xm, v.yCiego(xm, 100), 0}), 1e-6);
        }
    }
}

TEST(ChapasCiegoDibujo, TipoDesconocido) {
    VigaCubierta v;
    v.pts.yChapasCiego = -1;
    dibujarChapasCiego(v.ctx, "Fibrocemento ", 80, 5000, 15, 35);
    EXPECT_EQ(v.mensajes, std::vector<std::string>{"valor incorrecto"});
    EXPECT_EQ(v.ms().Count(), 0);
    EXPECT_EQ(v.pts.yChapasCiego, -1);
}

// The module drawer's sheets: the sheet-roof lines only, every entity
// collected, no labels and no sheet top level.
TEST(ChapasModuloDibujo, LucernarioYCiegoSimple) {
    struct Caso {
        bool soloLucernario;
        size_t lineas, polilineas;
    };
    for (const Caso c : {Caso{false, 12, 4}, Caso{true, 9, 2}}) {
        VigaCubierta v;
        ColectorEntidades colector;
        const auto ctx = contextoModuloVigaBanco(v.estado, colector);
        v.estado.banco.modulo.pendientes = v.p;
        auto& pm = v.estado.banco.modulo.puntos;
        pm = v.pts;
        pm.superiorCiego.alaSuperior = {-1, -1, 0};
        pm.yChapasLucernario = -1;
        dibujarChapasLucernarioSimple(ctx, 80, 5000, 15, c.soloLucernario);
        EXPECT_EQ(v.de<acad::Line>().size(), c.lineas);
        EXPECT_EQ(v.de<acad::Polyline>().size(), c.polilineas);
        EXPECT_TRUE(v.de<acad::Text>().empty());
        EXPECT_EQ(colector.entidades().size(), c.lineas + c.polilineas);
        EXPECT_EQ(pm.yChapasLucernario, -1);
        EXPECT_FALSE(pm.hayChapasLucernario);
        if (c.soloLucernario) {
            EXPECT_EQ(pm.extremoSuperiorCiego().x, -1);
        } else {
            EXPECT_PRED_FORMAT3(puntoCerca, ap(pm.extremoSuperiorCiego()), ap(v.enCiego(5020)), 1e-9);
        }
    }
    VigaCubierta v;
    ColectorEntidades colector;
    const auto ctx = contextoModuloVigaBanco(v.estado, colector);
    v.estado.banco.modulo.pendientes = v.p;
    v.ciego(5000);
    v.estado.banco.modulo.puntos = v.pts;
    dibujarChapasCiegoSimple(ctx, 80);
    const auto lineas = v.de<acad::Line>();
    ASSERT_EQ(lineas.size(), 4u);
    EXPECT_NEAR(lineas[0]->Length(), 4420, 1e-6);
    EXPECT_TRUE(v.de<acad::Text>().empty());
    EXPECT_EQ(colector.entidades().size(), 4u);
    EXPECT_FALSE(v.estado.banco.modulo.puntos.hayChapasCiego);
}

}  // namespace
