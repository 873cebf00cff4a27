// Life cycle of the forms: load with defaults, hide keeps, unload resets,
// closes by the user and by the program.
#include "test_forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <optional>

#include "platform/acad/types.h"

TEST_F(FormsTest, TouchingAFormLoadsItWithItsDefaultsOnce) {
    registrar();
    EXPECT_EQ(forms::registry().loaded("FormaPrueba"), nullptr);
    prueba().Hide();  // touching it loads it, hidden
    ASSERT_NE(forms::registry().loaded("FormaPrueba"), nullptr);
    EXPECT_FALSE(prueba().Visible());
    EXPECT_EQ(prueba().caja->text(), "10000");
    prueba().Show();
    EXPECT_TRUE(prueba().Visible());
    EXPECT_EQ(log, QStringList{"load"});
    EXPECT_EQ(prueba().objectName(), "FormaPrueba");
    EXPECT_EQ(prueba().width(), 300);  // 4500 twips
    EXPECT_FALSE(prueba().isModal());
}

TEST_F(FormsTest, HideKeepsValuesAndUnloadBringsDefaultsBack) {
    registrar();
    prueba().Show();
    prueba().caja->setText("2500");
    prueba().marca->setChecked(true);
    prueba().Hide();
    prueba().Show();
    EXPECT_EQ(prueba().caja->text(), "2500");
    EXPECT_TRUE(prueba().marca->isChecked());

    prueba().Unload();
    EXPECT_EQ(forms::registry().loaded("FormaPrueba"), nullptr);
    prueba().Show();
    EXPECT_EQ(prueba().caja->text(), "10000");
    EXPECT_FALSE(prueba().marca->isChecked());
    EXPECT_EQ(log, (QStringList{"load", "close-program", "load"}));
}

TEST_F(FormsTest, UnloadFromItsOwnHandlerGoesOnAndShowsAFreshInstance) {
    registrar();
    QPointer<FormaPrueba> viejo = &prueba();
    viejo->Show();
    viejo->caja->setText("1");
    viejo->salir->click();  // Unload(); Show(); inside the handler
    // The old instance outlived its handler and is gone once the loop ran.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viejo.isNull());
    EXPECT_TRUE(prueba().Visible());
    EXPECT_EQ(prueba().caja->text(), "10000");
    EXPECT_EQ(log, (QStringList{"load", "close-program", "load", "salir-continua"}));
}

TEST_F(FormsTest, UserClosesAreToldApartFromProgramCloses) {
    struct Caso {
        const char* como;
        bool closeBox;
        bool permitir;
        bool descargada;
        QStringList log;
    };
    const Caso casos[] = {
        {"close event", true, true, true, {"load", "close-user"}},
        {"close event refused", true, false, false, {"load", "close-user"}},
        // Alt+F4 still reaches a form without a close box.
        {"close event, no close box", false, true, true, {"load", "close-user"}},
        {"close event refused, no close box", false, false, false, {"load", "close-user"}},
        // Esc is no close, with a close box or without (no cancel button).
        {"escape", true, true, false, {"load"}},
        {"escape, no close box", false, true, false, {"load"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        forms::registry().clear();
        log.clear();
        registrar(c.closeBox);
        prueba().permitirCierre = c.permitir;
        prueba().Show();
        if (QString(c.como).startsWith("escape"))
            QTest::keyClick(&prueba(), Qt::Key_Escape);
        else
            prueba().close();  // what the title bar's close box and Alt+F4 send
        EXPECT_EQ(forms::registry().loaded("FormaPrueba") == nullptr, c.descargada);
        if (!c.descargada) {
            EXPECT_TRUE(prueba().Visible());
        }
        EXPECT_EQ(log, c.log);
    }
}

// Esc, pressed where the user's focus is, keeps the form and what was typed
// unless the form has a cancel button: then it is that button's click.
TEST_F(FormsTest, EscClicksTheCancelButtonOrNothing) {
    for (const bool conCancelar : {false, true}) {
        SCOPED_TRACE(conCancelar ? "cancel button" : "no cancel button");
        forms::registry().clear();
        log.clear();
        registrar();
        prueba().Show();
        int clics = 0;
        QObject::connect(prueba().salir, &QPushButton::clicked, [&clics] { ++clics; });
        if (conCancelar) prueba().CancelButton(prueba().salir);
        prueba().caja->setFocus();
        QTest::keyClick(prueba().caja, Qt::Key_A);
        ASSERT_EQ(prueba().caja->text(), "10000a");
        QTest::keyClick(prueba().caja, Qt::Key_Escape);
        EXPECT_EQ(clics, conCancelar ? 1 : 0);
        EXPECT_TRUE(prueba().Visible());
        // SALIR unloads the form and shows it again with its defaults.
        EXPECT_EQ(prueba().caja->text(), conCancelar ? "10000" : "10000a");
        EXPECT_EQ(log, conCancelar ? (QStringList{"load", "close-program", "load", "salir-continua"})
                                   : QStringList{"load"});
    }
}

TEST_F(FormsTest, MinimisedCaptionAndUnknownNames) {
    registrar();
    prueba().Show();
    prueba().Caption("Nave 2");
    prueba().WindowState(forms::WindowState::Minimized);
    EXPECT_EQ(prueba().WindowState(), forms::WindowState::Minimized);
    EXPECT_EQ(prueba().windowTitle(), "Nave 2");
    EXPECT_EQ(forms::controlText(&prueba()), "Nave 2");
    EXPECT_THROW(forms::form("NoExiste"), std::out_of_range);
    EXPECT_TRUE(forms::registry().registrado("FormaPrueba"));
    EXPECT_FALSE(forms::registry().registrado("NoExiste"));
}

TEST_F(FormsTest, AnErrorEscapingAHandlerIsShownNotFatal) {
    forms::ScriptedMessages mensajes;
    mensajes.answer(forms::Answer::Ok);
    auto* boton = new QPushButton;
    bool despues = false;
    forms::onClick(boton, boton, [] { throw acad::Error("Entidad borrada"); });
    forms::onClick(boton, boton, [&] { despues = true; });
    boton->click();
    EXPECT_TRUE(despues);
    ASSERT_EQ(mensajes.shown().size(), 1);
    EXPECT_TRUE(mensajes.shown()[0].contains("Entidad borrada"));
    EXPECT_TRUE(mensajes.failures().isEmpty());
    delete boton;
}

// A dialog shown and minimised at once (as after a run) ends minimised even
// when the window system, which had not mapped it yet, ignored the minimise
// and reported it normal; a later request of the program wins.
TEST_F(FormsTest, AMinimiseAskedBeforeTheWindowIsMappedHoldsOnceItIsMapped) {
    registrar();
    struct Caso {
        const char* como;
        bool ignorado;  // the window system reports the window normal before mapping it
        std::optional<forms::WindowState> despues;  // asked by the program before the mapping
        forms::WindowState esperado;
    };
    const Caso casos[] = {
        {"minimise ignored before mapping", true, std::nullopt, forms::WindowState::Minimized},
        {"minimise honoured", false, std::nullopt, forms::WindowState::Minimized},
        {"restored by the program before mapping", true, forms::WindowState::Normal,
         forms::WindowState::Normal},
        {"maximised by the program before mapping", false, forms::WindowState::Maximized,
         forms::WindowState::Maximized},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        forms::registry().clear();
        registrar();
        FormaPrueba& f = prueba();
        f.Show();
        f.WindowState(forms::WindowState::Minimized);
        QWindow* w = f.windowHandle();
        ASSERT_NE(w, nullptr);
        ASSERT_FALSE(w->isExposed()) << "the window was mapped at once: nothing to test";
        if (c.ignorado) {
            // What the platform does when the window manager ignored the request.
            w->setWindowStates(Qt::WindowNoState);
            QWindowStateChangeEvent informe(Qt::WindowMinimized);
            QCoreApplication::sendEvent(w, &informe);
            ASSERT_EQ(f.WindowState(), forms::WindowState::Normal);
        }
        if (c.despues) f.WindowState(*c.despues);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
        EXPECT_EQ(f.WindowState(), c.esperado);
        EXPECT_TRUE(f.Visible());
    }
}

// A hidden form comes back normal when the program shows it, whatever state
// it was hidden in: minimised by the program after a run, then restored by
// the user or not; minimised by the user. A form shown while it is on the
// screen minimised stays so.
TEST_F(FormsTest, AHiddenFormComesBackNormal) {
    struct Caso {
        const char* como;
        bool programa;    // the program minimised it (as after a run)
        bool usuario;     // the user minimised it from the title bar
        bool restaurada;  // then the user restored it from the window manager
        bool oculta;      // hidden before the show
        forms::WindowState esperado;
    };
    const Caso casos[] = {
        {"minimised after a run, restored, hidden", true, false, true, true, forms::WindowState::Normal},
        {"minimised after a run, hidden", true, false, false, true, forms::WindowState::Normal},
        {"minimised by the user, hidden", false, true, false, true, forms::WindowState::Normal},
        {"hidden", false, false, false, true, forms::WindowState::Normal},
        {"minimised after a run, shown again on the screen", true, false, false, false,
         forms::WindowState::Minimized},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        forms::registry().clear();
        registrar();
        FormaPrueba& f = prueba();
        f.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        if (c.programa) f.WindowState(forms::WindowState::Minimized);
        if (c.usuario) f.windowHandle()->setWindowStates(Qt::WindowMinimized);
        QCoreApplication::processEvents();
        if (c.restaurada) {
            // What the window manager's report does to the form, past the form layer.
            f.setWindowState(f.windowState() & ~Qt::WindowMinimized);
            QCoreApplication::processEvents();
            ASSERT_EQ(f.WindowState(), forms::WindowState::Normal);
        }
        if (c.oculta) f.Hide();
        f.Show();
        QCoreApplication::processEvents();
        EXPECT_EQ(f.WindowState(), c.esperado);
        EXPECT_TRUE(f.Visible());
    }
}

// A form comes back where the user last saw one of its name: hidden and
// shown again, unloaded by the program or closed by the user and loaded
// again; kept within the screen, its window's frame whole on it where it
// fits. A form shown and hidden again before it reached the screen leaves
// the place seen before. Places are the form's own, inside the frame.
TEST_F(FormsTest, AFormComesBackWhereItWasLastSeenWithinTheScreen) {
    const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
    // The platform's frame about the form's 300 by 200.
    registrar();
    prueba().Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&prueba()));
    const QRect g = prueba().geometry(), f = prueba().frameGeometry();
    const QPoint arribaIzquierda = g.topLeft() - f.topLeft(),
                 abajoDerecha = f.bottomRight() - g.bottomRight();
    const QPoint mayor = libre.bottomRight() - abajoDerecha - QPoint(g.width() - 1, g.height() - 1);
    const QPoint menor = libre.topLeft() + arribaIzquierda;

    enum class Como { Oculta, Descargada, CerradaPorUsuario, NoVista };
    struct Caso {
        const char* como;
        QPoint movida;  // where the user moved it
        Como salida;    // how it went from the screen
        QPoint esperada;
    };
    const Caso casos[] = {
        {"hidden", {40, 30}, Como::Oculta, {40, 30}},
        {"unloaded by the program", {40, 30}, Como::Descargada, {40, 30}},
        {"closed by the user", {70, 20}, Como::CerradaPorUsuario, {70, 20}},
        {"shown and hidden before it was seen", {40, 30}, Como::NoVista, {40, 30}},
        {"partly beyond the right and bottom", mayor + QPoint(100, 50), Como::Oculta, mayor},
        {"partly beyond the left and top", menor - QPoint(100, 50), Como::Descargada, menor},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        forms::registry().clear();
        registrar();
        prueba().Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&prueba()));
        prueba().setGeometry(QRect(c.movida, prueba().size()));
        switch (c.salida) {
            case Como::Oculta:
                prueba().Hide();
                break;
            case Como::Descargada:
                prueba().Unload();
                break;
            case Como::CerradaPorUsuario:
                ASSERT_TRUE(prueba().UserClose());
                break;
            case Como::NoVista:
                prueba().Hide();
                prueba().Show();
                prueba().move(300, 300);
                prueba().Hide();  // before any event: never on the screen there
                break;
        }
        forms::registry().purge();
        prueba().Show();
        QCoreApplication::processEvents();
        EXPECT_EQ(prueba().geometry().topLeft(), c.esperada);
    }
}

// A form last seen where no screen is now (a monitor since unplugged, a
// place beyond every screen's edge) comes back with its whole frame on the
// screen, hidden and shown again or unloaded and loaded again.
TEST_F(FormsTest, AFormSeenOffEveryScreenComesBackOnTheScreen) {
    const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
    struct Caso {
        const char* como;
        QPoint movida;  // where the user last saw it
        bool descargada;
    };
    const Caso casos[] = {
        {"far left and above", {-5000, -4000}, false},
        {"far left, at a height on the screen", {-3000, libre.top() + 40}, true},
        {"far beyond the right and bottom", libre.bottomRight() + QPoint(3000, 2000), false},
        {"beyond the right, at a height on the screen", {libre.right() + 2000, libre.top() + 40}, true},
        {"below, across from the screen", {libre.left() + 40, libre.bottom() + 2000}, false},
        {"left of the screen and below it", {-2000, libre.bottom() + 1500}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        forms::registry().clear();
        registrar();
        prueba().Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&prueba()));
        const QSize tamano = prueba().size();
        prueba().setGeometry(QRect(c.movida, tamano));
        if (c.descargada)
            prueba().Unload();
        else
            prueba().Hide();
        forms::registry().purge();
        // Remembered there: its centre on no screen.
        const auto lugar = forms::registry().lugar("FormaPrueba");
        ASSERT_TRUE(lugar);
        ASSERT_EQ(lugar->esquina, c.movida);
        ASSERT_EQ(QGuiApplication::screenAt(QRect(lugar->esquina, tamano).center()), nullptr);

        prueba().Show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(libre.contains(prueba().frameGeometry()))
            << "frame " << prueba().frameGeometry().x() << "," << prueba().frameGeometry().y() << " "
            << prueba().frameGeometry().width() << "x" << prueba().frameGeometry().height();
        EXPECT_TRUE(libre.contains(prueba().geometry()));
    }
}
