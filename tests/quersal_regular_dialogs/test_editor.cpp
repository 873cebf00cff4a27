// The module editor: rows made at load, added and removed within 0 to 100
// with the buttons off at the limits, the form-height rule, and the checks
// of "CONTINUAR" that keep it open.
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>

#include "programa.h"
#include "quersal/regular/formularios/Prquersal3a.h"
#include "tests/support/filas.h"

namespace {

using forms::Answer;
using programa::Programa;

using Editor = Programa;

// The form's height for a rule's height: the rule, at most the screen's.
int enPantalla(int regla) { return std::min(regla, Prquersal3a::alturaMaximaPantalla()); }

// A row shorter than one module: no module, the editor opens empty.
TEST_F(Editor, SinModulosAnadirComprobarYBorrar) {
    nave(1);
    guion.paso([this] {
        ASSERT_TRUE(visible("Prquersal3a"));
        auto& e = forms::form("Prquersal3a");
        EXPECT_EQ(estado.quersal.numModulos, 0);
        EXPECT_EQ(control("Prquersal3a", "1A"), nullptr);
        EXPECT_FALSE(activo("Prquersal3a", "CommandButton2"));
        EXPECT_TRUE(activo("Prquersal3a", "CommandButton1"));
        EXPECT_NEAR(e.HeightTwips(), enPantalla(8750), 15);

        responder(Answer::Ok, "No hay ningún módulo: añada al menos uno");
        pulsar("Prquersal3a", "CommandButton3");
        ASSERT_TRUE(visible("Prquersal3a"));

        pulsar("Prquersal3a", "CommandButton1");
        EXPECT_EQ(estado.quersal.numModulos, 1);
        EXPECT_EQ(texto("Prquersal3a", "1A"), "0");
        EXPECT_EQ(texto("Prquersal3a", "1b"), "0");
        EXPECT_EQ(control("Prquersal3a", "1A")->mapTo(&e, QPoint(0, 0)).y(),
                  forms::twips(700));  // on the form
        EXPECT_EQ(control("Prquersal3a", "1b")->x(), forms::twips(1700));
        EXPECT_TRUE(activo("Prquersal3a", "CommandButton2"));

        // A negative half-module, then a sum 1000 short: refused, kept open.
        escribir("Prquersal3a", "1A", "-5");
        escribir("Prquersal3a", "1b", "50005");
        responder(Answer::Ok, "Las longitudes de los semimódulos no pueden ser negativas");
        pulsar("Prquersal3a", "CommandButton3");
        ASSERT_TRUE(visible("Prquersal3a"));
        escribir("Prquersal3a", "1A", "20000");
        escribir("Prquersal3a", "1b", "29000");
        responder(
            Answer::Ok,
            "Error en longitudes: La suma de las longitudes de todos los semimodulos es de 49000 y deberia "
            "ser 50000. La diferencia es -1000");
        pulsar("Prquersal3a", "CommandButton3");
        ASSERT_TRUE(visible("Prquersal3a"));
        // The arrays keep what was read.
        EXPECT_EQ(estado.quersal.semimodulosLucernario[1], 20000);
        EXPECT_EQ(estado.quersal.semimodulosCiegos[1], 29000);
        escribir("Prquersal3a", "1b", "no");
        responder(Answer::Ok, "el valor introducido no es correcto");
        pulsar("Prquersal3a", "CommandButton3");
        ASSERT_TRUE(visible("Prquersal3a"));

        pulsar("Prquersal3a", "CommandButton2");
        EXPECT_EQ(estado.quersal.numModulos, 0);
        EXPECT_EQ(control("Prquersal3a", "1A"), nullptr);
        EXPECT_EQ(control("Prquersal3a", "1b"), nullptr);
        EXPECT_FALSE(activo("Prquersal3a", "CommandButton2"));
        e.close();
    });
    abrirPrincipal();
    escribir("Prquersala", "Lmodulo", "60000");
    continuar();
    ASSERT_TRUE(guion.terminado());
    EXPECT_EQ(entidades(), 0);
}

// A skylight half too short to reach 100 mm past the skylight's corner
// would be drawn with its chords crossed: refused, focus on its box, the
// editor kept open; one just long enough is drawn.
TEST_F(Editor, SemimoduloLucernarioDemasiadoCorto) {
    nave(1);
    guion.paso([this] {
        ASSERT_TRUE(visible("Prquersal3a"));
        auto& e = forms::form("Prquersal3a");
        const struct {
            const char *lucernario, *ciego;
        } rechazados[] = {{"1", "9999"}, {"1000", "9000"}, {"1686", "8314"}};
        for (const auto& c : rechazados) {
            escribir("Prquersal3a", "2A", c.lucernario);
            escribir("Prquersal3a", "2b", c.ciego);
            responder(Answer::Ok,
                      "El semimódulo lucernario del módulo 2 es demasiado corto para dibujar la viga banco");
            pulsar("Prquersal3a", "CommandButton3");
            ASSERT_TRUE(visible("Prquersal3a")) << c.lucernario;
            EXPECT_EQ(e.focusWidget(), control("Prquersal3a", "2A")) << c.lucernario;
            EXPECT_EQ(entidades(), 0);
        }
        escribir("Prquersal3a", "2A", "1687");
        escribir("Prquersal3a", "2b", "8313");
        pulsar("Prquersal3a", "CommandButton3");
    });
    abrirPrincipal();
    continuar();
    ASSERT_TRUE(guion.terminado());
    EXPECT_EQ(cargado("Prquersal3a"), nullptr);
    EXPECT_EQ(estado.quersal.semimodulosLucernario[2], 1687);
    EXPECT_GT(entidades(), 0);
}

// A nave of 990,000 mm: 99 modules, a form the rule makes taller than the
// screen. Scrolled to the last module, the heading and the two column
// captions still stand above the rows, in sight.
TEST_F(Editor, TitulosDeColumnaSobreLasFilasDesplazadas) {
    nave(1, {}, 0, "990000");
    guion.paso([this] {
        ASSERT_TRUE(visible("Prquersal3a"));
        auto& e = forms::form("Prquersal3a");
        EXPECT_EQ(estado.quersal.numModulos, 99);
        ASSERT_LT(Prquersal3a::alturaMaximaPantalla(), 300 * 99 + 1250) << "the test screen is tall enough";
        QScrollArea* filas = soporte::filas(e);
        ASSERT_NE(filas, nullptr);
        soporte::alFinal(filas);
        EXPECT_GT(filas->verticalScrollBar()->value(), 0);
        EXPECT_TRUE(soporte::aLaVista(e, control("Prquersal3a", "99b")));
        soporte::fijosEnSuSitio(e, {{"Texto", forms::twipsRect(240, 0, 5655, 255)},
                                    {"Label1", forms::twipsRect(0, 360, 1575, 255)},
                                    {"Label2", forms::twipsRect(1800, 360, 1575, 255)}});
        // The rows scroll beneath the captions, not over them.
        EXPECT_LE(control("Prquersal3a", "Label2")->geometry().bottom(), filas->y());
        e.close();
    });
    abrirPrincipal();
    continuar();
    ASSERT_TRUE(guion.terminado());
}

// 100 modules of 250 + 250: no more can be added; removing rows brings the
// height down by the rule, never below 8750.
TEST_F(Editor, LimiteDeCienModulosYAltura) {
    nave(1);
    guion.paso([this] {
        ASSERT_TRUE(visible("Prquersal3a"));
        auto& e = forms::form("Prquersal3a");
        EXPECT_EQ(estado.quersal.numModulos, 100);
        EXPECT_EQ(texto("Prquersal3a", "100b"), "250");
        EXPECT_FALSE(activo("Prquersal3a", "CommandButton1"));
        EXPECT_TRUE(activo("Prquersal3a", "CommandButton2"));
        EXPECT_NEAR(e.HeightTwips(), enPantalla(31250), 15);
        // Every row is on the scrolled page, which keeps the rule's height.
        auto* filas = qobject_cast<QScrollArea*>(control("Prquersal3a", "Filas"));
        ASSERT_NE(filas, nullptr);
        EXPECT_TRUE(filas->widget()->isAncestorOf(control("Prquersal3a", "100b")));
        // Measured on the form: the page ends where the rule's form would.
        EXPECT_NEAR(filas->y() + filas->widget()->height(), forms::twips(31250), 1);
        EXPECT_NEAR(filas->y() + filas->height(), forms::twips(enPantalla(31250)), 1);
        // The heading stands above the scrolling rows, clear of their scroll
        // bar; the captions and boxes stand at their twips on the form, the
        // page unscrolled.
        QScrollBar* barra = filas->verticalScrollBar();
        const QRect rBarra(barra->mapTo(&e, QPoint(0, 0)), barra->size());
        const QRect rTexto = control("Prquersal3a", "Texto")->geometry();
        EXPECT_LT(rTexto.bottom(), filas->y());
        EXPECT_FALSE(barra->isVisibleTo(&e) && rTexto.intersects(rBarra)) << rBarra.y();
        EXPECT_EQ(control("Prquersal3a", "Label1")->mapTo(&e, QPoint(0, 0)), QPoint(0, forms::twips(360)));
        EXPECT_EQ(control("Prquersal3a", "1A")->mapTo(&e, QPoint(0, barra->value())),
                  QPoint(forms::twips(100), forms::twips(700)));
        pulsar("Prquersal3a", "CommandButton1");
        EXPECT_EQ(control("Prquersal3a", "101A"), nullptr);

        const struct {
            int filas, altura;
        } alturas[] = {{99, 30950}, {30, 10250}, {26, 9050}, {25, 8750}, {20, 8750}, {0, 8750}};
        for (const auto& a : alturas) {
            while (estado.quersal.numModulos > a.filas) pulsar("Prquersal3a", "CommandButton2");
            EXPECT_NEAR(e.HeightTwips(), enPantalla(a.altura), 15) << a.filas;
            EXPECT_TRUE(activo("Prquersal3a", "CommandButton1"));
        }
        EXPECT_FALSE(activo("Prquersal3a", "CommandButton2"));
        // Rows come back with "0", up to the limit again.
        for (int k = 1; k <= 100; ++k) pulsar("Prquersal3a", "CommandButton1");
        EXPECT_EQ(texto("Prquersal3a", "100A"), "0");
        EXPECT_FALSE(activo("Prquersal3a", "CommandButton1"));
        // The row just added is scrolled into view when the rows overflow.
        if (enPantalla(31250) < 31250) {
            EXPECT_GT(filas->verticalScrollBar()->value(), 0);
        }
        e.close();
    });
    abrirPrincipal();
    escribir("Prquersala", "Lmodulo", "500");
    continuar();
    ASSERT_TRUE(guion.terminado());
}

}  // namespace
