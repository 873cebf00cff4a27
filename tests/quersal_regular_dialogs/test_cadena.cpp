// The chain of the regular QUERSAL plan: each nave's dialog, the module
// editor and the drawing; the refusals that keep a dialog open; a chain
// abandoned by closing a sub-dialog; a run failing halfway.
#include <QKeyEvent>

#include "programa.h"

namespace {

using forms::Answer;
using programa::Programa;

using Cadena = Programa;

TEST_F(Cadena, CaminoPorDefectoHastaElDibujo) {
    nave(1);
    guion.paso([this] {
        ASSERT_TRUE(visible("Prquersal3a"));
        EXPECT_FALSE(visible("Prquersala"));
        EXPECT_EQ(estado.quersal.longitudTotal, 50000);
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(texto("Prquersal3a", QString::number(k) + "A"), "5000") << k;
            EXPECT_EQ(texto("Prquersal3a", QString::number(k) + "b"), "5000") << k;
        }
        EXPECT_EQ(control("Prquersal3a", "6A"), nullptr);
        pulsar("Prquersal3a", "CommandButton3");
    });
    abrirPrincipal();
    continuar();
    ASSERT_TRUE(guion.terminado());

    EXPECT_EQ(cargado("Prquersal3a"), nullptr);
    EXPECT_EQ(forms::form("Prquersala").WindowState(), forms::WindowState::Minimized);
    EXPECT_EQ(texto("Prquersala", "nnaves"), "1");
    const auto& q = estado.quersal;
    EXPECT_EQ(estado.comun.numNaves, 1);
    EXPECT_EQ(estado.comun.lucesNave[0], 30000);
    EXPECT_EQ(estado.comun.puenteGruaNave[0], "No");
    EXPECT_EQ(q.toneladasGruaNave[0], 10);
    EXPECT_EQ(q.longitudesNave[0], 50000);
    EXPECT_EQ(q.numModulos, 5);
    EXPECT_GT(entidades(), 0);
    EXPECT_EQ(osmode(), 39);
    EXPECT_EQ(app->zoomAllRequests, 1);
}

// The second nave's dialog opens with what was typed for the first; the row
// is as long as the nave reaching furthest; both bearing-beam boxes and
// orientacion 1 give the distribution of the table.
TEST_F(Cadena, DosNavesConGruaYOrientacion) {
    nave(1, "25000", 1, "50000", "0");
    guion.paso([this] {
        ASSERT_TRUE(visible("Prquersal2a"));
        EXPECT_TRUE(sinCuadroDeControl("Prquersal2a"));
        EXPECT_EQ(texto("Prquersal2a", "luz"), "25000");
        EXPECT_EQ(texto("Prquersal2a", "pgrua"), "Si");
        escribir("Prquersal2a", "luz", "35000");
        escribir("Prquersal2a", "Pgton", "20");
        escribir("Prquersal2a", "longitud", "40000");
        escribir("Prquersal2a", "desplaz", "20000");
        pulsar("Prquersal2a", "CommandButton1");
    });
    guion.paso([this] {
        ASSERT_TRUE(visible("Prquersal3a"));
        EXPECT_EQ(estado.quersal.longitudTotal, 60000);
        // evp and tvp, orientacion 1: module 1 (F 0, G 5000) with F the blind half.
        EXPECT_EQ(texto("Prquersal3a", "1A"), "5000");
        EXPECT_EQ(texto("Prquersal3a", "1b"), "0");
        EXPECT_EQ(texto("Prquersal3a", "7A"), "0");
        EXPECT_EQ(texto("Prquersal3a", "7b"), "5000");
        EXPECT_EQ(control("Prquersal3a", "8A"), nullptr);
        pulsar("Prquersal3a", "CommandButton3");
    });
    abrirPrincipal();
    escribir("Prquersala", "nnaves", "2");
    qobject_cast<QAbstractButton*>(control("Prquersala", "evp"))->setChecked(true);
    qobject_cast<QAbstractButton*>(control("Prquersala", "tvp"))->setChecked(true);
    elegirFila("Prquersala", "Orientacion", 1);
    continuar();
    ASSERT_TRUE(guion.terminado());

    const auto& q = estado.quersal;
    EXPECT_EQ(q.orientacion, 1);
    EXPECT_EQ(q.numModulos, 7);
    EXPECT_EQ(estado.comun.lucesNave[1], 35000);
    EXPECT_EQ(estado.comun.puenteGruaNave[1], "Si");
    EXPECT_EQ(q.toneladasGruaNave[1], 20);
    EXPECT_EQ(q.desplazamientosNave[1], 20000);
    EXPECT_EQ(q.regular.claseGruaLinea[1], 3);
    EXPECT_EQ(q.regular.toneladasLinea[1], 20);
    EXPECT_EQ(forms::form("Prquersala").WindowState(), forms::WindowState::Minimized);
    EXPECT_GT(entidades(), 0);
}

// A bad box of the per-nave dialog keeps it open on that nave.
TEST_F(Cadena, DialogoDeNaveRechazaYSigue) {
    const char* const kIncorrecto = "el valor introducido no es correcto";
    const struct {
        const char* caja;
        const char* texto;
    } casos[] = {{"luz", "0"},      {"luz", "-30000"}, {"luz", "x"},
                 {"Pgton", "diez"}, {"longitud", "0"}, {"desplaz", "?"}};
    for (const auto& c : casos) {
        guion.paso([this, c, kIncorrecto] {
            SCOPED_TRACE(std::string(c.caja) + " " + c.texto);
            ASSERT_TRUE(visible("Prquersal2a"));
            const QString antes = texto("Prquersal2a", c.caja);
            escribir("Prquersal2a", c.caja, c.texto);
            responder(Answer::Ok, kIncorrecto);
            pulsar("Prquersal2a", "CommandButton1");
            EXPECT_TRUE(visible("Prquersal2a"));
            EXPECT_FALSE(visible("Prquersala"));
            escribir("Prquersal2a", c.caja, antes);
        });
    }
    nave(1);
    guion.paso([] {
        ASSERT_TRUE(visible("Prquersal3a"));
        forms::form("Prquersal3a").close();
    });
    abrirPrincipal();
    continuar();
    ASSERT_TRUE(guion.terminado());
    EXPECT_EQ(entidades(), 0);
    EXPECT_TRUE(visible("INICIO"));
}

// Closing any dialog of the chain (its close command; an Esc before it
// changes nothing) abandons it:
// nothing stored, nothing drawn, every dialog of the chain unloaded, the
// start menu back; a new chain then starts from the defaults.
TEST_F(Cadena, CerrarUnSubdialogoCancelaLaCadena) {
    const struct {
        const char* cerrado;
        int naveCerrada;  // 0: the editor
        bool escAntes;
    } casos[] = {{"Prquersal2a", 1, false},
                 {"Prquersal2a", 1, true},
                 {"Prquersal2a", 2, false},
                 {"Prquersal3a", 0, false},
                 {"Prquersal3a", 0, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.cerrado) + " " + std::to_string(c.naveCerrada) +
                     (c.escAntes ? " tras Esc" : ""));
        estado.comun.lucesNave[0] = 111;
        estado.comun.numNaves = 7;
        estado.quersal.longitudTotal = 222;
        estado.quersal.semimodulosLucernario[1] = 333;
        estado.quersal.numModulos = 3;
        if (c.naveCerrada != 1) nave(1, "20000");
        if (c.naveCerrada == 0) nave(2);
        guion.paso([&c] { cerrarPorUsuario(c.cerrado, c.escAntes); });
        abrirPrincipal();
        escribir("Prquersala", "nnaves", "2");
        continuar();
        ASSERT_TRUE(guion.terminado());
        forms::registry().purge();
        EXPECT_EQ(entidades(), 0);
        EXPECT_EQ(estado.comun.lucesNave[0], 111);
        EXPECT_EQ(estado.comun.numNaves, 7);
        EXPECT_EQ(estado.quersal.longitudTotal, 222);
        EXPECT_EQ(estado.quersal.semimodulosLucernario[1], 333);
        EXPECT_EQ(estado.quersal.numModulos, 3);
        for (const char* f : {"Prquersala", "Prquersal2a", "Prquersal3a"})
            EXPECT_EQ(cargado(f), nullptr) << f;
        EXPECT_TRUE(visible("INICIO"));
        forms::form("INICIO").Hide();
    }
    abrirPrincipal();
    EXPECT_EQ(texto("Prquersala", "nnaves"), "1");
}

// More modules than the editor holds are refused before it opens; the main
// dialog comes back with what was typed and the building as it was.
TEST_F(Cadena, MasDeCienModulosSeRechazan) {
    estado.quersal.longitudTotal = 222;
    nave(1);
    abrirPrincipal();
    escribir("Prquersala", "Lmodulo", "400");
    responder(Answer::Ok, "La fila tendría 125 módulos y el máximo es 100: aumente la longitud del módulo");
    continuar();
    ASSERT_TRUE(guion.terminado());
    EXPECT_TRUE(visible("Prquersala"));
    EXPECT_EQ(texto("Prquersala", "Lmodulo"), "400");
    EXPECT_EQ(cargado("Prquersal3a"), nullptr);
    EXPECT_FALSE(visible("Prquersal2a"));
    EXPECT_EQ(estado.quersal.longitudTotal, 222);
    EXPECT_EQ(entidades(), 0);

    // 500 gives exactly 100: the editor opens, and is left.
    nave(1);
    guion.paso([] {
        ASSERT_TRUE(visible("Prquersal3a"));
        forms::form("Prquersal3a").close();
    });
    escribir("Prquersala", "Lmodulo", "500");
    continuar();
    ASSERT_TRUE(guion.terminado());
    EXPECT_TRUE(visible("INICIO"));
}

// A failure after the checks is shown as a drawing error; OSMODE is put back
// and the dialog comes back, not minimised.
TEST_F(Cadena, FalloAMitadDeDibujo) {
    nave(1);
    guion.paso([this] {
        ASSERT_TRUE(visible("Prquersal3a"));
        // The second reference to the drawing goes away: the set-up fails.
        estado.comun.acadDoc2.reset();
        pulsar("Prquersal3a", "CommandButton3");
    });
    mensajes->answer(Answer::Ok);
    abrirPrincipal();
    continuar();
    ASSERT_TRUE(guion.terminado());
    ASSERT_EQ(mensajes->shown().size(), 1);
    EXPECT_TRUE(mensajes->shown()[0].startsWith("Error al dibujar: ")) << mensajes->shown()[0].toStdString();
    EXPECT_TRUE(visible("Prquersala"));
    EXPECT_NE(forms::form("Prquersala").WindowState(), forms::WindowState::Minimized);
    EXPECT_EQ(osmode(), 39);
}

}  // namespace
