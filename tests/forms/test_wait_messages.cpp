// The wait of the dialog chains and the message-box service.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <ctime>

#include "test_forms.h"

// The chain waits while another form (here a timer standing for the user's
// clicks in a sub-dialog) makes it visible again, or until it is cancelled.
TEST_F(FormsTest, WaitEndsWhenTheFormIsVisibleAgainOrWhenCancelled) {
    // The factory is installed before any call to prueba(), so the first Hide creates the form
    // through it; the wait below is always started with the form hidden.
    registrar();
    struct Caso {
        const char* como;
        std::function<void()> accion;
        forms::WaitResult esperado;
    };
    // Each action runs from a timer while waitUntilVisible blocks. The expected result tells
    // whether the wait ended because the form was shown again or because cancelWaits ran.
    const Caso casos[] = {
        {"shown again", [] { forms::form("FormaPrueba").Show(); }, forms::WaitResult::Visible},
        {"unloaded then shown: a fresh instance counts",
         [] {
             // The wait goes by the name "FormaPrueba", so an instance created anew by Show after
             // Unload ends it just as the old one would.
             forms::form("FormaPrueba").Unload();
             forms::form("FormaPrueba").Show();
         },
         forms::WaitResult::Visible},
        {"cancelled", [] { forms::cancelWaits(); }, forms::WaitResult::Cancelled},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        prueba().Hide();
        // The timer can only fire if the wait keeps the event loop running; a wait that stopped
        // processing events would never return here.
        QTimer::singleShot(30, c.accion);
        QElapsedTimer reloj;
        reloj.start();
        // std::clock gives the processor time the process used, which is set against the wall time
        // of reloj below.
        const std::clock_t cpu0 = std::clock();
        EXPECT_EQ(forms::waitUntilVisible("FormaPrueba"), c.esperado);
        const double cpuMs = 1000.0 * double(std::clock() - cpu0) / CLOCKS_PER_SEC;
        // The action fires after 30 ms, so any correct return takes at least that long; 25 leaves
        // room for coarse timers.
        EXPECT_GE(reloj.elapsed(), 25);
        // Waiting sleeps: far less processor time than wall time.
        EXPECT_LT(cpuMs, 20.0) << "the wait spins";
        // Each wait is counted off again when it returns, whichever result it gives.
        EXPECT_EQ(forms::activeWaits(), 0);
    }
    // A form that is visible already needs no wait.
    prueba().Show();
    EXPECT_EQ(forms::waitUntilVisible("FormaPrueba"), forms::WaitResult::Visible);
}

// The inner wait runs inside the outer one's event processing, so one cancelWaits ends both; a
// wait begun after that cancel is not cancelled by it.
TEST_F(FormsTest, CancelEndsNestedWaitsButNotLaterOnes) {
    registrar();
    prueba().Hide();
    // Starting at Visible means the check below passes only if the inner wait really returned
    // Cancelled.
    forms::WaitResult interior = forms::WaitResult::Visible;
    QTimer::singleShot(10, [&] {
        QTimer::singleShot(10, [] { forms::cancelWaits(); });
        // Nothing in this test shows "Otra", so only the cancel can end this wait.
        interior = forms::waitUntilVisible("Otra");
    });
    EXPECT_EQ(forms::waitUntilVisible("FormaPrueba"), forms::WaitResult::Cancelled);
    EXPECT_EQ(interior, forms::WaitResult::Cancelled);
    QTimer::singleShot(10, [] { forms::form("FormaPrueba").Show(); });
    EXPECT_EQ(forms::waitUntilVisible("FormaPrueba"), forms::WaitResult::Visible);
}

// Each case queues one answer (cola), with the text it must come with, or nullopt for any text.
// Line breaks compare alike whether written \r, \n or \r\n: "linea 1\rlinea 2" matches "linea
// 1\nlinea 2". A wrong text gives No instead of the queued Yes. An answer the box lacks (Yes on an
// Ok box) gives Ok. Either way a failure is recorded.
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
        // The queued answer is used up even when it fails, so the next box never gets it.
        EXPECT_EQ(m.pending(), 0);
    }
}

// The inner scope queues nothing, so its box is unexpected; it answers No and records a failure
// naming the text. Once the scope ends, the outer handler answers the next box with its queued
// Yes.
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

// The real box (no handler) with its style: the icon, and the button that
// has the focus on opening and that Enter, pressed there, answers with.
TEST(Messages, RealBoxShowsItsIconAndEnterPressesItsDefault) {
    using forms::Answer;
    using forms::Buttons;
    using forms::Icon;
    // estilo left empty or Auto picks the icon from the buttons: Information for Ok, Question for
    // yes/no. A default answer the box has no button for is ignored, so Enter still answers Ok.
    struct Caso {
        const char* como;
        Buttons botones;
        forms::BoxStyle estilo;
        QMessageBox::Icon icono;
        Answer intro;  // what Enter answers
    };
    const Caso casos[] = {
        {"ok", Buttons::Ok, {}, QMessageBox::Information, Answer::Ok},
        {"ok, warning", Buttons::Ok, {Icon::Warning, std::nullopt}, QMessageBox::Warning, Answer::Ok},
        {"yes/no", Buttons::YesNo, {}, QMessageBox::Question, Answer::Yes},
        {"yes/no, No by default",
         Buttons::YesNo,
         {Icon::Auto, Answer::No},
         QMessageBox::Question,
         Answer::No},
        {"yes/no/cancel, No by default",
         Buttons::YesNoCancel,
         {Icon::Auto, Answer::No},
         QMessageBox::Question,
         Answer::No},
        {"ok, a default it lacks",
         Buttons::Ok,
         {Icon::Auto, Answer::No},
         QMessageBox::Information,
         Answer::Ok},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        QMessageBox::Icon icono = QMessageBox::NoIcon;
        bool focoEnDefecto = false;
        // A zero timer runs once the box's own modal loop processes events. It reads the icon,
        // presses Return on the focused widget, and rejects the box if it is still open so the
        // test cannot hang.
        QTimer::singleShot(0, [&] {
            auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!m) return;
            icono = m->icon();
            // With no focused child, the key goes to the box itself.
            QWidget* foco = m->focusWidget() ? m->focusWidget() : m;
            focoEnDefecto = foco == m->defaultButton();
            QTest::keyClick(foco, Qt::Key_Return);
            if (m->isVisible()) m->reject();
        });
        EXPECT_EQ(forms::mostrarMensaje("texto", c.botones, c.estilo), c.intro);
        EXPECT_EQ(icono, c.icono);
        // A default the box offers has the focus as the box opens.
        if (c.estilo.defaultAnswer && c.botones != Buttons::Ok) {
            EXPECT_TRUE(focoEnDefecto);
        }
    }
}
