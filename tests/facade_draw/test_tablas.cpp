// The facade's tables: gable height from the bench-beam length, column
// depth, flange thickness and batten plates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench_beam/entrada.h"
#include "facade/alas.h"
#include "facade/correas.h"
#include "facade/pilar.h"
#include "facade/pinon.h"
#include "lienzo_fachada.h"

using namespace lienzo_fachada;

namespace {

// Worked for L = 10000: 5000 tan 24.5° ≈ 2278.63, less 20 tan 7° ≈ 2.46 and less 13.3, gives
// 2262.88, rounded to 2263. L = 0 gives -15.76, so -16, and 143872 rounds to 32767.
TEST(AlturaPinon, ValoresDeLongitudes) {
    struct Caso {
        int32_t L, h;
    };
    for (auto c : std::vector<Caso>{{10000, 2263}, {8000, 1807}, {12000, 2719}, {143872, 32767}, {0, -16}}) {
        EstadoPrograma e;
        EXPECT_EQ(calcularAlturaPinon(e, c.L), c.h) << c.L;
        // Same as the closed form: the 7-degree line at 20 before mid-length, less 13.3.
        const double pi = 4 * std::atan(1.0);
        // nearbyint rounds in the current mode, to nearest by default, and the tabulated heights
        // match that rounding.
        EXPECT_EQ(calcularAlturaPinon(e, c.L),
                  std::nearbyint(c.L / 2.0 * std::tan(24.5 * pi / 180) - 20 * std::tan(7 * pi / 180) - 13.3));
    }
    // One more millimetre of bench beam and the gable no longer fits 16 bits.
    EstadoPrograma e;
    // This check can only pass because the result type holds values beyond the int16_t range.
    EXPECT_GT(calcularAlturaPinon(e, 143873), 32767);
}

// The call writes pi and the slope set into the state. tanCiego is the tangent of pi minus 24.5°,
// so it is negative, which makes ordenadaCiego = -10000 tanCiego positive, about 4557.
TEST(AlturaPinon, EscribePiYElJuegoDePendientes) {
    EstadoPrograma e;
    calcularAlturaPinon(e, 10000);
    const double pi = 4 * std::atan(1.0);
    const auto& p = e.banco.pendientes;
    EXPECT_DOUBLE_EQ(e.comun.pi, pi);
    EXPECT_DOUBLE_EQ(p.anguloCubiertaLucernario, pi * 7 / 180);
    EXPECT_DOUBLE_EQ(p.anguloCiego, pi * 24.5 / 180);
    EXPECT_DOUBLE_EQ(p.tanCiego, std::tan(pi - pi * 24.5 / 180));
    EXPECT_LT(p.tanCiego, 0);
    EXPECT_DOUBLE_EQ(p.ordenadaCiego, -10000 * p.tanCiego);
    EXPECT_NEAR(p.alturaCumbrera, 5000 * std::tan(24.5 * pi / 180), 1e-9);
    EXPECT_DOUBLE_EQ(p.ordenadaCubiertaLucernario, p.alturaCumbrera - 5000 * p.tanCubiertaLucernario);
}

// What a drawing holds, entity by entity: kind, layer, extents.
std::vector<std::string> huella(acad::Document& d) {
    // Bounding boxes are printed to nine decimals so that two drawings compare as strings. An
    // entity without a box contributes only its kind and layer.
    std::vector<std::string> v;
    for (const auto& e : d.ModelSpace()) {
        acad::Point a, b;
        std::string s = e->ObjectName() + " " + e->Layer();
        if (e->GetBoundingBox(a, b)) {
            char buf[160];
            std::snprintf(buf, sizeof buf, " %.9f %.9f %.9f %.9f", a.x, a.y, b.x, b.y);
            s += buf;
        }
        v.push_back(s);
    }
    return v;
}

// The application and document references are set by hand rather than through the facade
// connection. With antesPinon, the gable height for 8000 is computed first on the same state.
std::vector<std::string> vigaBanco(bool antesPinon, const std::string& longitud) {
    Lienzo l;
    l.estado.comun.acadApp = l.app;
    l.estado.comun.acadDoc = l.doc;
    l.estado.comun.acadDoc2 = l.doc;
    if (antesPinon) calcularAlturaPinon(l.estado, 8000);
    int16_t tamano = 160;
    dibujarVigaBanco(l.estado, "Ambos", "IPE", tamano, longitud, "5000", "5000", "0", "35", "Chapa", "Normal",
                     "", "", "", "", "Sí");
    EXPECT_TRUE(l.mensajes.empty());
    return huella(*l.doc);
}

// The slopes calcularAlturaPinon leaves in the state do not reach a bench beam drawn afterwards
// with another length: every entity, layer and extent matches a drawing made without it.
TEST(AlturaPinon, NoCambiaLaVigaBancoDibujadaDespues) {
    for (const char* longitud : {"10000", "12000"}) {
        const auto sola = vigaBanco(false, longitud);
        ASSERT_GT(sola.size(), 50u);
        EXPECT_EQ(vigaBanco(true, longitud), sola) << longitud;
    }
}

// Rolled sections are looked up by index: IPE 0 to 17, HEA and HEB 0 to 18 in these rows. "2 UPN"
// ignores the index and picks by column height, with 4500 still in the 250 band and 4501 in the
// next. The series name must match exactly, so "ipe" and "HEA 160" give 0, as does an index past
// the table or below zero.
TEST(CantoPilar, PorPerfilYTamano) {
    struct Caso {
        const char* perfil;
        int16_t indice, altura;
        double canto;
    };
    for (auto c : std::vector<Caso>{{"IPE", 0, 7000, 80},
                                    {"IPE", 9, 7000, 270},
                                    {"IPE", 17, 7000, 600},
                                    {"HEA", 0, 7000, 96},
                                    {"HEA", 3, 7000, 152},
                                    {"HEA", 18, 7000, 590},
                                    {"HEB", 0, 7000, 100},
                                    {"HEB", 18, 7000, 600},
                                    {"2 UPN", 2, 7000, 350},
                                    {"2 UPN", 2, 4500, 250},
                                    {"2 UPN", 0, 4501, 300},
                                    {"2 UPN", 0, 9999, 450},
                                    {"2 UPN", 0, 15001, 800},
                                    {"ipe", 0, 7000, 0},
                                    {"IPE", 18, 7000, 0},
                                    {"HEB", -1, 7000, 0},
                                    {"HEA 160", 3, 7000, 0}})
        EXPECT_EQ(calcularCantoPilarFachada(c.perfil, c.indice, c.altura), c.canto)
            << c.perfil << " " << c.indice;
}

// Each list is checked whole. An index equal to the list's length and -1 both give 0, and "2 UPN",
// which has no list, gives 0.
TEST(EspesorAla, ListasCompletas) {
    const std::vector<double> ipe = {5.2,  5.7,  6.3,  6.9,  7.4,  8.0,  8.5,  9.2,  9.8,
                                     10.2, 10.7, 11.5, 12.7, 13.5, 14.6, 16.0, 17.2, 19.0};
    const std::vector<double> hea = {8,  8,    8.5,  9,    9.5, 10, 11, 12, 12.5, 13,
                                     14, 15.5, 16.5, 17.5, 19,  21, 23, 24, 25};
    const std::vector<double> heb = {10, 11,   12,   13,   14, 15, 16, 17, 17.5, 18,
                                     19, 20.5, 21.5, 22.5, 24, 26, 28, 29, 30};
    for (auto [serie, lista] : {std::pair{"IPE", ipe}, std::pair{"HEA", hea}, std::pair{"HEB", heb}}) {
        for (size_t i = 0; i < lista.size(); ++i)
            EXPECT_EQ(espesorAlaPerfilFachada(serie, static_cast<int16_t>(i)), lista[i]) << serie << " " << i;
        EXPECT_EQ(espesorAlaPerfilFachada(serie, static_cast<int16_t>(lista.size())), 0) << serie;
        EXPECT_EQ(espesorAlaPerfilFachada(serie, -1), 0) << serie;
    }
    // The rows the published tables are known by.
    EXPECT_EQ(espesorAlaPerfilFachada("IPE", 9), 10.2);
    EXPECT_EQ(espesorAlaPerfilFachada("IPE", 14), 14.6);
    EXPECT_EQ(espesorAlaPerfilFachada("HEA", 2), 8.5);
    EXPECT_EQ(espesorAlaPerfilFachada("HEA", 11), 15.5);
    EXPECT_EQ(espesorAlaPerfilFachada("HEB", 8), 17.5);
    EXPECT_EQ(espesorAlaPerfilFachada("HEB", 13), 22.5);
    EXPECT_EQ(espesorAlaPerfilFachada("2 UPN", 0), 0);
}

// Twelve sizes, 80 to 300 in steps of 20, and the flange width follows tamano / 4 + 25 in integer
// arithmetic (80 gives 45). A size between rows (90) or outside the table (0, 320, -120) gives 0
// from all three functions, each posting the same message once.
TEST(Presillas, TablaFilaAFila) {
    struct Fila {
        int tamano, s, h, b;
    };
    const std::vector<Fila> tabla = {{80, 665, 120, 45},   {100, 735, 120, 50},  {120, 795, 140, 55},
                                     {140, 875, 140, 60},  {160, 945, 160, 65},  {180, 1010, 160, 70},
                                     {200, 1070, 160, 75}, {220, 1150, 180, 80}, {240, 1210, 180, 85},
                                     {260, 1280, 200, 90}, {280, 1370, 200, 95}, {300, 1450, 200, 100}};
    Lienzo l;  // records the messages
    for (const auto& f : tabla) {
        EXPECT_EQ(obtenerSeparacionPresillas(f.tamano), f.s) << f.tamano;
        EXPECT_EQ(obtenerAlturaPresilla(f.tamano), f.h) << f.tamano;
        EXPECT_EQ(obtenerAnchoAlaUpn(f.tamano), f.b) << f.tamano;
        EXPECT_EQ(f.b, f.tamano / 4 + 25);
    }
    EXPECT_TRUE(l.mensajes.empty());
    for (int fuera : {0, 90, 320, -120}) {
        l.mensajes.clear();
        EXPECT_EQ(obtenerSeparacionPresillas(fuera), 0);
        EXPECT_EQ(obtenerAlturaPresilla(fuera), 0);
        EXPECT_EQ(obtenerAnchoAlaUpn(fuera), 0);
        EXPECT_EQ(l.mensajes, std::vector<std::string>(3, "error en funcion spresilla")) << fuera;
    }
}

// Worked: column 7000, wall 2000 and a top gap of 60 leave 4940, which gets 4 spans of 1235. The
// rows fit one more span than the whole 1500s in the zone, so the exact multiple 3000 gets 3 spans
// and the spacing stays under 1500. An overhang raises the top gap to 150, and a negative zone
// gets no spans.
TEST(FilaCorreas, NumeroYSeparacion) {
    struct Caso {
        int pilar, muro, vuelo;
        double distancia, zona;
        int vanos;
        double separacion;
    };
    for (auto c : std::vector<Caso>{{7000, 2000, 0, 60, 4940, 4, 1235},
                                    {5060, 2000, 0, 60, 3000, 3, 1000},  // an exact multiple of 1500
                                    {3000, 2000, 0, 60, 940, 1, 940},
                                    {2060, 2000, 0, 60, 0, 1, 0},
                                    {7000, 2000, 300, 150, 4850, 4, 1212.5},
                                    {7000, 6970, 0, 60, -30, 0, 0}})  // no room for a row
    {
        const auto f = calcularFilaCorreasFachada(c.pilar, c.muro, c.vuelo);
        EXPECT_EQ(f.distanciaCorreaSuperior, c.distancia);
        EXPECT_EQ(f.alturaZonaCorreas, c.zona);
        EXPECT_EQ(f.numVanosCorreas, c.vanos) << c.pilar << " " << c.muro;
        EXPECT_DOUBLE_EQ(f.separacionCorreas, c.separacion);
        if (c.vanos > 0) {
            EXPECT_LT(f.separacionCorreas, 1500);
        }
    }
}

}  // namespace
