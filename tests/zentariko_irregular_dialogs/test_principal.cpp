// The main dialog: defaults, VOLVER, bad boxes, and the outline pick's
// failures, which bring the dialog back with what was typed.

#include "programa.h"

namespace {

using forms::Answer;
using programa::Programa;

using Principal = Programa;

// Checks the caption, the five boxes' defaults and three labels, then passes nnaves, a changed
// value "3" and its default "1" to comprobarVolverYCierre.
TEST_F(Principal, ValoresPorDefectoYVolver) {
    abrirPrincipal();
    EXPECT_EQ(forms::form("Przentarikoa").Caption(),
              "BREXO S.A. DIBUJO DE PLANTAS ZENTARIKO (PLANTA IRREGULAR)");
    // Each pair is a box name and its expected default; the loop streams the box name, so a
    // failure says which box it was.
    const std::pair<const char*, const char*> defectos[] = {
        {"ALTURA", "10000"}, {"pinter", "2"}, {"escala", "250"}, {"nnaves", "1"}, {"pendiente", "10"}};
    for (auto [caja, valor] : defectos) EXPECT_EQ(texto("Przentarikoa", caja), valor) << caja;
    EXPECT_EQ(texto("Przentarikoa", "Label5"), "DIBUJO DE PLANTAS ZENTARIKO (PLANTA IRREGULAR)");
    EXPECT_EQ(texto("Przentarikoa", "pex"), "Pilares exteriores rectos");
    EXPECT_EQ(texto("Przentarikoa", "ALI"), "Altura Pórtico Libre interior");

    comprobarVolverYCierre("Przentarikoa", "nnaves", "3", "1");
}

TEST_F(Principal, AyudaYEnlaceAbrenSuDestino) { comprobarAyudaYEnlace("Przentarikoa", "ZENTARIKO.PDF"); }

// One parameter of CajaIncorrecta: the box to fill and the text typed into it.
struct CasoCaja {
    const char* caja;
    const char* texto;
};

// Lets gtest print a case as its box and quoted text in test output.
void PrintTo(const CasoCaja& c, std::ostream* os) { *os << c.caja << " \"" << c.texto << "\""; }

class CajaIncorrecta : public Programa, public ::testing::WithParamInterface<CasoCaja> {};

// A rejected value must stop before the outline pick: no pick asked, the second dialog never
// loaded, focus back on the offending box, and numNaves still 0, so nothing of the step was
// stored.
TEST_P(CajaIncorrecta, SeRechazaSinPedirElContorno) {
    const auto& c = GetParam();
    abrirPrincipal();
    escribir("Przentarikoa", c.caja, c.texto);
    // The answer is queued before the press because the message appears while the button's handler
    // runs.
    responder(Answer::Ok, "el valor introducido no es correcto");
    pulsar("Przentarikoa", "CommandButton1");
    EXPECT_TRUE(visible("Przentarikoa"));
    EXPECT_EQ(picks.pedidas, 0);
    EXPECT_EQ(cargado("przentariko2a"), nullptr);
    EXPECT_EQ(forms::form("Przentarikoa").focusWidget(), control("Przentarikoa", c.caja));
    EXPECT_EQ(estado.comun.numNaves, 0);
}

// Covers zero, words, negatives, an empty box, out-of-range counts and a decimal comma. Names join
// the box and the case index because a box repeats, e.g. ALTURA_0 and ALTURA_1.
INSTANTIATE_TEST_SUITE_P(Casos, CajaIncorrecta,
                         ::testing::Values(CasoCaja{"ALTURA", "0"}, CasoCaja{"ALTURA", "diez"},
                                           CasoCaja{"escala", "-250"}, CasoCaja{"escala", ""},
                                           CasoCaja{"pinter", "50"}, CasoCaja{"pinter", "-1"},
                                           CasoCaja{"nnaves", "0"}, CasoCaja{"nnaves", "11"},
                                           CasoCaja{"nnaves", "1,5"}, CasoCaja{"pendiente", "0"}),
                         [](const auto& info) {
                             return std::string(info.param.caja) + "_" + std::to_string(info.index);
                         });

// Two ways the pick yields no polyline: picking a line, which shows a message, and Esc, which
// shows none.
TEST_F(Principal, SeleccionSinPolilineaDevuelveElDialogo) {
    const struct {
        const char* nombre;
        bool cancelada;
    } casos[] = {{"una linea", false}, {"cancelada con Esc", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        abrirPrincipal();
        escribir("Przentarikoa", "nnaves", "2");
        escribir("Przentarikoa", "ALTURA", "8000");
        if (c.cancelada) {
            cancelarSeleccion();
        } else {
            elegir(linea);
            responder(Answer::Ok, "No se ha seleccionado una polilinea");
        }
        // Taken just before the press, so equality shows the failed pick added no entity.
        const int antes = entidades();
        pulsar("Przentarikoa", "CommandButton1");
        EXPECT_TRUE(visible("Przentarikoa"));
        EXPECT_EQ(texto("Przentarikoa", "nnaves"), "2");
        EXPECT_EQ(texto("Przentarikoa", "ALTURA"), "8000");
        EXPECT_EQ(cargado("przentariko2a"), nullptr);
        EXPECT_EQ(entidades(), antes);
        EXPECT_EQ(estado.contorno.polilineaContorno, nullptr);
        // The values of the first step are stored all the same.
        EXPECT_EQ(estado.comun.numNaves, 2);
    }
    // Over both runs only the line case showed a message.
    EXPECT_EQ(mensajes->shown().size(), 1);
}

TEST_F(Principal, ContornoDemasiadoPequeno) {
    // 2 mm wide: there is no room for three naves of at least 1 mm.
    auto estrecho = contorno({0, 0, 50000, 0, 50000, 2, 0, 2});
    abrirPrincipal();
    escribir("Przentarikoa", "nnaves", "3");
    elegir(estrecho);
    // The refusal alone: no spans' total for an outline refused.
    responder(Answer::Ok, "El contorno seleccionado es demasiado pequeño para dibujar las naves");
    pulsar("Przentarikoa", "CommandButton1");
    EXPECT_TRUE(visible("Przentarikoa"));
    EXPECT_EQ(cargado("przentariko2a"), nullptr);
}

}  // namespace
