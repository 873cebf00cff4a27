// The chain after the pick: each nave's span, the frame gaps, the drawing;
// the refusals that keep a sub-dialog open; a chain abandoned by closing a
// sub-dialog.
#include <unistd.h>

#include <QKeyEvent>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <cstdlib>
#include <filesystem>

#include "kit/formularios/editor_huecos.h"
#include "programa.h"
#include "tests/support/dibujo.h"

namespace {

using forms::Answer;
using programa::Programa;

class Cadena : public Programa {
protected:
    acad::EntityPtr alto;  // 50000 long, 60000 wide

    void SetUp() override {
        Programa::SetUp();
        alto = contorno({0, 0, 50000, 0, 50000, 60000, 0, 60000});
    }

    void nave(const QString& luz, int grua = 0) {
        guion.paso([=, this] {
            ASSERT_TRUE(visible("przentariko2a"));
            if (!luz.isEmpty()) escribir("przentariko2a", "luz", luz);
            qobject_cast<QListWidget*>(control("przentariko2a", "pgrua"))->setCurrentRow(grua);
            pulsar("przentariko2a", "CommandButton1");
        });
    }
    void porticos() {
        guion.paso([this] {
            ASSERT_TRUE(visible("Przentariko3a"));
            pulsar("Przentariko3a", "CommandButton3");
        });
    }
};

TEST_F(Cadena, UnaNaveHastaElDibujoGuardado) {
    guion.paso([this] {
        EXPECT_FALSE(visible("Przentarikoa"));
        EXPECT_EQ(forms::form("przentariko2a").Caption(), "Nave 1");
        EXPECT_EQ(texto("przentariko2a", "Texto"), "NAVE 1");
        EXPECT_TRUE(sinCuadroDeControl("przentariko2a"));
        // The only nave takes the whole width and cannot change it.
        EXPECT_EQ(texto("przentariko2a", "luz"), "30000");
        EXPECT_FALSE(caja("przentariko2a", "luz")->isEnabled());
        EXPECT_EQ(texto("przentariko2a", "pgrua"), "No");
        pulsar("przentariko2a", "CommandButton1");
    });
    guion.paso([this] {
        EXPECT_EQ(cargado("przentariko2a"), nullptr);
        EXPECT_EQ(texto("Przentariko3a", "Texto"), "DISTANCIAS ENTRE PORTICOS INTERMEDIOS");
        EXPECT_EQ(texto("Przentariko3a", "1A"), "16667");
        EXPECT_EQ(texto("Przentariko3a", "2A"), "16667");
        EXPECT_EQ(texto("Przentariko3a", "3A"), "16666");
        pulsar("Przentariko3a", "CommandButton3");
    });
    const int antes = entidades();
    continuarPrincipal("1", rectangulo, "30000");
    ASSERT_TRUE(guion.terminado());

    const auto& k = estado.contorno;
    EXPECT_EQ(k.polilineaContorno, rectangulo);
    EXPECT_EQ(estado.zentariko.longitudMaxima, 50000);
    EXPECT_EQ(estado.comun.lucesNave[0], 30000);
    EXPECT_EQ(estado.comun.puenteGruaNave[0], "No");
    EXPECT_EQ(k.sumaLucesIntroducidas, 30000);

    // Drawn; the dialog is back minimised with its defaults.
    EXPECT_GT(entidades(), antes);
    EXPECT_EQ(app->zoomAllRequests, 1);
    EXPECT_TRUE(visible("Przentarikoa"));
    EXPECT_EQ(forms::form("Przentarikoa").WindowState(), forms::WindowState::Minimized);
    EXPECT_EQ(texto("Przentarikoa", "nnaves"), "1");
    EXPECT_EQ(cargado("Przentariko3a"), nullptr);

    EXPECT_EQ(soporte::guardarYAuditar(*doc, "zentariko_irregular_cadena"), "");
}

TEST_F(Cadena, TresNavesLaUltimaTomaElResto) {
    guion.paso([this] {
        EXPECT_EQ(texto("przentariko2a", "luz"), "30000");
        EXPECT_TRUE(caja("przentariko2a", "luz")->isEnabled());
    });
    nave("25000", 1);
    guion.paso([this] {
        EXPECT_EQ(forms::form("przentariko2a").Caption(), "Nave 2");
        EXPECT_EQ(texto("przentariko2a", "luz"), "30000");  // a fresh load each nave
        EXPECT_EQ(texto("przentariko2a", "pgrua"), "No");
        EXPECT_TRUE(caja("przentariko2a", "luz")->isEnabled());
    });
    nave("20000");
    guion.paso([this] {
        EXPECT_EQ(texto("przentariko2a", "Texto"), "NAVE 3");
        EXPECT_EQ(texto("przentariko2a", "luz"), "15000");
        EXPECT_FALSE(caja("przentariko2a", "luz")->isEnabled());
    });
    nave("");
    porticos();
    continuarPrincipal("3", alto, "60000");
    ASSERT_TRUE(guion.terminado());
    const auto& c = estado.comun;
    EXPECT_EQ(c.lucesNave[0], 25000);
    EXPECT_EQ(c.lucesNave[1], 20000);
    EXPECT_EQ(c.lucesNave[2], 15000);
    EXPECT_EQ(c.puenteGruaNave[0], "Si");
    EXPECT_EQ(c.puenteGruaNave[1], "No");
    EXPECT_EQ(forms::form("Przentarikoa").WindowState(), forms::WindowState::Minimized);
}

struct CasoLuz {
    const char* nombre;
    const char* luz;
    const char* mensaje;
};

void PrintTo(const CasoLuz& c, std::ostream* os) { *os << c.nombre; }

class LuzRechazada : public Cadena, public ::testing::WithParamInterface<CasoLuz> {};

// The first of three naves on a 60000 width: a span must be above 0 and
// leave at least 1 mm for each of the two naves to come.
TEST_P(LuzRechazada, ElDialogoDeLaNaveSigueAbierto) {
    const auto& c = GetParam();
    guion.paso([&c, this] {
        escribir("przentariko2a", "luz", c.luz);
        responder(Answer::Ok, c.mensaje);
        pulsar("przentariko2a", "CommandButton1");
        EXPECT_TRUE(visible("przentariko2a"));
        EXPECT_EQ(estado.contorno.sumaLucesIntroducidas, 0);
        EXPECT_EQ(forms::form("przentariko2a").focusWidget(), control("przentariko2a", "luz"));
        // A span that leaves exactly 1 mm for each nave to come is taken.
        escribir("przentariko2a", "luz", "59998");
        pulsar("przentariko2a", "CommandButton1");
    });
    nave("1");
    guion.paso([this] { EXPECT_EQ(texto("przentariko2a", "luz"), "1"); });
    nave("");
    porticos();
    continuarPrincipal("3", alto, "60000");
    ASSERT_TRUE(guion.terminado());
    EXPECT_EQ(estado.comun.lucesNave[2], 1);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LuzRechazada,
    ::testing::Values(
        CasoLuz{"cero", "0", "el valor introducido no es correcto"},
        CasoLuz{"negativa", "-5", "el valor introducido no es correcto"},
        CasoLuz{"no_deja_para_dos", "59999",
                "La luz es demasiado grande: quedan 60000 mm y cada una de las naves que faltan "
                "necesita al menos 1 mm"},
        CasoLuz{"resto_redondeado_a_uno", "59998,6",
                "La luz es demasiado grande: quedan 60000 mm y cada una de las naves que faltan necesita al "
                "menos 1 mm"},
        CasoLuz{"mayor_que_el_ancho", "70000",
                "La luz es demasiado grande: quedan 60000 mm y cada una de las naves que faltan necesita al "
                "menos 1 mm"}),
    [](const auto& info) { return std::string(info.param.nombre); });

struct CasoEditor {
    const char* pinter;
    int cajas;
    int alto;  // twips
};

void PrintTo(const CasoEditor& c, std::ostream* os) { *os << "pinter " << c.pinter; }

class EditorPorticos : public Cadena, public ::testing::WithParamInterface<CasoEditor> {};

TEST_P(EditorPorticos, UnaCajaPorHuecoYAltura) {
    const auto& c = GetParam();
    nave("");
    guion.paso([&c, this] {
        auto& f = forms::form("Przentariko3a");
        EXPECT_NE(control("Przentariko3a", QString::number(c.cajas) + "A"), nullptr);
        EXPECT_EQ(control("Przentariko3a", QString::number(c.cajas + 1) + "A"), nullptr);
        EXPECT_EQ(f.height(), forms::twips(c.alto));
        pulsar("Przentariko3a", "CommandButton3");
    });
    abrirPrincipal();
    escribir("Przentarikoa", "pinter", c.pinter);
    continuarPrincipal("1", rectangulo, "30000");
    ASSERT_TRUE(guion.terminado());
    if (c.cajas == 1) {
        EXPECT_EQ(estado.zentariko.distPorticos[1], 50000);
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, EditorPorticos,
                         ::testing::Values(CasoEditor{"0", 1, 8750}, CasoEditor{"24", 25, 8750},
                                           CasoEditor{"30", 31, 10550}),
                         [](const auto& info) { return "pinter_" + std::string(info.param.pinter); });

// 49 intermediate frames make the rule's form (15250 twips) taller than the
// screen: the form is as tall as the screen allows and the boxes scroll on
// a page of the rule's height, down to the last. Fewer boxes keep the rule's
// height with no scrolling (the cases above).
TEST_F(Cadena, EditorDeCincuentaHuecosSeDesplaza) {
    nave("");
    guion.paso([this] {
        auto& f = forms::form("Przentariko3a");
        const int regla = 300 * 50 + 1250;
        ASSERT_LT(alturaMaximaPantalla(), regla) << "the test screen is tall enough for every box";
        EXPECT_NEAR(f.HeightTwips(), alturaMaximaPantalla(), 15);
        auto* filas = qobject_cast<QScrollArea*>(control("Przentariko3a", "Filas"));
        ASSERT_NE(filas, nullptr);
        auto* ultima = control("Przentariko3a", "50A");
        ASSERT_NE(ultima, nullptr);
        EXPECT_TRUE(filas->widget()->isAncestorOf(ultima));
        EXPECT_NEAR(filas->y() + filas->widget()->height(), forms::twips(regla), 1);
        EXPECT_LE(filas->geometry().bottom(), f.height());
        // The heading stands above the scrolling rows, clear of their scroll
        // bar; unscrolled, the first box is at its place on the form.
        QScrollBar* barra = filas->verticalScrollBar();
        const QRect rBarra(barra->mapTo(&f, QPoint(0, 0)), barra->size());
        const QRect rTexto = control("Przentariko3a", "Texto")->geometry();
        EXPECT_LT(rTexto.bottom(), filas->y());
        EXPECT_FALSE(barra->isVisibleTo(&f) && rTexto.intersects(rBarra)) << rBarra.y();
        EXPECT_EQ(control("Przentariko3a", "1A")->mapTo(&f, QPoint(0, barra->value())),
                  forms::twipsRect(100, 700, 0, 0).topLeft());
        // The last box can be reached: scrolled into view, it lies inside the form.
        filas->ensureWidgetVisible(ultima);
        const QRect r(ultima->mapTo(&f, QPoint(0, 0)), ultima->size());
        EXPECT_TRUE(f.rect().contains(r)) << r.y();
        EXPECT_GT(filas->verticalScrollBar()->value(), 0);
        pulsar("Przentariko3a", "CommandButton3");
    });
    abrirPrincipal();
    escribir("Przentarikoa", "pinter", "49");
    continuarPrincipal("1", rectangulo, "30000");
    ASSERT_TRUE(guion.terminado());
    EXPECT_EQ(estado.zentariko.numPorticosIntermedios, 49);
}

TEST_F(Cadena, SumaDeHuecosQueNoCuadra) {
    nave("");
    const QString mensaje =
        "Error en las longitudes:\n"
        "La suma de las longitudes de todos los huecos entre pilares es de 49990 y deberia ser 50000.\n"
        "La diferencia es -10\n"
        "En caso de continuar la diferencia se ajutasrá en el ultimo hueco\n"
        "Se nuevo valor será 16666\n"
        "¿Desea Continuar?";
    guion.paso([=, this] {
        escribir("Przentariko3a", "3A", "16656");
        responder(Answer::No, mensaje);
        pulsar("Przentariko3a", "CommandButton3");
        EXPECT_TRUE(visible("Przentariko3a"));
        EXPECT_EQ(texto("Przentariko3a", "3A"), "16656");
        responder(Answer::Yes, mensaje);
        pulsar("Przentariko3a", "CommandButton3");
    });
    continuarPrincipal("1", rectangulo, "30000");
    ASSERT_TRUE(guion.terminado());
    EXPECT_EQ(estado.zentariko.distPorticos[3], 16666);
    EXPECT_EQ(forms::form("Przentarikoa").WindowState(), forms::WindowState::Minimized);
}

TEST_F(Cadena, AlturaLibreConTresNavesMuestraLaPrimeraAltura) {
    nave("20000");
    nave("20000");
    nave("");
    porticos();
    abrirPrincipal();
    qobject_cast<QCheckBox*>(control("Przentarikoa", "ALI"))->setChecked(true);
    escribir("Przentarikoa", "ALTURA", "7000");
    // The first nave's frame height, a bare number, before the others.
    mensajes->answer(Answer::Ok, "la suma total de las luces debe ser igual a  60000");
    mensajes->answer(Answer::Ok);
    escribir("Przentarikoa", "nnaves", "3");
    elegir(alto);
    guion.correr([] { pulsar("Przentarikoa", "CommandButton1"); });
    ASSERT_TRUE(guion.terminado());
    ASSERT_EQ(mensajes->shown().size(), 2);
    bool numero = false;
    mensajes->shown()[1].toInt(&numero);
    EXPECT_TRUE(numero) << mensajes->shown()[1].toStdString();
    EXPECT_GT(estado.zentariko.alturaPorticoCalculada, 7000);
}

TEST_F(Cadena, CerrarUnSubdialogoCancelaLaCadena) {
    comprobarQueCerrarCancelaLaCadena(
        [this] {
            estado.comun.lucesNave[0] = 111;
            estado.zentariko.distPorticos[1] = 222;
        },
        [this] {
            EXPECT_EQ(estado.comun.lucesNave[0], 111);
            EXPECT_EQ(estado.zentariko.distPorticos[1], 222);
        },
        [this] { nave(""); });
}

}  // namespace

// An outline wider than the naves' spans can reach together (a box takes no
// span beyond 1 km) is refused right after the pick; one they can reach is
// taken, and each span must leave the naves still to come no more than they
// can take, so that the last nave's greyed rest is a span its box accepts.
TEST_F(Cadena, ContornoDemasiadoAnchoYRestoAlcanzable) {
    comprobarContornoDemasiadoAncho();

    // 1.5 km for two naves: a first span of 100 mm would leave 1,499,900.
    guion.paso([this] {
        escribir("przentariko2a", "luz", "100");
        responder(Answer::Ok,
                  "La luz es demasiado pequeña: quedarían 1499900 mm para las naves que faltan y la luz de "
                  "cada una "
                  "no puede pasar de 1000000 mm");
        pulsar("przentariko2a", "CommandButton1");
        EXPECT_TRUE(visible("przentariko2a"));
        EXPECT_EQ(estado.contorno.sumaLucesIntroducidas, 0);
        escribir("przentariko2a", "luz", "500000");
        pulsar("przentariko2a", "CommandButton1");
    });
    guion.paso([this] {
        ASSERT_TRUE(visible("przentariko2a"));
        EXPECT_EQ(texto("przentariko2a", "luz"), "1000000");
        EXPECT_FALSE(caja("przentariko2a", "luz")->isEnabled());
        forms::form("przentariko2a").close();  // the user leaves the chain here
    });
    continuarPrincipal("2", contorno({0, 0, 50000, 0, 50000, 1500000, 0, 1500000}), "1500000");
    ASSERT_TRUE(guion.terminado());
    EXPECT_TRUE(visible("INICIO"));
}
