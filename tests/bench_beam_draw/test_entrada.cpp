// The entry's checks, its turn in plan, OSMODE, and the false ceilings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <stdexcept>

#include "bench_beam/entrada.h"
#include "bench_beam/modulo.h"
#include "lienzo_banco.h"
#include "tests/support/dibujo.h"

using namespace lienzo_banco;

namespace {

std::vector<std::shared_ptr<acad::DimAligned>> cotasEnY(Lienzo& l, double y) {
    std::vector<std::shared_ptr<acad::DimAligned>> v;
    for (const auto& d : l.de<acad::DimAligned>("cotas"))
        if (cerca(d->ExtLine1Point().y, y, 1e-9) && cerca(d->ExtLine2Point().y, y, 1e-9)) v.push_back(d);
    return v;
}

// Bad values: the message, nothing hidden, nothing drawn, OSMODE untouched.
struct CasoMalo {
    const char* nombre;
    Viga viga;
    CampoVigaBanco campo;
};
// Test names show the case, not its bytes.
void PrintTo(const CasoMalo& c, std::ostream* os) { *os << c.nombre; }

Viga con(std::string Viga::*campo, std::string valor, std::string seleccion = "Ambos") {
    Viga v;
    v.*campo = std::move(valor);
    v.seleccion = std::move(seleccion);
    return v;
}

class ValoresIncorrectos : public ::testing::TestWithParam<CasoMalo> {};

TEST_P(ValoresIncorrectos, AvisoYNadaDibujado) {
    const auto& c = GetParam();
    Lienzo l;
    l.doc->SetVariable("OSMODE", int16_t{37});
    const auto& v = c.viga;
    EXPECT_EQ(comprobarVigaBanco(v.seleccion, v.tipo, v.tamano, v.L, v.W3, v.W4, v.giro, v.h), c.campo);
    dibujar(l, v);
    EXPECT_EQ(l.mensajes, std::vector<std::string>{"el valor introducido no es correcto"});
    EXPECT_EQ(l.ms().Count(), 0);
    EXPECT_EQ(l.ocultaciones, 0);
    EXPECT_EQ(std::get<int16_t>(l.doc->GetVariable("OSMODE")), 37);
}

INSTANTIATE_TEST_SUITE_P(
    VigaBanco, ValoresIncorrectos,
    ::testing::Values(CasoMalo{"longitud_texto", con(&Viga::L, "diez"), CampoVigaBanco::Longitud},
                      CasoMalo{"longitud_cero", con(&Viga::L, "0"), CampoVigaBanco::Longitud},
                      // Beyond 1 km: no bench beam, and a drawing that would exhaust memory.
                      CasoMalo{"longitud_enorme", con(&Viga::L, "99999999999"), CampoVigaBanco::Longitud},
                      CasoMalo{"izquierdo_enorme", con(&Viga::W3, "1000000,5"), CampoVigaBanco::Izquierdo},
                      CasoMalo{"derecho_enorme", con(&Viga::W4, "2e6"), CampoVigaBanco::Derecho},
                      CasoMalo{"escala_enorme", con(&Viga::h, "1e7"), CampoVigaBanco::Escala},
                      CasoMalo{"izquierdo_vacio", con(&Viga::W3, ""), CampoVigaBanco::Izquierdo},
                      CasoMalo{"izquierdo_negativo", con(&Viga::W3, "-1", "Derecho"),
                               CampoVigaBanco::Izquierdo},
                      // Shorter than K + 100 the skylight chords come out inverted.
                      CasoMalo{"izquierdo_corto", con(&Viga::W3, "1375"), CampoVigaBanco::Izquierdo},
                      CasoMalo{"derecho_negativo", con(&Viga::W4, "-0,5"), CampoVigaBanco::Derecho},
                      // A blind half this short falls nearly as steeply as the valley joint: its chord
                      // would end before its ridge end (0) or past the module's end (500).
                      CasoMalo{"derecho_cero", con(&Viga::W4, "0"), CampoVigaBanco::Derecho},
                      CasoMalo{"derecho_cero_solo", con(&Viga::W4, "0", "Derecho"), CampoVigaBanco::Derecho},
                      CasoMalo{"derecho_corto", con(&Viga::W4, "500"), CampoVigaBanco::Derecho},
                      CasoMalo{"giro_90", con(&Viga::giro, "90"), CampoVigaBanco::Giro},
                      CasoMalo{"giro_menos_120", con(&Viga::giro, "-120"), CampoVigaBanco::Giro},
                      CasoMalo{"giro_dos_separadores", con(&Viga::giro, "1,2.3"), CampoVigaBanco::Giro},
                      CasoMalo{"escala_cero", con(&Viga::h, "0"), CampoVigaBanco::Escala},
                      CasoMalo{"escala_letras", con(&Viga::h, "x"), CampoVigaBanco::Escala}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST(VigaBanco, ValoresAceptados) {
    // Both separators; a short skylight half is fine when only the blind half is drawn.
    EXPECT_EQ(comprobarVigaBanco("Ambos", "IPE", 160, "10000", "5000,5", "4999.5", "-89,9", "2.5"),
              CampoVigaBanco::Ninguno);
    EXPECT_EQ(comprobarVigaBanco("Derecho", "IPN", 200, "10000", "0", "5000", "0", "35"),
              CampoVigaBanco::Ninguno);
    EXPECT_EQ(comprobarVigaBanco("Izquierdo", "IPE", 140, "10000", "5000", "0", "0", "35"),
              CampoVigaBanco::Ninguno);
}

TEST(VigaBanco, TamanoDePerfilDesconocidoOcultaYNoDibuja) {
    Lienzo l;
    l.doc->SetVariable("OSMODE", int16_t{37});
    Viga v;
    v.tamano = 150;
    dibujar(l, v);
    EXPECT_EQ(l.mensajes, std::vector<std::string>{"el valor introducido no es correcto"});
    EXPECT_EQ(l.ms().Count(), 0);
    EXPECT_EQ(l.ocultaciones, 1);
    EXPECT_EQ(std::get<int16_t>(l.doc->GetVariable("OSMODE")), 37);
}

TEST(VigaBanco, OsmodeVuelveTrasUnaEjecucionNormalYTrasUnFallo) {
    for (bool falla : {false, true}) {
        Lienzo l;
        l.doc->SetVariable("OSMODE", int16_t{37});
        if (falla) l.app->onZoomAll = [] { throw acad::Error("la ventana no responde", 1, "ZoomAll"); };
        if (falla)
            EXPECT_THROW(dibujar(l, {}), acad::Error);
        else
            dibujar(l, {});
        EXPECT_EQ(std::get<int16_t>(l.doc->GetVariable("OSMODE")), 37) << falla;
        EXPECT_GT(l.ms().Count(), 40) << "what was drawn stays";
    }
}

TEST(VigaBanco, GiroEnPlantaSinCubiertaNiFalsoTecho) {
    Lienzo l;
    dibujar(l, {});  // a run with sheets first: their top level must not carry over
    ASSERT_TRUE(l.estado.banco.puntos.hayChapasLucernario);
    Viga v;
    v.giro = "30";
    for (auto& e : std::vector<acad::EntityPtr>(l.ms().begin(), l.ms().end())) e->Delete();
    l.doc->ActiveLayer(l.doc->Layers().Item("cotas"));
    dibujar(l, v);
    EXPECT_FALSE(l.estado.banco.puntos.hayChapasLucernario);
    EXPECT_EQ(l.estado.banco.puntos.yChapasLucernario, 0);
    // At x = −500 only the heights of K and of the base: no dimension to a sheet top.
    int izquierda = 0;
    for (const auto& d : l.de<acad::DimAligned>("cotas"))
        if (cerca(d->ExtLine1Point().x, -500, 1e-9)) {
            ++izquierda;
            EXPECT_EQ(d->ExtLine2Point().y, 0);
        }
    EXPECT_EQ(izquierda, 2);
    const double k = std::cos(std::atan(1.0) * 4 / 6);
    EXPECT_EQ(l.doc->ActiveLayer()->Name(), "cotas") << "the active layer is not changed";
    EXPECT_EQ(l.de<acad::Polyline>().size(), 0u);
    // Both halves' dimensions at −400 are there, stretched.
    auto a400 = cotasEnY(l, -400);
    auto hay = [&](double x1, double x2) {
        return std::any_of(a400.begin(), a400.end(), [&](const auto& d) {
            return cerca(d->ExtLine1Point().x, x1, 1e-6) && cerca(d->ExtLine2Point().x, x2, 1e-6);
        });
    };
    EXPECT_TRUE(hay(5000 / k, 10000 / k));
    EXPECT_TRUE(hay(l.estado.banco.pendientes.xEsquinaLucernario, 5000 / k));
    auto textos = l.de<acad::Text>();
    EXPECT_EQ(std::count_if(textos.begin(), textos.end(),
                            [](const auto& t) { return t->TextString() == "IPE 160"; }),
              3);
}

// A blind half of 0 with the skylight half alone: the ridge flashing's axis runs from the ridge.
TEST(VigaBanco, IzquierdoConCiegoNulo) {
    Lienzo l;
    Viga v;
    v.seleccion = "Izquierdo";
    v.W4 = "0";
    dibujar(l, v);
    const auto& p = l.estado.banco.pendientes;
    EXPECT_TRUE(l.mensajes.empty());
    EXPECT_TRUE(std::isfinite(p.ordenadaCiegoAlaSuperior));
    EXPECT_NEAR(p.tanCiego * 5000 + p.ordenadaCiego, p.alturaCumbrera, 1e-9);
    EXPECT_DOUBLE_EQ(p.xFinModulo, 5000);
}

// False ceilings: posts at most 2000 apart, the chain at −400, the bracket on "correas".
struct CasoFalsoTecho {
    const char* nombre;
    std::string seleccion, W3, W4;
    int postes;
    int cotas400;
};
// Test names show the case, not its bytes.
void PrintTo(const CasoFalsoTecho& c, std::ostream* os) { *os << c.nombre; }

class FalsoTecho : public ::testing::TestWithParam<CasoFalsoTecho> {};

TEST_P(FalsoTecho, PostesYCadena) {
    const auto& c = GetParam();
    Lienzo l;
    Viga v;
    v.seleccion = c.seleccion;
    v.W3 = c.W3;
    v.W4 = c.W4;
    dibujar(l, v);
    auto etiquetas = l.de<acad::Text>("0");
    auto postes = std::count_if(etiquetas.begin(), etiquetas.end(), [](const auto& t) {
        return t->TextString().size() > 4 && t->TextString().substr(t->TextString().size() - 4) == " mm." &&
               t->TextString().rfind("Canto", 0) != 0;
    });
    EXPECT_EQ(postes, c.postes);
    auto cotas = cotasEnY(l, -400);
    EXPECT_EQ(static_cast<int>(cotas.size()), c.cotas400);
    // No two dimensions measure the same points.
    for (size_t i = 0; i < cotas.size(); ++i)
        for (size_t j = i + 1; j < cotas.size(); ++j)
            EXPECT_FALSE(mismoPunto(cotas[i]->ExtLine1Point(), cotas[j]->ExtLine1Point()) &&
                         mismoPunto(cotas[i]->ExtLine2Point(), cotas[j]->ExtLine2Point()));
    auto lineas = l.de<acad::Line>("0");
    auto discontinuas = std::count_if(lineas.begin(), lineas.end(), [](const auto& e) {
        return e->Linetype() == "TRAZOS" && cerca(e->LinetypeScale(), 3.5, 1e-12);
    });
    EXPECT_EQ(discontinuas, c.seleccion == "Ambos" ? 2 : 1);
    auto enCorreas = l.de<acad::Polyline>("correas");
    // Seats, one per post, and one bracket per ceiling (the purlin sections,
    // colour 2, share the layer).
    auto escuadras =
        std::count_if(enCorreas.begin(), enCorreas.end(), [](const auto& e) { return e->Color() != 2; });
    EXPECT_EQ(static_cast<int>(escuadras), c.postes + (c.seleccion == "Ambos" ? 2 : 1));
}

INSTANTIATE_TEST_SUITE_P(
    VigaBanco, FalsoTecho,
    ::testing::Values(
        // Skylight span 5000 − 1275.28 = 3724.7: one post; chain of 2 plus the run to K and the half.
        CasoFalsoTecho{"lucernario_un_poste", "Izquierdo", "5000", "5000", 1, 4},
        // Skylight span under 2000: no post, one dimension over the span.
        CasoFalsoTecho{"lucernario_sin_postes", "Izquierdo", "3000", "5000", 0, 3},
        // Blind 5000: two posts, three dimensions.
        CasoFalsoTecho{"ciego_dos_postes", "Derecho", "5000", "5000", 2, 3},
        CasoFalsoTecho{"ciego_sin_postes", "Derecho", "5000", "1999", 0, 1},
        CasoFalsoTecho{"ambos", "Ambos", "5000", "5000", 3, 7}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST(VigaBanco, TrazosSeCargaUnaVezSinMirarMayusculas) {
    Lienzo l;
    dibujar(l, {});
    dibujar(l, {});
    int n = 0;
    for (int i = 0; i < l.doc->Linetypes().Count(); ++i) {
        std::string s = l.doc->Linetypes().Item(i)->Name();
        std::transform(s.begin(), s.end(), s.begin(), ::tolower);
        n += s == "trazos";
    }
    EXPECT_EQ(n, 1);
}

}  // namespace

namespace {

// Beams the scenarios do not save, with a mirrored module row, in one
// drawing that must save and pass the audit.
TEST(VigaBanco, VariasVigasYModulosSeGuardanYAuditan) {
    Lienzo l;
    Viga girada;
    girada.giro = "-30";
    girada.W3 = "4200";
    girada.W4 = "6100";
    dibujar(l, girada);
    Viga izquierdo;
    izquierdo.seleccion = "Izquierdo";
    izquierdo.tipo = "IPN";
    izquierdo.tamano = 140;
    izquierdo.W4 = "0";
    izquierdo.cubierta = "Panel";
    dibujar(l, izquierdo);
    Viga derecho;
    derecho.seleccion = "Derecho";
    derecho.tamano = 200;
    derecho.cubierta = "Fibrocemento";
    dibujar(l, derecho);
    double x = 20000;
    for (int k = 0; k < 4; ++k) {
        dibujarModuloVigaBanco(l.estado, 10000, {x, -12000, 0}, 5000, k == 3 ? 0 : 4000 + 500 * k, 1,
                               k == 3 ? 1 : 0, 25);
        x += 10000;
    }
    EXPECT_EQ(l.doc->Groups().Count(), 0);
    EXPECT_EQ(soporte::guardarYAuditar(*l.doc, "banco_varias"), "");
}

}  // namespace
