// The wait of the dialog chains and the message-box service.
#include <QElapsedTimer>
#include <QTimer>
#include <ctime>

#include "test_forms.h"

// The chain waits while another form (here a timer standing for the user's
// clicks in a sub-dialog) makes it visible again, or until it is cancelled.
TEST_F(FormsTest, WaitEndsWhenTheFormIsVisibleAgainOrWhenCancelled) {
    registrar();
    struct Caso {
        const char* como;
        std::function<void()> accion;
        forms::WaitResult esperado;
    };
    const Caso casos[] = {
        {"shown again", [] { forms::form("FormaPrueba").Show(); }, forms::WaitResult::Visible},
        {"unloaded then shown: a fresh instance counts",
         [] {
             forms::form("FormaPrueba").Unload();
             forms::form("FormaPrueba").Show();
         },
         forms::WaitResult::Visible},
        {"cancelled", [] { forms::cancelWaits(); }, forms::WaitResult::Cancelled},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        prueba().Hide();
        QTimer::singleShot(30, c.accion);
        QElapsedTimer reloj;
        reloj.start();
        const std::clock_t cpu0 = std::clock();
        EXPECT_EQ(forms::waitUntilVisible("FormaPrueba"), c.esperado);
        const double cpuMs = 1000.0 * double(std::clock() - cpu0) / CLOCKS_PER_SEC;
        EXPECT_GE(reloj.elapsed(), 25);
        // Waiting sleeps: far less processor time than wall time.
        EXPECT_LT(cpuMs, 20.0) << "the wait spins";
        EXPECT_EQ(forms::activeWaits(), 0);
    }
    // A form that is visible already needs no wait.
    prueba().Show();
    EXPECT_EQ(forms::waitUntilVisible("FormaPrueba"), forms::WaitResult::Visible);
}

TEST_F(FormsTest, CancelEndsNestedWaitsButNotLaterOnes) {
    registrar();
    prueba().Hide();
    forms::WaitResult interior = forms::WaitResult::Visible;
    QTimer::singleShot(10, [&] {
        QTimer::singleShot(10, [] { forms::cancelWaits(); });
        interior = forms::waitUntilVisible("Otra");
    });
    EXPECT_EQ(forms::waitUntilVisible("FormaPrueba"), forms::WaitResult::Cancelled);
    EXPECT_EQ(interior, forms::WaitResult::Cancelled);
    QTimer::singleShot(10, [] { forms::form("FormaPrueba").Show(); });
    EXPECT_EQ(forms::waitUntilVisible("FormaPrueba"), forms::WaitResult::Visible);
}

TEST(Messages, ScriptedAnswersCheckTextAndButtons) {
    struct Caso {
        const char* texto;
        forms::Buttons botones;
        forms::Answer cola;
        std::optional<QString> esperado;
        forms::Answer respuesta;
        bool falla;
    };
    const Caso casos[] = {
        {"el valor introducido no es correcto", forms::Buttons::Ok, forms::Answer::Ok,
         QString("el valor introducido no es correcto"), forms::Answer::Ok, false},
        {"linea 1\rlinea 2", forms::Buttons::YesNo, forms::Answer::Yes, QString("linea 1\nlinea 2"),
         forms::Answer::Yes, false},
        {"a\r\nb\nc", forms::Buttons::YesNo, forms::Answer::No, QString("a\r\nb\rc"), forms::Answer::No,
         false},
        {"otro texto", forms::Buttons::YesNo, forms::Answer::Yes, QString("esperado"), forms::Answer::No,
         true},
        {"sin texto esperado", forms::Buttons::Ok, forms::Answer::Ok, std::nullopt, forms::Answer::Ok, false},
        {"respuesta que no cabe", forms::Buttons::Ok, forms::Answer::Yes, std::nullopt, forms::Answer::Ok,
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        forms::ScriptedMessages m;
        m.answer(c.cola, c.esperado);
        EXPECT_EQ(forms::mostrarMensaje(c.texto, c.botones), c.respuesta);
        EXPECT_EQ(m.failures().isEmpty(), !c.falla);
        EXPECT_EQ(m.pending(), 0);
    }
}

TEST(Messages, UnexpectedBoxFailsAndTheScopeRestoresThePreviousHandler) {
    forms::ScriptedMessages exterior;
    exterior.answer(forms::Answer::Yes);
    {
        forms::ScriptedMessages interior;
        EXPECT_EQ(forms::mostrarMensaje("nadie lo espera", forms::Buttons::YesNo), forms::Answer::No);
        ASSERT_EQ(interior.failures().size(), 1);
        EXPECT_TRUE(interior.failures()[0].contains("nadie lo espera"));
    }
    EXPECT_EQ(forms::mostrarMensaje(std::string("otra vez"), forms::Buttons::YesNo), forms::Answer::Yes);
    EXPECT_TRUE(exterior.failures().isEmpty());
    EXPECT_EQ(exterior.shown(), QStringList{"otra vez"});
}
