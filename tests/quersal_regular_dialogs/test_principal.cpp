// The main and per-nave dialogs: defaults, VOLVER, the title-bar close, help
// and link, and the boxes refused before the chain starts.

#include <algorithm>

#include "programa.h"
#include "quersal/regular/formularios/Prquersal3a.h"

namespace {

using forms::Answer;
using programa::Programa;

using Principal = Programa;

// The main dialog opens with its six boxes, its labels and both bearing-beam check boxes at their
// defaults; the shared helper is then given the nave-count box, a value to type, 3, and the
// default it expects back, 1.
TEST_F(Principal, ValoresPorDefectoVolverYCierre) {
    abrirPrincipal();
    EXPECT_EQ(forms::form("Prquersala").Caption(), "BREXO S.A. DIBUJO DE PLANTAS QUERSAL (PLANTA REGULAR)");
    // Each pair is a box name and the exact text it must hold when the dialog first shows.
    const std::pair<const char*, const char*> defectos[] = {{"Lmodulo", "10000"}, {"ALTURA", "10000"},
                                                            {"escala", "250"},    {"nieve", "80"},
                                                            {"nnaves", "1"},      {"Orientacion", "0"}};
    for (auto [c, valor] : defectos) EXPECT_EQ(texto("Prquersala", c), valor) << c;
    EXPECT_EQ(texto("Prquersala", "Label5"), "DIBUJO DE PLANTAS QUERSAL (PLANTA REGULAR)");
    EXPECT_EQ(texto("Prquersala", "evp"), "Nave empieza en viga portante");
    EXPECT_EQ(texto("Prquersala", "tvp"), "Nave termina en viga  portante");
    EXPECT_EQ(texto("Prquersala", "Label4"), "Número de naves");
    // The two check boxes are read through their button interface, so both must start unchecked.
    for (const char* c : {"evp", "tvp"})
        EXPECT_FALSE(qobject_cast<QAbstractButton*>(control("Prquersala", c))->isChecked()) << c;

    comprobarVolverYCierre("Prquersala", "nnaves", "3", "1");
}

TEST_F(Principal, DialogoDeNaveYEditorPorDefecto) {
    auto& n = forms::form("Prquersal2a");
    n.Show();
    const std::pair<const char*, const char*> defectos[] = {{"luz", "30000"},
                                                            {"pgrua", "No"},
                                                            {"Pgton", "10"},
                                                            {"longitud", "50000"},
                                                            {"desplaz", "0"},
                                                            {"Label1", "Tm"},
                                                            {"Label3", "Desplazamiento desde el origen"}};
    for (auto [c, valor] : defectos) EXPECT_EQ(texto("Prquersal2a", c), valor) << c;
    EXPECT_EQ(n.Caption(), "BREXO S.A. DIBUJO DE PLANTAS QUERSAL (PLANTA REGULAR)");
    n.Hide();

    // The module count is set to 0 before the editor shows, so its height must follow the empty
    // rule: 8750 twips, or the screen's maximum if that is smaller, within 15 twips.
    estado.quersal.numModulos = 0;
    auto& e = forms::form("Prquersal3a");
    e.Show();
    EXPECT_EQ(texto("Prquersal3a", "Texto"), "MODIFICACION MODULOS QUERSAL");
    EXPECT_EQ(texto("Prquersal3a", "Label1"), "sem. lucernario");
    EXPECT_EQ(texto("Prquersal3a", "Label2"), "sem. ciego");
    EXPECT_EQ(texto("Prquersal3a", "CommandButton1"), "AÑADIR MÓDULO");
    EXPECT_EQ(texto("Prquersal3a", "CommandButton2"), "BORRAR MÓDULO");
    EXPECT_NEAR(e.HeightTwips(), std::min(8750, Prquersal3a::alturaMaximaPantalla()), 15);
    e.Unload();
}

TEST_F(Principal, AyudaYEnlaceAbrenSuDestino) { comprobarAyudaYEnlace("Prquersala", "QUERSAL.PDF"); }

// Each bad box is refused with its message before the chain starts: no
// per-nave dialog, nothing stored, nothing drawn, the dialog kept with what
// was typed.
TEST_F(Principal, CajasIncorrectasSeRechazan) {
    const char* const kIncorrecto = "el valor introducido no es correcto";
    const char* const kAltura = "La altura de la nave debe estar entre 2500 y 32767 mm";
    // Each case is one box, the text typed into it and the message expected. A number that parses
    // but falls outside the height range, such as 79, gets the height message; text that does not
    // parse gets the generic one.
    const struct {
        const char* caja;
        const char* texto;
        const char* mensaje;
    } casos[] = {
        {"Lmodulo", "0", kIncorrecto},   {"Lmodulo", "-10000", kIncorrecto}, {"Lmodulo", "diez", kIncorrecto},
        {"Lmodulo", "", kIncorrecto},    {"ALTURA", "2499", kAltura},        {"ALTURA", "32768", kAltura},
        {"ALTURA", "79", kAltura},       {"ALTURA", "abc", kIncorrecto},     {"escala", "0", kIncorrecto},
        {"nieve", "mucha", kIncorrecto}, {"nnaves", "0", kIncorrecto},       {"nnaves", "11", kIncorrecto},
        {"nnaves", "1,5", kIncorrecto},  {"nnaves", "-1", kIncorrecto},
    };
    // Every case opens a fresh main dialog and unloads it at the end, so each bad box is tried
    // alone among default values.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.caja) + " \"" + c.texto + "\"");
        abrirPrincipal();
        escribir("Prquersala", c.caja, c.texto);
        // The answer is queued before the button is pressed, so the message box the press raises
        // is answered with that exact text.
        responder(Answer::Ok, c.mensaje);
        pulsar("Prquersala", "CommandButton1");
        EXPECT_TRUE(visible("Prquersala"));
        EXPECT_EQ(cargado("Prquersal2a"), nullptr);
        EXPECT_EQ(texto("Prquersala", c.caja), c.texto);
        // No nave count stored and no entity in the drawing show that the refusal came before
        // anything ran.
        EXPECT_EQ(estado.comun.numNaves, 0);
        EXPECT_EQ(entidades(), 0);
        forms::form("Prquersala").Unload();
    }
    // The limits themselves are accepted: the chain starts, and is abandoned.
    for (const char* altura : {"2500", "32767"}) {
        SCOPED_TRACE(altura);
        abrirPrincipal();
        escribir("Prquersala", "ALTURA", altura);
        escribir("Prquersala", "nnaves", "10");
        // This step runs when the per-nave dialog appears; closing it there abandons the chain
        // before any drawing.
        guion.paso([] {
            ASSERT_TRUE(visible("Prquersal2a"));
            forms::form("Prquersal2a").close();
        });
        continuar();
        ASSERT_TRUE(guion.terminado());
        forms::form("INICIO").Hide();
    }
}

}  // namespace
