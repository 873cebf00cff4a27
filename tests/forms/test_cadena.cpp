// The dialog chain on small forms of the tests' own: what it puts back, when,
// and what a user's close of a sub-dialog does to the chain's dialogs.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>
#include <string>

#include "test_forms.h"

namespace {

class Principal : public forms::Form {
public:
    Principal() : forms::Form("PRINCIPAL") {}
};
class Sub : public forms::DialogoCadena {
public:
    explicit Sub(const QString& nombre) : forms::DialogoCadena(nombre) {}
};

// The program state a chain may change, in two slices.
struct Estado {
    int cuenta = 1;
    std::array<double, 3> valores{1, 2, 3};
    std::string texto = "antes";
};

class CadenaTest : public ::testing::Test {
protected:
    void SetUp() override {
        forms::registry().clear();
        forms::registry().registrar("INICIO", [] { return std::make_unique<Principal>(); });
        forms::registry().registrar("PRINCIPAL", [] { return std::make_unique<Principal>(); });
        for (const char* n : {"SUB1", "SUB2"})
            forms::registry().registrar(n, [n] { return std::make_unique<Sub>(n); });
        forms::form("PRINCIPAL").Show();
        // A chain that hangs fails instead of blocking the suite.
        vigilante.setSingleShot(true);
        QObject::connect(&vigilante, &QTimer::timeout, [] {
            ADD_FAILURE() << "the chain did not end within its time";
            forms::cancelWaits();
        });
        vigilante.start(10000);
    }
    void TearDown() override {
        EXPECT_FALSE(forms::Cadena::enCurso());
        forms::registry().clear();
        forms::registry().purge();
    }
    static bool cargado(const char* n) { return forms::registry().loaded(n) != nullptr; }
    static bool visible(const char* n) {
        auto* f = forms::registry().loaded(n);
        return f && f->isVisible();
    }
    // Runs F on the next turn of the event loop (inside the chain's wait).
    static void luego(std::function<void()> f) { QTimer::singleShot(0, std::move(f)); }
    // What a sub-dialog's CONTINUAR does: close itself, show the main dialog.
    static void continuar(const char* sub) {
        forms::form(sub).Unload();
        forms::form("PRINCIPAL").Show();
    }

    Estado estado;
    QTimer vigilante;
};

// Runs a chain of two sub-dialogs that changes the state, and reports how
// far it got. CONFIRMAR: the chain ends by confirming.
int correrCadena(Estado& e, bool confirmar) {
    forms::Cadena cadena(forms::form("PRINCIPAL"), {"SUB1", "SUB2"});
    cadena.guardar(e.cuenta, e.valores);
    cadena.alDeshacer([&e, t = e.texto] { e.texto = t; });
    e.cuenta = 7;
    e.valores[1] = 20;
    e.texto = "durante";
    if (!cadena.esperar("SUB1")) return 1;
    e.valores[2] = 30;
    if (!cadena.esperar("SUB2")) return 2;
    if (confirmar) cadena.confirmar();
    return 3;
}

TEST_F(CadenaTest, ConfirmadaGuardaLoEscrito) {
    luego([] {
        EXPECT_TRUE(forms::Cadena::enCurso());
        EXPECT_FALSE(visible("PRINCIPAL"));
        EXPECT_TRUE(visible("SUB1"));
        continuar("SUB1");
        luego([] { continuar("SUB2"); });
    });
    EXPECT_EQ(correrCadena(estado, true), 3);
    EXPECT_EQ(estado.cuenta, 7);
    EXPECT_EQ(estado.valores, (std::array<double, 3>{1, 20, 30}));
    EXPECT_EQ(estado.texto, "durante");
    EXPECT_TRUE(visible("PRINCIPAL"));
}

// A chain that ends without confirming (an early return) puts back every
// slice it saved, and leaves its dialogs as they are.
TEST_F(CadenaTest, SinConfirmarDevuelveElEstado) {
    luego([] {
        continuar("SUB1");
        luego([] { continuar("SUB2"); });
    });
    EXPECT_EQ(correrCadena(estado, false), 3);
    EXPECT_EQ(estado.cuenta, 1);
    EXPECT_EQ(estado.valores, (std::array<double, 3>{1, 2, 3}));
    EXPECT_EQ(estado.texto, "antes");
    EXPECT_TRUE(visible("PRINCIPAL"));
}

struct CasoCierre {
    const char* nombre;
    bool enSegundo;  // closed in the second sub-dialog
};
// Test names show the case, not its bytes.
void PrintTo(const CasoCierre& c, std::ostream* os) { *os << c.nombre; }

class CierreUsuario : public CadenaTest, public ::testing::WithParamInterface<CasoCierre> {};

// The user's close of a sub-dialog (its close command) cancels the chain:
// state back, the chain's dialogs unloaded, the start menu shown.
TEST_P(CierreUsuario, CancelaLaCadena) {
    const auto c = GetParam();
    auto cerrar = [c] {
        const char* sub = c.enSegundo ? "SUB2" : "SUB1";
        ASSERT_TRUE(visible(sub));
        QCloseEvent cierre;
        QCoreApplication::sendEvent(&forms::form(sub), &cierre);
    };
    if (c.enSegundo)
        luego([cerrar] {
            continuar("SUB1");
            luego(cerrar);
        });
    else
        luego(cerrar);
    EXPECT_EQ(correrCadena(estado, true), c.enSegundo ? 2 : 1);
    EXPECT_EQ(estado.cuenta, 1);
    EXPECT_EQ(estado.valores, (std::array<double, 3>{1, 2, 3}));
    EXPECT_EQ(estado.texto, "antes");
    for (const char* n : {"PRINCIPAL", "SUB1", "SUB2"}) EXPECT_FALSE(cargado(n)) << n;
    EXPECT_TRUE(visible("INICIO"));
    EXPECT_EQ(forms::activeWaits(), 0);
}

INSTANTIATE_TEST_SUITE_P(Casos, CierreUsuario,
                         ::testing::Values(CasoCierre{"primero_cerrado", false},
                                           CasoCierre{"segundo_cerrado", true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Esc on a sub-dialog (no cancel button) is no close: the chain goes on
// waiting for that dialog and ends as if Esc had never been pressed.
TEST_F(CadenaTest, EscNoCancelaLaCadena) {
    auto esc = [](const char* sub) {
        ASSERT_TRUE(visible(sub));
        QTest::keyClick(&forms::form(sub), Qt::Key_Escape);
        EXPECT_TRUE(visible(sub));
        EXPECT_TRUE(forms::Cadena::enCurso());
        EXPECT_FALSE(visible("INICIO"));
    };
    luego([esc] {
        esc("SUB1");
        continuar("SUB1");
        luego([esc] {
            esc("SUB2");
            continuar("SUB2");
        });
    });
    EXPECT_EQ(correrCadena(estado, true), 3);
    EXPECT_EQ(estado.cuenta, 7);
    EXPECT_TRUE(visible("PRINCIPAL"));
}

// The program ending during a wait (every wait cancelled) puts the state
// back and touches no dialog.
TEST_F(CadenaTest, FinDelProgramaSoloDevuelveElEstado) {
    luego([] { forms::cancelWaits(); });
    EXPECT_EQ(correrCadena(estado, true), 1);
    EXPECT_EQ(estado.cuenta, 1);
    EXPECT_EQ(estado.texto, "antes");
    EXPECT_TRUE(cargado("SUB1"));
    EXPECT_TRUE(cargado("PRINCIPAL"));
    EXPECT_FALSE(visible("INICIO"));
}

// With no chain waiting, closing a chain's dialog closes it alone and shows
// the start menu; other keys reach the form as usual.
TEST_F(CadenaTest, CierreSinCadenaCierraSoloElDialogo) {
    forms::form("SUB1").Show();
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(&forms::form("SUB1"), &tecla);
    EXPECT_TRUE(visible("SUB1"));
    QKeyEvent escConMayus(QEvent::KeyPress, Qt::Key_Escape, Qt::ShiftModifier);
    QCoreApplication::sendEvent(&forms::form("SUB1"), &escConMayus);
    EXPECT_TRUE(visible("SUB1"));
    EXPECT_FALSE(forms::form("SUB1").CloseBox());
    QCloseEvent cierre;
    QCoreApplication::sendEvent(&forms::form("SUB1"), &cierre);
    EXPECT_FALSE(cargado("SUB1"));
    EXPECT_TRUE(visible("PRINCIPAL"));
    EXPECT_TRUE(visible("INICIO"));
}

}  // namespace
