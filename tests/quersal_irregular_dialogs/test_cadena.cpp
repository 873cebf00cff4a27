// The irregular QUERSAL chain offscreen: the main dialog's refusals before
// the pick, the pick and its failures, each nave's span with the running
// sum, the module editor, the drawing; a chain abandoned by closing a
// sub-dialog.
#include <QListWidget>

#include "kit/formularios/contorno_naves.h"
#include "kit/formularios/editor_huecos.h"
#include "programa.h"
#include "quersal/irregular/formularios/Prquersal2b.h"
#include "tests/support/dibujo.h"
#include "tests/support/filas.h"

namespace {

using forms::Answer;
using programa::Programa;

class Cadena : public Programa {
protected:
    void nave(const QString& luz, int grua = 0, const QString& toneladas = "10") {
        guion.paso([=, this] {
            ASSERT_TRUE(visible("Prquersal2b"));
            if (!luz.isEmpty()) escribir("Prquersal2b", "luz", luz);
            escribir("Prquersal2b", "Pgton", toneladas);
            qobject_cast<QListWidget*>(control("Prquersal2b", "pgrua"))->setCurrentRow(grua);
            pulsar("Prquersal2b", "CommandButton1");
        });
    }
    void editor() {
        guion.paso([this] {
            ASSERT_TRUE(visible("prquersal3b"));
            pulsar("prquersal3b", "CommandButton3");
        });
    }
};

TEST_F(Cadena, UnaNaveHastaElDibujoGuardado) {
    guion.paso([this] {
        EXPECT_FALSE(visible("Prquersalb"));
        EXPECT_EQ(forms::form("Prquersal2b").Caption(), "Nave 1");
        EXPECT_EQ(texto("Prquersal2b", "Texto"), "NAVE 1");
        // The only nave takes the whole width and cannot change it.
        EXPECT_EQ(texto("Prquersal2b", "luz"), "30000");
        EXPECT_FALSE(caja("Prquersal2b", "luz")->isEnabled());
        EXPECT_EQ(texto("Prquersal2b", "pgrua"), "No");
        EXPECT_EQ(texto("Prquersal2b", "Pgton"), "10");
        EXPECT_TRUE(sinCuadroDeControl("Prquersal2b"));
        EXPECT_FALSE(forms::form("Prquersal2b").windowIcon().isNull());
        pulsar("Prquersal2b", "CommandButton1");
    });
    guion.paso([this] {
        EXPECT_EQ(cargado("Prquersal2b"), nullptr);
        // The irregular plan's own layout of the editor, and its icon.
        auto& e = forms::form("prquersal3b");
        EXPECT_EQ(e.WidthTwips(), 6525);
        const auto dentro = [&e](const char* c) {
            return control("prquersal3b", c)->mapTo(&e, QPoint(0, 0));
        };
        EXPECT_EQ(dentro("Texto"), QPoint(forms::twips(360), forms::twips(120)));
        EXPECT_EQ(dentro("Label1"), QPoint(forms::twips(120), forms::twips(480)));
        EXPECT_EQ(dentro("Label2"), QPoint(forms::twips(1920), forms::twips(480)));
        EXPECT_EQ(control("prquersal3b", "Label2")->palette().color(QPalette::Window), QColor(10, 36, 106));
        EXPECT_EQ(control("prquersal3b", "Label2")->font().pointSizeF(), 8.25);
        EXPECT_FALSE(e.windowIcon().isNull());
        // 50000 in modules of 10000, neither end on a bearing beam: five modules of 5000 + 5000.
        EXPECT_EQ(forms::form("prquersal3b").Caption(),
                  "BREXO S.A. DIBUJO DE PLANTAS QUERSAL (PLANTA IRREGULAR)");
        for (const char* c : {"1A", "1b", "5A", "5b"}) EXPECT_EQ(texto("prquersal3b", c), "5000") << c;
        EXPECT_EQ(caja("prquersal3b", "1b")->width(), forms::twips(1700));
        EXPECT_EQ(control("prquersal3b", "6A"), nullptr);
        pulsar("prquersal3b", "CommandButton3");
    });
    const int antes = entidades();
    continuarPrincipal("1", rectangulo, "30000");
    ASSERT_TRUE(guion.terminado());

    const auto& q = estado.quersal;
    EXPECT_EQ(estado.contorno.polilineaContorno, rectangulo);
    EXPECT_EQ(q.longitudTotal, 50000);
    EXPECT_EQ(q.numModulos, 5);
    EXPECT_EQ(estado.comun.lucesNave[0], 30000);
    EXPECT_EQ(q.toneladasGruaNave[0], 10);
    EXPECT_EQ(q.longitudesNave[0], 0);
    EXPECT_EQ(estado.contorno.sumaLucesIntroducidas, 30000);

    // Drawn; the dialog is back minimised with its defaults.
    EXPECT_GT(entidades(), antes);
    EXPECT_EQ(app->zoomAllRequests, 1);
    EXPECT_TRUE(visible("Prquersalb"));
    EXPECT_EQ(forms::form("Prquersalb").WindowState(), forms::WindowState::Minimized);
    EXPECT_EQ(texto("Prquersalb", "nnaves"), "1");
    EXPECT_EQ(cargado("prquersal3b"), nullptr);

    EXPECT_EQ(soporte::guardarYAuditar(*doc, "quersal_irregular_cadena"), "");
}

// Spans: accepted, refused with the dialog kept open, the last nave's rest.
TEST(LuzNaveQuersal, SumaCorrienteYResto) {
    const struct {
        double luz;
        int numero, naves;
        double ancho, suma;
        const char* mensaje;  // "" accepted
    } casos[] = {
        {30000, 1, 2, 50000, 0, ""},
        {49999, 1, 2, 50000, 0, ""},
        {50000, 1, 2, 50000, 0,
         "La luz es demasiado grande: quedan 50000 mm y cada una de las naves que faltan necesita al menos 1 "
         "mm"},
        {50001, 1, 2, 50000, 0, "error en las luces"},
        {30000, 1, 1, 30000.4, 0, ""},
        {20000.6, 2, 2, 50000, 30000, "error en las luces"},
        {0, 1, 2, 50000, 0, "La luz de la nave debe ser mayor que 0"},
        {-5, 1, 2, 50000, 0, "La luz de la nave debe ser mayor que 0"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(comprobarLuzNaveQuersal(c.luz, c.numero, c.naves, c.ancho, c.suma).toStdString(), c.mensaje)
            << c.luz << " of " << c.ancho;
}

TEST_F(Cadena, LuzExcesivaMantieneElDialogoYNoSuma) {
    guion.paso([this] {
        escribir("Prquersal2b", "luz", "30001");
        responder(Answer::Ok, "error en las luces");
        pulsar("Prquersal2b", "CommandButton1");
        EXPECT_TRUE(visible("Prquersal2b"));
        EXPECT_EQ(estado.contorno.sumaLucesIntroducidas, 0);
    });
    nave("25000", 1, "12.5");
    guion.paso([this] {
        EXPECT_EQ(texto("Prquersal2b", "luz"), "5000");
        EXPECT_FALSE(caja("Prquersal2b", "luz")->isEnabled());
        escribir("Prquersal2b", "Pgton", "-1");
        responder(Answer::Ok);
        pulsar("Prquersal2b", "CommandButton1");
        EXPECT_TRUE(visible("Prquersal2b"));
    });
    nave("");
    editor();
    continuarPrincipal("2", rectangulo, "30000");
    ASSERT_TRUE(guion.terminado());
    EXPECT_EQ(estado.comun.lucesNave[0], 25000);
    EXPECT_EQ(estado.comun.lucesNave[1], 5000);
    EXPECT_EQ(estado.comun.puenteGruaNave[0], "Si");
    EXPECT_EQ(estado.quersal.toneladasGruaNave[0], 12.5);
}

// Main dialog boxes refused before anything is picked: the dialog stays.
TEST_F(Cadena, CajasIncorrectasSeRechazanSinPedirElContorno) {
    const struct {
        const char* caja;
        const char* valor;
    } casos[] = {{"nnaves", "2.5"}, {"nnaves", "0"},    {"nnaves", "11"},    {"Lmodulo", "0"},
                 {"Lmodulo", "-1"}, {"ALTURA", "2499"}, {"ALTURA", "32768"}, {"escala", "abc"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.caja) + " = " + c.valor);
        abrirPrincipal();
        escribir("Prquersalb", c.caja, c.valor);
        responder(Answer::Ok);
        pulsar("Prquersalb", "CommandButton1");
        EXPECT_TRUE(visible("Prquersalb"));
        EXPECT_EQ(picks.pedidas, 0);
        EXPECT_EQ(cargado("Prquersal2b"), nullptr);
        forms::registry().purge();
    }
}

TEST_F(Cadena, SeleccionFallidaOFilaDeMasDe100ModulosDevuelveElDialogo) {
    const int antes = entidades();
    // Esc in the pick: no message.
    abrirPrincipal();
    escribir("Prquersalb", "escala", "300");
    cancelarSeleccion();
    pulsar("Prquersalb", "CommandButton1");
    EXPECT_TRUE(visible("Prquersalb"));
    EXPECT_EQ(texto("Prquersalb", "escala"), "300");
    // Not a polyline.
    elegir(linea);
    responder(Answer::Ok, "No se ha seleccionado una polilinea");
    pulsar("Prquersalb", "CommandButton1");
    EXPECT_TRUE(visible("Prquersalb"));
    // 50000 in modules of 400 is 125 modules.
    escribir("Prquersalb", "Lmodulo", "400");
    elegir(rectangulo);
    responder(Answer::Ok, "la suma total de las luces debe ser igual a  30000");
    responder(Answer::Ok, "La fila tendría 125 módulos y el máximo es 100: aumente la longitud del módulo");
    pulsar("Prquersalb", "CommandButton1");
    EXPECT_TRUE(visible("Prquersalb"));
    EXPECT_EQ(cargado("Prquersal2b"), nullptr);
    EXPECT_EQ(entidades(), antes);
}

// An outline too narrow for the naves asked for: the shared message, and
// the dialog back with what was typed.
TEST_F(Cadena, ContornoDemasiadoPequenoDevuelveElDialogo) {
    const int antes = entidades();
    auto estrecho = contorno({0, 0, 50000, 0, 50000, 2, 0, 2});  // 2 mm: no room for three naves of 1 mm
    abrirPrincipal();
    escribir("Prquersalb", "nnaves", "3");
    elegir(estrecho);
    // The refusal alone: no spans' total for an outline refused.
    responder(Answer::Ok, "El contorno seleccionado es demasiado pequeño para dibujar las naves");
    pulsar("Prquersalb", "CommandButton1");
    EXPECT_TRUE(visible("Prquersalb"));
    EXPECT_EQ(texto("Prquersalb", "nnaves"), "3");
    EXPECT_EQ(cargado("Prquersal2b"), nullptr);
    EXPECT_EQ(entidades(), antes + 1);  // the outline drawn for the test, nothing more
}

// 45 modules added to the five the editor opens with: the rows scroll, and
// scrolled to the last module the heading and the two column captions still
// stand above them, in sight; the module added last is shown.
TEST_F(Cadena, TitulosDeColumnaSobreLasFilasDesplazadas) {
    nave("");
    guion.paso([this] {
        auto& e = forms::form("prquersal3b");
        for (int k = 0; k < 45; ++k) pulsar("prquersal3b", "CommandButton1");
        EXPECT_EQ(estado.quersal.numModulos, 50);
        ASSERT_LT(alturaMaximaPantalla(), 300 * 50 + 1250) << "the test screen is tall enough";
        QScrollArea* filas = soporte::filas(e);
        ASSERT_NE(filas, nullptr);
        EXPECT_GT(filas->verticalScrollBar()->value(), 0);
        EXPECT_TRUE(soporte::aLaVista(e, control("prquersal3b", "50b")));
        soporte::alFinal(filas);
        soporte::fijosEnSuSitio(e, {{"Texto", forms::twipsRect(360, 120, 5655, 255)},
                                    {"Label1", forms::twipsRect(120, 480, 1575, 255)},
                                    {"Label2", forms::twipsRect(1920, 480, 1575, 255)}});
        // Drawn over the rows' top edge, as over the first row's boxes.
        for (const char* c : {"Label1", "Label2"}) EXPECT_LT(control("prquersal3b", c)->y(), filas->y()) << c;
        e.close();
    });
    continuarPrincipal("1", rectangulo, "30000");
    ASSERT_TRUE(guion.terminado());
}

// The editor: a negative half-module or no module at all is refused and it stays open.
TEST_F(Cadena, EditorRechazaNegativosYFilaVacia) {
    nave("");
    guion.paso([this] {
        escribir("prquersal3b", "2b", "-5000");
        responder(Answer::Ok, "Las longitudes de los semimódulos no pueden ser negativas");
        pulsar("prquersal3b", "CommandButton3");
        EXPECT_TRUE(visible("prquersal3b"));
        escribir("prquersal3b", "2b", "4000");
        responder(
            Answer::Ok,
            "Error en longitudes: La suma de las longitudes de todos los semimodulos es de 49000 y deberia "
            "ser 50000. La diferencia es -1000");
        pulsar("prquersal3b", "CommandButton3");
        EXPECT_TRUE(visible("prquersal3b"));
        for (int k = 0; k < 5; ++k) pulsar("prquersal3b", "CommandButton2");
        EXPECT_FALSE(control("prquersal3b", "CommandButton2")->isEnabled());
        responder(Answer::Ok, "No hay ningún módulo: añada al menos uno");
        pulsar("prquersal3b", "CommandButton3");
        EXPECT_TRUE(visible("prquersal3b"));
        // A module added has a blind box 1500 wide and halves of 0.
        pulsar("prquersal3b", "CommandButton1");
        EXPECT_EQ(texto("prquersal3b", "1b"), "0");
        EXPECT_EQ(caja("prquersal3b", "1b")->width(), forms::twips(1500));
        escribir("prquersal3b", "1A", "25000");
        escribir("prquersal3b", "1b", "25000");
        pulsar("prquersal3b", "CommandButton3");
    });
    continuarPrincipal("1", rectangulo, "30000");
    ASSERT_TRUE(guion.terminado());
    EXPECT_EQ(estado.quersal.numModulos, 1);
    EXPECT_EQ(forms::form("Prquersalb").WindowState(), forms::WindowState::Minimized);
}

TEST_F(Cadena, CerrarUnSubdialogoCancelaLaCadena) {
    comprobarQueCerrarCancelaLaCadena(
        [this] {
            estado.comun.lucesNave[0] = 111;
            estado.quersal.semimodulosLucernario[1] = 222;
        },
        [this] {
            EXPECT_EQ(estado.comun.lucesNave[0], 111);
            EXPECT_EQ(estado.quersal.semimodulosLucernario[1], 222);
        },
        [this] { nave(""); });
}

}  // namespace

// VOLVER closes the dialog: the next visit brings the defaults.
TEST_F(Cadena, VolverCierraElDialogo) {
    abrirPrincipal();
    EXPECT_FALSE(forms::form("Prquersalb").windowIcon().isNull());
    comprobarVolverYCierre("Prquersalb", "nnaves", "3", "1", true);
}

// An outline wider than the naves' spans can reach together (a box takes no
// span beyond 1 km) is refused right after the pick; one they can reach is
// taken, and each span must leave the naves still to come no more than they
// can take, so that the last nave's greyed rest is a span its box accepts.
TEST_F(Cadena, ContornoDemasiadoAnchoYRestoAlcanzable) {
    comprobarContornoDemasiadoAncho();

    const struct {
        double luz;
        const char* mensaje;  // "" accepted
    } luces[] = {
        {100,
         "La luz es demasiado pequeña: quedarían 1499900 mm para las naves que faltan y la luz de cada una "
         "no "
         "puede pasar de 1000000 mm"},
        {499999.4,
         "La luz es demasiado pequeña: quedarían 1000001 mm para las naves que faltan y la luz de cada "
         "una no puede pasar de 1000000 mm"},
        {500000, ""},
    };
    for (const auto& l : luces) {
        auto mensaje = comprobarLuzNaveQuersal(l.luz, 1, 2, 1500000, 0);
        if (mensaje.isEmpty()) mensaje = comprobarRestoParaNaves(l.luz, 1, 2, 1500000, 0);
        EXPECT_EQ(mensaje.toStdString(), l.mensaje) << l.luz;
    }
    // The last nave checks nothing of the kind: it takes the rest.
    EXPECT_EQ(comprobarRestoParaNaves(100, 2, 2, 1500000, 0), "");
}
