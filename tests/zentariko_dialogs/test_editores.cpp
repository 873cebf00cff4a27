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
#include "tests/support/filas.h"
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
    // Where box NOMBRE stands on the form, the rows unscrolled.
    QRect enFormulario(const char* nombre) {
        return soporte::enFormulario(forms::form("Przentariko4"), caja("Przentariko4", nombre));
    }
};

TEST_F(EditorFachada, SeisHuecosDeCincoMil) {
    preparar(30000, 5, 5000);
    EXPECT_EQ(texto("Przentariko4", "Texto"), "DISTANCIAS ENTRE PILARES FACHADA NAVE 2");
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(texto("Przentariko4", QString::number(k) + "A"), "5000");
        EXPECT_EQ(texto("Przentariko4", QString::number(k) + "B"), "5000");
        EXPECT_EQ(soporte::enFormulario(forms::form("Przentariko4"),
                                        caja("Przentariko4", QString::number(k) + "B")),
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
    EXPECT_EQ(enFormulario("7A"), forms::twipsRect(100, 2500, 1500, 300));
    EXPECT_EQ(enFormulario("8A"), forms::twipsRect(100, 2800, 1500, 300));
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

// 49 columns on each facade make the form the load rule asks for (16250
// twips) taller than the screen: the form stops at the screen's height and
// the rows scroll under the heading, beside the buttons, on a page of the
// rule's height; the last gap of each facade can be reached and typed in,
// the add buttons grow the page by their own rule, and a box refused is
// scrolled into view.
TEST_F(EditorFachada, CincuentaHuecosSeDesplazanBajoElTitulo) {
    preparar(30000, 49, 600);
    auto& f = forms::form("Przentariko4");
    const int regla = 300 * 50 + 1250;
    ASSERT_LT(alturaMaximaPantalla(), regla) << "the test screen is tall enough for every box";
    EXPECT_NEAR(f.HeightTwips(), alturaMaximaPantalla(), 15);
    QScrollArea* filas = soporte::filas(f);
    ASSERT_NE(filas, nullptr);
    EXPECT_NEAR(filas->y() + filas->widget()->height(), forms::twips(regla), 1);
    EXPECT_LE(filas->geometry().bottom(), f.height());
    // The heading and the buttons stand at their places, off the rows.
    const auto fijosEnSuSitio = [&f] {
        soporte::fijosEnSuSitio(f, {{"Texto", forms::twipsRect(360, 120, 6015, 375)},
                                    {"CommandButton3", forms::twipsRect(4560, 1200, 2055, 855)},
                                    {"CommandButton5", forms::twipsRect(4560, 2280, 2055, 855)},
                                    {"CommandButton4", forms::twipsRect(4560, 3360, 2055, 855)},
                                    {"CommandButton7", forms::twipsRect(4560, 4680, 2055, 855)},
                                    {"CommandButton6", forms::twipsRect(4560, 5880, 2055, 855)}});
    };
    fijosEnSuSitio();
    EXPECT_EQ(enFormulario("1A"), forms::twipsRect(100, 700, 1500, 300));
    EXPECT_FALSE(soporte::aLaVista(f, caja("Przentariko4", "50B")));

    // The last gaps, scrolled to, are in sight and take what is typed.
    soporte::alFinal(filas);
    for (const char* c : {"50A", "50B"}) EXPECT_TRUE(soporte::aLaVista(f, caja("Przentariko4", c))) << c;
    fijosEnSuSitio();
    escribir("Przentariko4", "50A", "500");
    escribir("Przentariko4", "49A", "700");

    // Removed and added again: the added box shows at the end of a page
    // grown 375 twips a row (the form still stops at the screen).
    filas->verticalScrollBar()->setValue(0);
    pulsar("Przentariko4", "CommandButton6");  // QUITAR DCHA.
    EXPECT_NEAR(filas->y() + filas->widget()->height(), forms::twips(300 * 50 + 1250), 1);
    pulsar("Przentariko4", "CommandButton4");  // AÑADIR DCHA.
    EXPECT_NEAR(filas->y() + filas->widget()->height(), forms::twips(375 * 50 + 1250), 1);
    EXPECT_NEAR(f.HeightTwips(), alturaMaximaPantalla(), 15);
    EXPECT_TRUE(soporte::aLaVista(f, caja("Przentariko4", "50B")));
    EXPECT_EQ(texto("Przentariko4", "50B"), "0");

    // The new box's 0 is refused with the box in sight and focused.
    filas->verticalScrollBar()->setValue(0);
    responder(Answer::Ok, "Los huecos entre pilares deben ser mayores que 0");
    pulsar("Przentariko4", "CommandButton3");
    ASSERT_TRUE(visible("Przentariko4"));
    EXPECT_EQ(f.focusWidget(), control("Przentariko4", "50B"));
    EXPECT_TRUE(soporte::aLaVista(f, caja("Przentariko4", "50B")));
    escribir("Przentariko4", "50B", "600");
    pulsar("Przentariko4", "CommandButton3");
    EXPECT_EQ(cargado("Przentariko4"), nullptr);
    EXPECT_DOUBLE_EQ(estado.zentariko.huecosFachada[0][1][49], 700);
    EXPECT_DOUBLE_EQ(estado.zentariko.huecosFachada[0][1][50], 500);
    EXPECT_DOUBLE_EQ(estado.zentariko.huecosFachada[1][1][50], 600);
}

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
              "El último hueco quedaría en -10000 mm: corrija los huecos, el último debe ser mayor que 0");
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
        "La última distancia quedaría en -10000 mm: corrija las distancias, la última debe ser mayor que 0");
    pulsar("Przentariko3", "CommandButton3");
    EXPECT_TRUE(visible("Przentariko3"));
    EXPECT_DOUBLE_EQ(estado.zentariko.distPorticos[3], 100);

    escribir("Przentariko3", "3A", "-5");
    responder(Answer::Ok, "Las distancias entre pórticos deben ser mayores que 0");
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
