// The gap editors on their own: boxes built at load, add and remove buttons
// with their limits, the sum check and its message.
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>
#include <cmath>
#include <ostream>

#include "kit/formularios/editor_huecos.h"
#include "kit/huecos.h"
#include "tests/zentariko_dialogs/banco.h"

namespace {

using banco::Programa;
using forms::Answer;

class EditorFachada : public Programa {
protected:
    // Nave 2 of span LUZ whose facades got the even spread of N columns.
    void preparar(double luz, int n, double hueco) {
        auto& z = estado.zentariko;
        estado.comun.luzActual = luz;
        z.naveActual = 1;
        z.numPilaresFachadaIzda = z.numPilaresFachadaDcha = static_cast<int16_t>(n);
        for (int k = 1; k <= n + 1; ++k) z.huecosFachada[0][1][k] = z.huecosFachada[1][1][k] = hueco;
        forms::form("Przentariko4").Show();
    }
    int alto() { return forms::form("Przentariko4").height(); }
};

TEST_F(EditorFachada, SeisHuecosDeCincoMil) {
    preparar(30000, 5, 5000);
    EXPECT_EQ(texto("Przentariko4", "Texto"), "DISTANCIAS ENTRE PILARES FACHADA NAVE 2");
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(texto("Przentariko4", QString::number(k) + "A"), "5000");
        EXPECT_EQ(texto("Przentariko4", QString::number(k) + "B"), "5000");
        EXPECT_EQ(caja("Przentariko4", QString::number(k) + "B")->geometry(),
                  forms::twipsRect(1700, 300 * k + 400, 1500, 300));
    }
    EXPECT_EQ(control("Przentariko4", "7A"), nullptr);
    EXPECT_EQ(alto(), forms::twips(8750));
    pulsar("Przentariko4", "CommandButton3");
    EXPECT_EQ(cargado("Przentariko4"), nullptr);  // closed, not hidden
    EXPECT_TRUE(visible("Przentariko"));
    EXPECT_EQ(estado.zentariko.numPilaresFachadaNave[0][1], 5);
    EXPECT_EQ(estado.zentariko.numPilaresFachadaNave[1][1], 5);
}

// The last box completes the span exactly, unrounded.
TEST_F(EditorFachada, UltimoHuecoCompletaLaLuz) {
    preparar(20000, 2, 6667);
    EXPECT_EQ(texto("Przentariko4", "1A"), "6667");
    EXPECT_EQ(texto("Przentariko4", "3A"), "6666");
    estado.comun.luzActual = 20000.5;
    forms::form("Przentariko4").Unload();
    forms::form("Przentariko4").Show();
    EXPECT_EQ(texto("Przentariko4", "3B"), "6666.5");
}

TEST_F(EditorFachada, AnadirYQuitarHuecos) {
    preparar(30000, 5, 5000);
    pulsar("Przentariko4", "CommandButton5");
    pulsar("Przentariko4", "CommandButton5");
    EXPECT_EQ(estado.zentariko.numPilaresFachadaIzda, 7);
    EXPECT_EQ(estado.zentariko.numPilaresFachadaDcha, 5);
    EXPECT_EQ(texto("Przentariko4", "7A"), "0");
    EXPECT_EQ(texto("Przentariko4", "8A"), "0");
    EXPECT_EQ(caja("Przentariko4", "7A")->geometry(), forms::twipsRect(100, 2500, 1500, 300));
    EXPECT_EQ(caja("Przentariko4", "8A")->geometry(), forms::twipsRect(100, 2800, 1500, 300));
    EXPECT_EQ(control("Przentariko4", "7B"), nullptr);
    EXPECT_EQ(alto(), forms::twips(8750));

    pulsar("Przentariko4", "CommandButton6");  // QUITAR DCHA.
    EXPECT_EQ(estado.zentariko.numPilaresFachadaDcha, 4);
    EXPECT_EQ(control("Przentariko4", "6B"), nullptr);
    EXPECT_NE(control("Przentariko4", "5B"), nullptr);

    // A new box shows 0, which must be replaced before the editor accepts it.
    responder(Answer::Ok, "Los huecos entre pilares deben ser mayores que 0");
    pulsar("Przentariko4", "CommandButton3");
    EXPECT_TRUE(visible("Przentariko4"));
    EXPECT_EQ(estado.zentariko.numPilaresFachadaNave[0][1], 0);  // nothing stored yet

    // With the new gaps filled the left facade adds up; the removed right gap
    // took its 5000 out of that sum.
    escribir("Przentariko4", "6A", "1000");
    escribir("Przentariko4", "7A", "2000");
    escribir("Przentariko4", "8A", "2000");
    responder(Answer::No,
              "Error en las longitudes(fachada derecha):\n"
              "La suma de las longitudes de todos los huecos es de 25000 y deberia ser 30000.\n"
              "La diferencia es -5000\n"
              "En caso de continuar la diferencia se ajutasrá en el ultimo hueco\n"
              "Se nuevo valor será 10000\n"
              "¿Desea Continuar?");
    pulsar("Przentariko4", "CommandButton3");
    EXPECT_EQ(mensajes->pending(), 0);
    EXPECT_TRUE(visible("Przentariko4"));
    EXPECT_EQ(estado.zentariko.numPilaresFachadaNave[0][1], 7);
    EXPECT_EQ(estado.zentariko.numPilaresFachadaNave[1][1], 4);
    EXPECT_DOUBLE_EQ(estado.zentariko.huecosFachada[0][1][8], 2000);
}

struct CasoAltura {
    int izda, dcha;
    const char* boton;
    int esperadaIzda, esperadaDcha, altura;
};
// Test output names the case, not its bytes.
void PrintTo(const CasoAltura& c, std::ostream* os) { *os << c.boton << " from " << c.izda << "/" << c.dcha; }

class AlturaEditor : public EditorFachada, public ::testing::WithParamInterface<CasoAltura> {};

TEST_P(AlturaEditor, AlturaTrasElBoton) {
    const auto& c = GetParam();
    preparar(30000, c.izda, 1000);
    estado.zentariko.numPilaresFachadaDcha = static_cast<int16_t>(c.dcha);
    pulsar("Przentariko4", c.boton);
    EXPECT_EQ(estado.zentariko.numPilaresFachadaIzda, c.esperadaIzda);
    EXPECT_EQ(estado.zentariko.numPilaresFachadaDcha, c.esperadaDcha);
    EXPECT_EQ(alto(), forms::twips(c.altura));
}

INSTANTIATE_TEST_SUITE_P(Casos, AlturaEditor,
                         ::testing::Values(CasoAltura{20, 30, "CommandButton6", 20, 29, 10250},
                                           CasoAltura{20, 30, "CommandButton7", 19, 30, 10550},
                                           CasoAltura{24, 10, "CommandButton5", 25, 10, 11000},
                                           CasoAltura{10, 20, "CommandButton4", 10, 21, 9500},
                                           CasoAltura{5, 5, "CommandButton4", 5, 6, 8750}),
                         [](const auto& info) {
                             return std::string(info.param.boton) + "_" + std::to_string(info.param.izda) +
                                    "_" + std::to_string(info.param.dcha);
                         });

// A facade keeps between 1 and 50 gaps: the buttons stop at the limits.
TEST_F(EditorFachada, LimitesDeHuecos) {
    preparar(49000, 48, 1000);
    auto* anadirIzda = qobject_cast<QPushButton*>(control("Przentariko4", "CommandButton5"));
    EXPECT_TRUE(anadirIzda->isEnabled());
    pulsar("Przentariko4", "CommandButton5");
    EXPECT_EQ(estado.zentariko.numPilaresFachadaIzda, 49);
    EXPECT_NE(control("Przentariko4", "50A"), nullptr);
    EXPECT_FALSE(anadirIzda->isEnabled());
    pulsar("Przentariko4", "CommandButton5");
    EXPECT_EQ(estado.zentariko.numPilaresFachadaIzda, 49);
    EXPECT_EQ(control("Przentariko4", "51A"), nullptr);

    forms::form("Przentariko4").Unload();
    preparar(30000, 1, 15000);
    auto* quitarDcha = qobject_cast<QPushButton*>(control("Przentariko4", "CommandButton6"));
    pulsar("Przentariko4", "CommandButton6");
    EXPECT_EQ(estado.zentariko.numPilaresFachadaDcha, 0);
    EXPECT_FALSE(quitarDcha->isEnabled());
    pulsar("Przentariko4", "CommandButton6");
    EXPECT_EQ(estado.zentariko.numPilaresFachadaDcha, 0);
    EXPECT_NE(control("Przentariko4", "1B"), nullptr);
}

TEST_F(EditorFachada, IzquierdaBienDerechaNoYSeVuelveALeerTodo) {
    preparar(30000, 1, 15000);
    escribir("Przentariko4", "2B", "14000");
    const QString derecha =
        "Error en las longitudes(fachada derecha):\n"
        "La suma de las longitudes de todos los huecos es de 29000 y deberia ser 30000.\n"
        "La diferencia es -1000\n"
        "En caso de continuar la diferencia se ajutasrá en el ultimo hueco\n"
        "Se nuevo valor será 15000\n"
        "¿Desea Continuar?";
    responder(Answer::No, derecha);
    pulsar("Przentariko4", "CommandButton3");
    EXPECT_TRUE(visible("Przentariko4"));
    EXPECT_DOUBLE_EQ(estado.zentariko.huecosFachada[1][1][2], 14000);  // stored, not adjusted

    escribir("Przentariko4", "1A", "15000,6");  // the left facade is read and checked again
    responder(Answer::Yes,
              "Error en las longitudes(fachada izquierda):\n"
              "La suma de las longitudes de todos los huecos es de 30001 y deberia ser 30000.\n"
              "La diferencia es 1\n"
              "En caso de continuar la diferencia se ajutasrá en el ultimo hueco\n"
              "Se nuevo valor será 14999\n"
              "¿Desea Continuar?");
    responder(Answer::Yes, derecha);
    pulsar("Przentariko4", "CommandButton3");
    EXPECT_EQ(mensajes->pending(), 0);
    EXPECT_EQ(cargado("Przentariko4"), nullptr);
    EXPECT_DOUBLE_EQ(estado.zentariko.huecosFachada[0][1][1], 15000.6);
    EXPECT_DOUBLE_EQ(estado.zentariko.huecosFachada[0][1][2], 14999);
    EXPECT_DOUBLE_EQ(estado.zentariko.huecosFachada[1][1][2], 15000);
}

// Gaps of zero or less, typed or left by a Yes, are refused and the editor stays.
TEST_F(EditorFachada, HuecosNoPositivosSeRechazan) {
    preparar(30000, 1, 15000);
    escribir("Przentariko4", "2A", "0");
    responder(Answer::Ok, "Los huecos entre pilares deben ser mayores que 0");
    pulsar("Przentariko4", "CommandButton3");
    EXPECT_TRUE(visible("Przentariko4"));

    escribir("Przentariko4", "2A", "abc");
    responder(Answer::Ok, "el valor introducido no es correcto");
    pulsar("Przentariko4", "CommandButton3");
    EXPECT_TRUE(visible("Przentariko4"));

    escribir("Przentariko4", "1A", "40000");
    escribir("Przentariko4", "2A", "500");
    responder(Answer::Yes);
    responder(Answer::Ok,
              "El ultimo hueco quedaria en -10000 mm: corrija los huecos, el ultimo debe ser mayor que 0");
    pulsar("Przentariko4", "CommandButton3");
    EXPECT_TRUE(visible("Przentariko4"));
    EXPECT_DOUBLE_EQ(estado.zentariko.huecosFachada[0][1][2], 500);
}

class EditorPorticos : public Programa {
protected:
    void preparar(double longitud, int n) {
        auto& z = estado.zentariko;
        z.longitudMaxima = longitud;
        z.numPorticosIntermedios = static_cast<int16_t>(n);
        for (int k = 1; k <= n + 1; ++k) z.distPorticos[k] = std::nearbyint(longitud / (n + 1));
        forms::form("Przentariko3").Show();
    }
};

TEST_F(EditorPorticos, TresHuecosSobreCincuentaMetros) {
    preparar(50000, 2);
    EXPECT_EQ(texto("Przentariko3", "1A"), "16667");
    EXPECT_EQ(texto("Przentariko3", "2A"), "16667");
    EXPECT_EQ(texto("Przentariko3", "3A"), "16666");
    EXPECT_EQ(forms::form("Przentariko3").height(), forms::twips(8750));
    pulsar("Przentariko3", "CommandButton3");  // adds up: no message
    EXPECT_EQ(cargado("Przentariko3"), nullptr);
    EXPECT_TRUE(visible("Przentariko"));
    EXPECT_DOUBLE_EQ(estado.zentariko.distPorticos[3], 16666);
}

// The form grows with the boxes up to the screen's available height; the
// boxes beyond it scroll on a page as tall as the rule.
TEST_F(EditorPorticos, MuchosPorticosAgrandanElFormulario) {
    preparar(98000, 48);
    EXPECT_NE(control("Przentariko3", "49A"), nullptr);
    const int regla = 300 * 49 + 1250;
    EXPECT_EQ(forms::form("Przentariko3").height(), forms::twips(std::min(regla, alturaMaximaPantalla())));
    auto* filas = qobject_cast<QScrollArea*>(control("Przentariko3", "Filas"));
    ASSERT_NE(filas, nullptr);
    // The page, from the area's top down, ends where the rule's form would.
    EXPECT_EQ(filas->y() + filas->widget()->height(), forms::twips(regla));
}

struct CasoSuma {
    const char* nombre;
    const char* ultimo;
    const char* mensaje;
};
// Test output names the case, not its bytes.
void PrintTo(const CasoSuma& c, std::ostream* os) { *os << c.nombre; }

class SumaPorticos : public EditorPorticos, public ::testing::WithParamInterface<CasoSuma> {};

TEST_P(SumaPorticos, MensajeNoYSi) {
    const auto& c = GetParam();
    preparar(50000, 2);
    escribir("Przentariko3", "1A", "20000");
    escribir("Przentariko3", "2A", "20000");
    escribir("Przentariko3", "3A", c.ultimo);
    responder(Answer::No, c.mensaje);
    pulsar("Przentariko3", "CommandButton3");
    EXPECT_TRUE(visible("Przentariko3"));
    EXPECT_FALSE(visible("Przentariko"));
    responder(Answer::Yes, c.mensaje);
    pulsar("Przentariko3", "CommandButton3");
    EXPECT_EQ(cargado("Przentariko3"), nullptr);
    EXPECT_TRUE(visible("Przentariko"));
    EXPECT_DOUBLE_EQ(estado.zentariko.distPorticos[1], 20000);
    EXPECT_DOUBLE_EQ(estado.zentariko.distPorticos[3], 10000);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SumaPorticos,
    ::testing::Values(
        CasoSuma{
            "de_mas", "10250",
            "Error en las longitudes:\n"
            "La suma de las longitudes de todos los huecos entre pilares es de 50250 y deberia ser 50000.\n"
            "La diferencia es 250\n"
            "En caso de continuar la diferencia se ajutasrá en el ultimo hueco\n"
            "Se nuevo valor será 10000\n"
            "¿Desea Continuar?"},
        CasoSuma{
            "de_menos", "9000.4",
            "Error en las longitudes:\n"
            "La suma de las longitudes de todos los huecos entre pilares es de 49000 y deberia ser 50000.\n"
            "La diferencia es -1000\n"
            "En caso de continuar la diferencia se ajutasrá en el ultimo hueco\n"
            "Se nuevo valor será 10000\n"
            "¿Desea Continuar?"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Differences lost in the rounding to whole millimetres pass without a word.
TEST_F(EditorPorticos, DiferenciaMenorQueMedioMilimetroPasa) {
    preparar(30000, 1);
    escribir("Przentariko3", "1A", "15000");
    escribir("Przentariko3", "2A", "14999,6");
    pulsar("Przentariko3", "CommandButton3");
    EXPECT_EQ(cargado("Przentariko3"), nullptr);
    EXPECT_DOUBLE_EQ(estado.zentariko.distPorticos[2], 14999.6);
}

TEST_F(EditorPorticos, UltimaDistanciaNoPositivaSeRechaza) {
    preparar(50000, 2);
    escribir("Przentariko3", "1A", "30000");
    escribir("Przentariko3", "2A", "30000");
    escribir("Przentariko3", "3A", "100");
    responder(Answer::Yes);
    responder(
        Answer::Ok,
        "La ultima distancia quedaria en -10000 mm: corrija las distancias, la ultima debe ser mayor que 0");
    pulsar("Przentariko3", "CommandButton3");
    EXPECT_TRUE(visible("Przentariko3"));
    EXPECT_DOUBLE_EQ(estado.zentariko.distPorticos[3], 100);

    escribir("Przentariko3", "3A", "-5");
    responder(Answer::Ok, "Las distancias entre porticos deben ser mayores que 0");
    pulsar("Przentariko3", "CommandButton3");
    EXPECT_TRUE(visible("Przentariko3"));
}

// The message as the editors hand it over: lines joined by one carriage
// return each; S, T, S - T and V each rounded once, halves to the even side.
TEST(MensajeSumaHuecos, TextoExactoYRedondeos) {
    const struct {
        const char* nombre;
        double suma, total, ultimo;
        const char* esperado;
        double nuevo;
    } casos[] = {
        {"fachada_izquierda", 50250, 50000, 10250,
         "Error en las longitudes(fachada izquierda):\r"
         "La suma de las longitudes de todos los huecos es de 50250 y deberia ser 50000.\r"
         "La diferencia es 250\r"
         "En caso de continuar la diferencia se ajutasrá en el ultimo hueco\r"
         "Se nuevo valor será 10000\r"
         "¿Desea Continuar?",
         10000},
        // 1.8 written as 2, not 50000 - 49999 = 1; V = 9998.6 written 9999.
        {"diferencia_redondeada_una_vez", 50000.4, 49998.6, 10000.4,
         "Error en las longitudes(fachada izquierda):\r"
         "La suma de las longitudes de todos los huecos es de 50000 y deberia ser 49999.\r"
         "La diferencia es 2\r"
         "En caso de continuar la diferencia se ajutasrá en el ultimo hueco\r"
         "Se nuevo valor será 9999\r"
         "¿Desea Continuar?",
         9999},
        // 50002.5 and 2.5 go to the even neighbour.
        {"medios_al_par", 50002.5, 50000, 10002.5,
         "Error en las longitudes(fachada izquierda):\r"
         "La suma de las longitudes de todos los huecos es de 50002 y deberia ser 50000.\r"
         "La diferencia es 2\r"
         "En caso de continuar la diferencia se ajutasrá en el ultimo hueco\r"
         "Se nuevo valor será 10000\r"
         "¿Desea Continuar?",
         10000},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto r = comprobarSumaHuecos("Error en las longitudes(fachada izquierda):", kEntradaSumaHuecos,
                                           c.suma, c.total, c.ultimo);
        EXPECT_FALSE(r.cuadra);
        EXPECT_EQ(r.mensaje, c.esperado);
        EXPECT_DOUBLE_EQ(r.nuevoUltimo, c.nuevo);
    }
    // 29999.6 against 30000 adds up once rounded: no message.
    const auto pasa =
        comprobarSumaHuecos("Error en las longitudes:", kEntradaSumaPorticos, 29999.6, 30000, 4999.6);
    EXPECT_TRUE(pasa.cuadra);
    EXPECT_TRUE(pasa.mensaje.empty());
}

}  // namespace
