// The per-nave dialog: its values, and the even spread of the facade columns
// that the facade editor then shows.
#include <QListWidget>
#include <ostream>

#include "tests/zentariko_dialogs/banco.h"

namespace {

using banco::Programa;

struct CasoReparto {
    const char* nombre;
    const char* luz;
    const char* pilares;
    double hueco;      // every gap but the last
    const char* caja;  // what box 1A shows
};
// Test output names the case, not its bytes.
void PrintTo(const CasoReparto& c, std::ostream* os) { *os << c.nombre; }

class RepartoFachada : public Programa, public ::testing::WithParamInterface<CasoReparto> {};

TEST_P(RepartoFachada, HuecosIgualesRedondeadosAPar) {
    const auto& c = GetParam();
    estado.zentariko.naveActual = 2;
    forms::form("przentariko2").Show();
    escribir("przentariko2", "luz", c.luz);
    escribir("przentariko2", "pinterf", c.pilares);
    pulsar("przentariko2", "CommandButton1");
    EXPECT_FALSE(visible("przentariko2"));
    EXPECT_TRUE(visible("Przentariko4"));
    const auto& z = estado.zentariko;
    const int n = z.numPilaresFachadaIzda;
    EXPECT_EQ(n, z.numPilaresFachadaDcha);
    for (int k = 1; k <= n + 1; ++k) {
        EXPECT_EQ(z.huecosFachada[0][2][k], c.hueco) << k;
        EXPECT_EQ(z.huecosFachada[1][2][k], c.hueco) << k;
    }
    EXPECT_EQ(texto("Przentariko4", "1A"), c.caja);
    EXPECT_EQ(texto("Przentariko4", "Texto"), "DISTANCIAS ENTRE PILARES FACHADA NAVE 3");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RepartoFachada,
    ::testing::Values(CasoReparto{"seis_de_cinco_mil", "30000", "5", 5000, "5000"},
                      CasoReparto{"media_baja_a_par", "25002", "3", 6250, "6250"},
                      CasoReparto{"media_sube_a_par", "25006", "3", 6252, "6252"},
                      // Gaps beyond a 16-bit whole number are spread whole, not overflowed.
                      CasoReparto{"luz_grande_sin_pilares", "40000", "0", 40000, "40000"},
                      CasoReparto{"media_por_encima_de_16_bits", "65535", "1", 32768, "32768"},
                      CasoReparto{"coma_decimal", "30000,5", "0", 30000, "30000.5"}),
    [](const auto& info) { return std::string(info.param.nombre); });

struct CasoCajaNave {
    const char* caja;
    const char* texto;
};
// Test output names the case, not its bytes.
void PrintTo(const CasoCajaNave& c, std::ostream* os) { *os << c.caja << " = \"" << c.texto << "\""; }

class CajaNaveIncorrecta : public Programa, public ::testing::WithParamInterface<CasoCajaNave> {};

TEST_P(CajaNaveIncorrecta, SeRechazaYElDialogoSigue) {
    const auto& c = GetParam();
    estado.comun.luzActual = 123;
    forms::form("przentariko2").Show();
    escribir("przentariko2", c.caja, c.texto);
    responder(forms::Answer::Ok, "el valor introducido no es correcto");
    pulsar("przentariko2", "CommandButton1");
    EXPECT_TRUE(visible("przentariko2"));
    EXPECT_EQ(cargado("Przentariko4"), nullptr);
    EXPECT_EQ(estado.comun.luzActual, 123);
    EXPECT_EQ(forms::form("przentariko2").focusWidget(), control("przentariko2", c.caja));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CajaNaveIncorrecta,
    ::testing::Values(CasoCajaNave{"luz", "0"}, CasoCajaNave{"luz", "treinta"},
                      CasoCajaNave{"luz", "99999999999"}, CasoCajaNave{"luz", "1000000,5"},
                      CasoCajaNave{"pinterf", "50"}, CasoCajaNave{"pinterf", "-1"},
                      CasoCajaNave{"pinterf", "49,5"}, CasoCajaNave{"longitud", "-50000"},
                      CasoCajaNave{"longitud", "2e6"}, CasoCajaNave{"longitud", ""},
                      CasoCajaNave{"desplaz", "1e"}, CasoCajaNave{"desplaz", "-1000001"}),
    [](const auto& info) { return std::string(info.param.caja) + "_" + std::to_string(info.index); });

struct CasoRedondeo {
    const char* texto;
    int pilares;
};
// Test names show the case, not its bytes.
void PrintTo(const CasoRedondeo& c, std::ostream* os) { *os << "\"" << c.texto << "\""; }

class PilaresRedondeados : public Programa, public ::testing::WithParamInterface<CasoRedondeo> {};

// The columns box is a 16-bit whole number: a fraction goes to the nearest,
// a half to the even neighbour; the length limit is 1 km, 1 km included.
TEST_P(PilaresRedondeados, SeAceptanYRepartenLaLuz) {
    const auto& c = GetParam();
    forms::form("przentariko2").Show();
    escribir("przentariko2", "pinterf", c.texto);
    escribir("przentariko2", "luz", "1000000");
    pulsar("przentariko2", "CommandButton1");
    EXPECT_EQ(estado.zentariko.numPilaresFachadaIzda, c.pilares);
    EXPECT_EQ(estado.zentariko.numPilaresFachadaDcha, c.pilares);
    EXPECT_EQ(estado.comun.luzActual, 1000000);
    EXPECT_TRUE(visible("Przentariko4"));
}

INSTANTIATE_TEST_SUITE_P(Casos, PilaresRedondeados,
                         ::testing::Values(CasoRedondeo{"2,4", 2}, CasoRedondeo{"2,5", 2},
                                           CasoRedondeo{"3,5", 4}, CasoRedondeo{"4,5", 4},
                                           CasoRedondeo{"48,6", 49}, CasoRedondeo{"-0,4", 0}),
                         [](const auto& info) { return "caso_" + std::to_string(info.index); });

// A negative offset is a number like any other.
TEST_F(Programa, DesplazamientoNegativoSeAcepta) {
    forms::form("przentariko2").Show();
    escribir("przentariko2", "desplaz", "-2500,5");
    pulsar("przentariko2", "CommandButton1");
    EXPECT_EQ(estado.zentariko.desplazamientoActualPortico, -2500.5);
    EXPECT_EQ(estado.comun.puenteGruaActual, "No");
}

}  // namespace
