// The module drawer of the QUERSAL plans: its record, its entities moved and
// mirrored, and the drawing's own groups left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "bench_beam/entrada.h"
#include "bench_beam/modulo.h"
#include "lienzo_banco.h"

using namespace lienzo_banco;

namespace {

const double kPi = 4 * std::atan(1.0);

// The record of a standard module, worked out from the stand-alone beam's
// figures (same profile, same geometry).
TEST(ModuloVigaBanco, RegistroDeUnModuloEstandar) {
    for (int16_t orientacion : {0, 1}) {
        Lienzo l;
        const auto r =
            dibujarModuloVigaBanco(l.estado, 10000, {3000, -8000, 0}, 5000, 5000, orientacion, 0, 25);
        EXPECT_NEAR(r.xFinCordonCubierta(), 4980, 1e-9);
        EXPECT_NEAR(r.xInicioCordonCiego(), 5020, 1e-9);
        EXPECT_NEAR(r.xFinCordonCiego(), 9954.88, 0.01);
        EXPECT_NEAR(r.longitudCordonLucernario(), 2167.49, 0.01);
        EXPECT_NEAR(r.longitudCordonCubierta(), 3772.51, 0.01);
        EXPECT_NEAR(r.longitudCordonCiego(), 5423.17, 0.01);
        EXPECT_NEAR(r.xPrimeraCorreaLucernario(), 95.069, 0.001);
        EXPECT_EQ(r.xSegundaCorreaLucernario(), 0);  // x1 + x3 about 1184
        EXPECT_NEAR(r.yBase(), -134.19, 0.01);
        EXPECT_NEAR(r.yPlacaCumbrera(), 2128.68, 0.01);
        EXPECT_NEAR(r.anguloCiego(), 24.5 * kPi / 180, 1e-12);
        // The corner plate's two chord ends, 10 apart across the plate.
        EXPECT_GT(r.xInicioCordonCubierta(), r.xFinCordonLucernario());
        EXPECT_NEAR(r.xFinCordonLucernario(), l.estado.banco.modulo.puntos.extremoSuperiorLucernario().x, 0);
    }
}

// Both drawings build the chords alike: the module's record agrees with the
// points a stand-alone IPE 160 beam of the same halves leaves.
TEST(ModuloVigaBanco, ConcuerdaConLaVigaSuelta) {
    for (auto [w3, w4] : {std::pair{5000.0, 5000.0}, std::pair{4200.0, 6300.0}}) {
        Lienzo l;
        int16_t tamano = 160;
        dibujarVigaBanco(l.estado, "Ambos", "IPE", tamano, "10000", std::to_string(w3), std::to_string(w4),
                         "0", "35", "Chapa", "Normal", "", "", "", "", "Sí");
        const auto q = l.estado.banco.puntos;
        const auto r = dibujarModuloVigaBanco(l.estado, 10000, {0, 0, 0}, w3, w4, 0, 0, 25);
        EXPECT_NEAR(r.xFinCordonLucernario(), q.extremoSuperiorLucernario().x, 1e-9);
        EXPECT_NEAR(r.xInicioCordonCubierta(), q.extremoInferiorCubierta().x, 1e-9);
        EXPECT_NEAR(r.xFinCordonCiego(), q.extremoInferiorCiego().x, 1e-9);
        EXPECT_NEAR(r.longitudCordonCiego(), q.longitudCordonCiego, 1e-9);
        EXPECT_NEAR(r.yBase(), q.puntoBase.y, 1e-9);
        EXPECT_NEAR(r.anguloCiego(), std::atan(l.estado.banco.pendientes.alturaCumbrera / w4), 1e-12);
        // ... and leaves the stand-alone beam's values alone.
        EXPECT_DOUBLE_EQ(l.estado.banco.pendientes.xFinModulo, w3 + w4);
        EXPECT_EQ(l.estado.banco.puntos.longitudCordonCiego, q.longitudCordonCiego);
    }
}

TEST(ModuloVigaBanco, MitadQueFaltaRepiteElModuloAnterior) {
    Lienzo l;
    const auto a = dibujarModuloVigaBanco(l.estado, 10000, {0, 0, 0}, 5000, 5000, 0, 0, 25);
    // Skylight half only: the blind fields repeat the previous module's.
    const auto b = dibujarModuloVigaBanco(l.estado, 10000, {10000, 0, 0}, 3000, 0, 0, 1, 25);
    EXPECT_EQ(b.xInicioCordonCiego(), a.xInicioCordonCiego());
    EXPECT_EQ(b.xFinCordonCiego(), a.xFinCordonCiego());
    EXPECT_EQ(b.longitudCordonCiego(), a.longitudCordonCiego());
    EXPECT_NEAR(b.xFinCordonCubierta(), 2980, 1e-9);
    EXPECT_NEAR(b.anguloCiego(), 24.5 * kPi / 180, 1e-12);
    // Blind half only: the skylight fields repeat module b's; the ridge plate stands at x = 0.
    const auto c = dibujarModuloVigaBanco(l.estado, 10000, {13000, 0, 0}, 0, 6000, 0, 2, 25);
    for (int i : {0, 1, 2, 5, 6, 9}) EXPECT_EQ(c.valores[i], b.valores[i]) << "field " << i + 1;
    EXPECT_NEAR(c.xInicioCordonCiego(), 20, 1e-9);
    EXPECT_NEAR(c.yPlacaCumbrera(), 2128.68, 0.01);
    EXPECT_NEAR(c.anguloCiego(), std::atan(2278.6323 / 6000), 1e-6);
    // Any other type draws nothing.
    const int antes = l.ms().Count();
    dibujarModuloVigaBanco(l.estado, 10000, {0, 0, 0}, 5000, 5000, 0, 7, 25);
    EXPECT_EQ(l.ms().Count(), antes);
}

TEST(ModuloVigaBanco, PurlinaMediaDeLaCaraSegunX1MasX3) {
    const double c55 = std::cos(55 * kPi / 180);
    for (double w3 : {5000.0, 1650.0, 1620.0}) {  // x1 + x3: 1184, 1499.6, 1502.4
        Lienzo l;
        const auto r = dibujarModuloVigaBanco(l.estado, 10000, {0, 0, 0}, w3, 5000, 0, 0, 25);
        const double x1 = r.xPrimeraCorreaLucernario(), x3 = r.xFinCordonLucernario() - 240 * c55;
        if (x1 + x3 >= 1500)
            EXPECT_NEAR(r.xSegundaCorreaLucernario(), (x1 + x3) / 2, 1e-9) << w3;
        else
            EXPECT_EQ(r.xSegundaCorreaLucernario(), 0) << w3;
        EXPECT_EQ(r.xSegundaCorreaLucernario() > 0, w3 == 1620.0) << "K far up the face: " << w3;
    }
}

// What one module leaves in the drawing, as (kind, bounding box, bulges).
struct Huella {
    std::string tipo;
    acad::Point min, max;
    std::vector<double> bulges;
};

std::vector<Huella> huellas(Lienzo& l) {
    std::vector<Huella> v;
    for (const auto& e : l.ms()) {
        if (e->Erased()) continue;
        Huella h{e->ObjectName(), {}, {}, {}};
        e->GetBoundingBox(h.min, h.max);
        if (auto p = std::dynamic_pointer_cast<acad::PolylineBase>(e))
            for (int i = 0; i < p->NumberOfVertices(); ++i) h.bulges.push_back(p->GetBulge(i));
        v.push_back(h);
    }
    return v;
}

TEST(ModuloVigaBanco, SeMueveYSeRefleja) {
    const Punto P{12000, -10000, 0};
    Lienzo origen, movido, reflejado;
    dibujarModuloVigaBanco(origen.estado, 10000, {0, 0, 0}, 4500, 5500, 0, 0, 25);
    dibujarModuloVigaBanco(movido.estado, 10000, P, 4500, 5500, 0, 0, 25);
    dibujarModuloVigaBanco(reflejado.estado, 10000, P, 4500, 5500, 1, 0, 25);
    const auto a = huellas(origen), b = huellas(movido), c = huellas(reflejado);
    ASSERT_GT(a.size(), 50u);
    ASSERT_EQ(b.size(), a.size());
    ASSERT_EQ(c.size(), a.size()) << "the mirrored copies replace the originals";
    bool hayArcos = false;
    const double xm = P.x + 5000;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(b[i].tipo, a[i].tipo);
        EXPECT_PRED_FORMAT3(puntoCerca, b[i].min, (acad::Point{a[i].min.x + P.x, a[i].min.y + P.y, 0}), 1e-6);
        EXPECT_PRED_FORMAT3(puntoCerca, b[i].max, (acad::Point{a[i].max.x + P.x, a[i].max.y + P.y, 0}), 1e-6);
        EXPECT_EQ(c[i].tipo, a[i].tipo);
        EXPECT_NEAR(c[i].min.x, 2 * xm - b[i].max.x, 1e-6);
        EXPECT_NEAR(c[i].max.x, 2 * xm - b[i].min.x, 1e-6);
        EXPECT_NEAR(c[i].min.y, b[i].min.y, 1e-6);
        ASSERT_EQ(c[i].bulges.size(), a[i].bulges.size());
        for (size_t k = 0; k < a[i].bulges.size(); ++k) {
            EXPECT_NEAR(c[i].bulges[k], -a[i].bulges[k], 1e-12);
            hayArcos = hayArcos || a[i].bulges[k] != 0;
        }
    }
    EXPECT_TRUE(hayArcos) << "the sheet bends are arcs";
    for (auto* l : {&origen, &movido, &reflejado}) EXPECT_EQ(l->doc->Groups().Count(), 0);
}

// A group "VB" of the user's (or left in a saved drawing) and its members
// survive a module run unchanged, mirrored or not.
TEST(ModuloVigaBanco, GrupoVBAjenoIntacto) {
    for (int16_t orientacion : {0, 1}) {
        Lienzo l;
        auto suya = l.ms().AddLine({0, 0, 0}, {100, 50, 0});
        auto grupo = l.doc->Groups().Add("VB");
        grupo->AppendItems({suya});
        dibujarModuloVigaBanco(l.estado, 10000, {500, -300, 0}, 5000, 5000, orientacion, 0, 25);
        dibujarModuloVigaBanco(l.estado, 10000, {10500, -300, 0}, 5000, 5000, orientacion, 0, 25);
        ASSERT_EQ(l.doc->Groups().Count(), 1);
        auto g = l.doc->Groups().Item("VB");
        ASSERT_EQ(g->Count(), 1);
        EXPECT_EQ(g->Item(0), suya);
        EXPECT_FALSE(suya->Erased());
        EXPECT_PRED_FORMAT3(puntoCerca, suya->StartPoint(), (acad::Point{0, 0, 0}), 0);
        EXPECT_PRED_FORMAT3(puntoCerca, suya->EndPoint(), (acad::Point{100, 50, 0}), 0);
    }
}

// A failure part-way (here the linetype file cannot be found for the false
// ceiling) propagates, leaves the user's group alone and no group of its own.
TEST(ModuloVigaBanco, UnFalloNoDejaGrupos) {
    Lienzo l;
    auto suya = l.ms().AddLine({0, 0, 0}, {100, 50, 0});
    l.doc->Groups().Add("VB")->AppendItems({suya});
    const std::string carpeta = acad::ResourceFolder();
    const auto actual = std::filesystem::current_path();
    acad::SetResourceFolder("/no/existe");
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    EXPECT_THROW(dibujarModuloVigaBanco(l.estado, 10000, {500, 0, 0}, 5000, 5000, 1, 0, 25), acad::Error);
    std::filesystem::current_path(actual);
    acad::SetResourceFolder(carpeta);
    ASSERT_EQ(l.doc->Groups().Count(), 1);
    EXPECT_EQ(l.doc->Groups().Item("VB")->Count(), 1);
    EXPECT_FALSE(suya->Erased());
}

// No layer of its own: the current layer, with the cleats on "0"; the blind
// half leaves "0" current; the false ceiling's scale is the caller's.
TEST(ModuloVigaBanco, CapasYEscalaDelFalsoTecho) {
    Lienzo l;
    l.doc->ActiveLayer(l.doc->Layers().Item("cotas"));
    dibujarModuloVigaBanco(l.estado, 10000, {0, 0, 0}, 5000, 0, 0, 1, 25);
    EXPECT_EQ(l.doc->ActiveLayer()->Name(), "cotas") << "a skylight half alone changes no layer";
    EXPECT_TRUE(l.de<acad::Text>().empty());
    EXPECT_TRUE(l.de<acad::DimAligned>().empty());
    EXPECT_TRUE(l.de<acad::Line>("0").empty());
    dibujarModuloVigaBanco(l.estado, 10000, {5000, 0, 0}, 0, 5000, 0, 2, 25);
    EXPECT_EQ(l.doc->ActiveLayer()->Name(), "0");
    int trazos = 0;
    for (const auto& e : l.de<acad::Line>())
        if (e->Linetype() == "TRAZOS") {
            ++trazos;
            EXPECT_EQ(e->LinetypeScale(), 25);
        }
    EXPECT_EQ(trazos, 2);
    EXPECT_TRUE(l.de<acad::Text>().empty());
    EXPECT_TRUE(l.de<acad::Polyline>("correas").empty());
}

// The shortest skylight half drawn the right way up reaches 100 mm past the
// skylight's corner: with the nominal 10000 (ridge 2278.63) that is
// (2278.63 + 100 (tan 55 - tan 7)) / tan 55 = 1686.92; 0 means no skylight.
TEST(ModuloVigaBanco, SemimoduloLucernarioDibujable) {
    const struct {
        double semimodulo;
        bool dibujable;
    } casos[] = {{0, true},    {1, false},   {1000, false}, {1686.9, false},
                 {1687, true}, {5000, true}, {-1, false}};
    for (const auto& c : casos)
        EXPECT_EQ(semimoduloLucernarioDibujable(10000, c.semimodulo), c.dibujable) << c.semimodulo;
}

}  // namespace
