// The drawing window offscreen: picks, opening and saving from the menu,
// and the question about unsaved changes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <chrono>
#include <thread>

#include "platform/acad/file_save.h"
#include "platform/forms/forms.h"
#include "platform/forms/idioma.h"
#include "platform/forms/messages.h"
#include "platform/forms/program.h"
#include "platform/forms/wait.h"
#include "platform/view/palette.h"
#include "platform/view/view.h"

namespace {
// The bytes of a file, written and read as the tests lay them down.
void escribir(const QString& ruta, const QByteArray& texto) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
}
QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Ventana : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        app = std::make_shared<acad::Application>();
        app->ActiveDocument(std::make_shared<acad::Document>());
        w = std::make_unique<view::DrawingWindow>(app);
        w->resize(800, 600);
        w->show();
        // Two lines 10 units apart, zoomed so a unit is several pixels.
        doc().ModelSpace().AddLine({0, 0, 0}, {100, 0, 0});
        doc().ModelSpace().AddLine({0, 10, 0}, {100, 10, 0});
        w->view()->zoomAll();
    }
    acad::Document& doc() { return *app->ActiveDocument(); }
    QPoint device(double x, double y) { return w->view()->transform().toDevice(QPointF(x, y)).toPoint(); }
    // Plays the user's mouse and keys once the pick waits for them.
    void luego(std::function<void()> f) { QTimer::singleShot(20, f); }

    QTemporaryDir dir;
    std::shared_ptr<acad::Application> app;
    std::unique_ptr<view::DrawingWindow> w;
};

}  // namespace

TEST_F(Ventana, EntityPickTakesTheNearestEntityUnderTheClick) {
    const double unit = w->view()->transform().scale;
    ASSERT_GT(unit, 3.0);
    struct Caso {
        double y;       // where the user clicks (drawing units)
        double lineaY;  // the line expected
    };
    for (const Caso& c : {Caso{1, 0}, Caso{4, 0}, Caso{6, 10}, Caso{9.5, 10}}) {
        SCOPED_TRACE(c.y);
        // Within a few pixels of a line only: zoom so 10 units are ~40 pixels.
        view::ViewTransform t = w->view()->transform();
        t.scale = 4;
        w->view()->setTransform(t);
        QString prompt;
        luego([&] {
            prompt = w->statusBar()->currentMessage();
            QTest::mouseMove(w->view(), device(50, c.y));
            QTest::mouseClick(w->view(), Qt::LeftButton, {}, device(50, c.y));
        });
        acad::EntityPtr e;
        acad::Point p;
        const double distancia = std::min(std::fabs(c.y - 0), std::fabs(c.y - 10)) * 4;  // pixels
        if (distancia > view::DrawingView::kPickPixels) {
            // Too far from both: the pick goes on waiting; Esc ends it.
            QTimer::singleShot(60, [&] { QTest::keyClick(w->view(), Qt::Key_Escape); });
            EXPECT_THROW(doc().Utility().GetEntity(e, p, "Designe objeto"), acad::Error);
            continue;
        }
        doc().Utility().GetEntity(e, p, "Designe objeto");
        EXPECT_EQ(prompt, "Designe objeto");
        auto linea = std::dynamic_pointer_cast<acad::Line>(e);
        ASSERT_TRUE(linea);
        EXPECT_DOUBLE_EQ(linea->StartPoint().y, c.lineaY);
        EXPECT_NEAR(p.x, 50, 0.5);
        EXPECT_TRUE(w->statusBar()->currentMessage().isEmpty() || !w->view()->picking());
    }
}

TEST_F(Ventana, PointPickAndCancelledPicks) {
    luego([&] { QTest::mouseClick(w->view(), Qt::LeftButton, {}, device(25, 5)); });
    const acad::Point p = doc().Utility().GetPoint("Punto de insercion");
    EXPECT_NEAR(p.x, 25, 1);
    EXPECT_NEAR(p.y, 5, 1);

    // Esc cancels; the host raises its error; a click before Esc (on nothing)
    // does not end an entity pick.
    luego([&] { QTest::keyClick(w->view(), Qt::Key_Escape); });
    EXPECT_THROW(doc().Utility().GetPoint("Punto"), acad::Error);
    acad::EntityPtr e;
    acad::Point q;
    luego([&] {
        QTest::mouseClick(w->view(), Qt::LeftButton, {}, device(50, 500));
        EXPECT_TRUE(w->view()->picking());
        EXPECT_FALSE(w->openAction()->isEnabled());  // no other drawing during a pick
        QTest::keyClick(w.get(), Qt::Key_Escape);
    });
    EXPECT_THROW(doc().Utility().GetEntity(e, q, "Designe objeto"), acad::Error);
    EXPECT_FALSE(w->view()->picking());
    EXPECT_TRUE(w->openAction()->isEnabled());
}

TEST_F(Ventana, HoverHighlightsTheEntityAPickWouldTake) {
    acad::EntityPtr visto;
    luego([&] {
        QTest::mouseMove(w->view(), device(50, 10));
        visto = w->view()->highlighted();
        QTest::keyClick(w->view(), Qt::Key_Escape);
    });
    acad::EntityPtr e;
    acad::Point q;
    EXPECT_THROW(doc().Utility().GetEntity(e, q, "Designe objeto"), acad::Error);
    ASSERT_TRUE(visto);
    EXPECT_DOUBLE_EQ(std::dynamic_pointer_cast<acad::Line>(visto)->StartPoint().y, 10);
    EXPECT_FALSE(w->view()->highlighted());
}

TEST_F(Ventana, OpenAndSaveRoundTripThroughTheMenu) {
    const QString ruta = dir.filePath("planta.dxf");
    QString pedido;
    w->askFileName = [&](view::DrawingWindow::FileQuestion q) {
        pedido = q == view::DrawingWindow::FileQuestion::Open ? "open" : "save";
        return ruta;
    };
    forms::ScriptedMessages mensajes;
    w->saveAction()->trigger();  // a new drawing has no file yet: asks for one
    EXPECT_EQ(pedido, "save");
    EXPECT_TRUE(QFile::exists(ruta));
    EXPECT_TRUE(doc().Saved());
    EXPECT_TRUE(w->windowTitle().startsWith("planta.dxf"));

    doc().ModelSpace().AddCircle({50, 50, 0}, 5);
    mensajes.answer(forms::Answer::No, QString::fromUtf8("¿Desea guardar los cambios del dibujo?"));
    w->openAction()->trigger();
    EXPECT_EQ(pedido, "open");
    EXPECT_EQ(doc().ModelSpace().Count(), 2);
    EXPECT_TRUE(doc().Saved());

    // A file that is not a drawing: a Spanish message, and nothing changes.
    const QString roto = dir.filePath("roto.dxf");
    QFile f(roto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnada\n");
    f.close();
    doc().ModelSpace().AddCircle({50, 50, 0}, 5);
    mensajes.answer(forms::Answer::Ok);
    EXPECT_FALSE(w->openFile(roto));
    ASSERT_EQ(mensajes.shown().size(), 2);
    EXPECT_TRUE(mensajes.shown()[1].startsWith("No se ha podido abrir el dibujo \"roto.dxf\""));
    EXPECT_EQ(mensajes.shown()[1].count("roto.dxf"), 1) << mensajes.shown()[1].toStdString();
    EXPECT_EQ(doc().ModelSpace().Count(), 3);

    // A save that cannot be written: a message; the drawing stays unsaved.
    mensajes.answer(forms::Answer::Ok);
    EXPECT_FALSE(w->saveTo(dir.filePath("no/existe/planta.dxf")));
    ASSERT_EQ(mensajes.shown().size(), 3);
    // The file named once, by its name, and the reason.
    EXPECT_EQ(mensajes.shown()[2].toStdString(),
              "No se ha podido guardar el dibujo \"planta.dxf\":\nla carpeta no existe");
    EXPECT_FALSE(doc().Saved());
    EXPECT_TRUE(mensajes.failures().isEmpty()) << mensajes.failures().join("; ").toStdString();

    // Every saved drawing passes the strict audit.
    w->save();
    EXPECT_EQ(QProcess::execute("/usr/bin/python3", {BREXO_AUDIT_SCRIPT, ruta}), 0);
}

// A drawing holding what the host cannot keep: opening tells what and how
// many, once; "Guardar" over it asks first (No leaves the file as it was);
// once saved, or saved under another name, it asks no more.
TEST_F(Ventana, WhatSavingWouldDropIsToldOnOpeningAndAskedOnSaving) {
    const QString ruta = dir.filePath("ajeno.dxf");
    const QByteArray original =
        "0\nSECTION\n2\nENTITIES\n"
        "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n5\n21\n5\n"
        "0\nIMAGE\n8\n0\n100\nAcDbEntity\n100\nAcDbRasterImage\n10\n0\n20\n0\n340\n2A\n"
        "0\nIMAGE\n8\n0\n100\nAcDbEntity\n100\nAcDbRasterImage\n10\n9\n20\n0\n340\n2A\n"
        "0\nENDSEC\n0\nEOF\n";
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(original);
    f.close();
    auto contenido = [&](const QString& p) {
        QFile g(p);
        return g.open(QIODevice::ReadOnly) ? g.readAll() : QByteArray();
    };
    const QString aviso = QString::fromUtf8(
        "El dibujo contiene elementos que este programa no puede conservar:\n- imágenes (IMAGE): 2\n"
        "Si lo guarda, se perderán.");
    const QString pregunta = QString::fromUtf8(
        "Al guardar \"ajeno.dxf\" se perderán los elementos del dibujo que este programa no puede "
        "conservar.\n¿Desea guardarlo de todos modos?");
    forms::ScriptedMessages mensajes;
    mensajes.answer(forms::Answer::Ok, aviso);
    ASSERT_TRUE(w->openFile(ruta));
    EXPECT_EQ(doc().ModelSpace().Count(), 1);

    mensajes.answer(forms::Answer::No, pregunta);
    EXPECT_FALSE(w->save());
    EXPECT_EQ(contenido(ruta), original);

    mensajes.answer(forms::Answer::Yes, pregunta);
    EXPECT_TRUE(w->save());
    EXPECT_NE(contenido(ruta), original);
    EXPECT_TRUE(w->save());  // the file holds what the drawing holds: no question

    // "Guardar como" to another name asks nothing; nor "Guardar" after it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(original);
    f.close();
    mensajes.answer(forms::Answer::Ok, aviso);
    ASSERT_TRUE(w->openFile(ruta));
    const QString otra = dir.filePath("copia.dxf");
    w->askFileName = [&](view::DrawingWindow::FileQuestion) { return otra; };
    EXPECT_TRUE(w->saveAs());
    EXPECT_TRUE(w->save());
    EXPECT_EQ(contenido(ruta), original);
    EXPECT_EQ(mensajes.pending(), 0);
    EXPECT_TRUE(mensajes.failures().isEmpty()) << mensajes.failures().join("; ").toStdString();
    EXPECT_EQ(QProcess::execute("/usr/bin/python3", {BREXO_AUDIT_SCRIPT, otra}), 0);
}

TEST_F(Ventana, UnsavedChangesQuestion) {
    struct Caso {
        const char* como;
        bool cambios;
        std::optional<forms::Answer> respuesta;
        bool sigue;     // the program may go on closing
        bool guardado;  // the drawing was written
    };
    const Caso casos[] = {
        {"no changes: no question", false, std::nullopt, true, false},
        {"Yes saves, then goes on", true, forms::Answer::Yes, true, true},
        {"No goes on without saving", true, forms::Answer::No, true, false},
        {"Cancel stays", true, forms::Answer::Cancel, false, false},
    };
    const QString texto = QString::fromUtf8("¿Desea guardar los cambios del dibujo?");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        app->ActiveDocument(std::make_shared<acad::Document>());
        w = std::make_unique<view::DrawingWindow>(app);
        if (c.cambios) doc().ModelSpace().AddLine({0, 0, 0}, {1, 1, 0});
        const QString ruta = dir.filePath(QString("q%1.dxf").arg(c.como[0]));
        w->askFileName = [&](view::DrawingWindow::FileQuestion) { return ruta; };
        forms::ScriptedMessages mensajes;
        if (c.respuesta) mensajes.answer(*c.respuesta, texto);
        EXPECT_EQ(w->confirmDiscard(), c.sigue);
        EXPECT_EQ(QFile::exists(ruta), c.guardado);
        EXPECT_EQ(mensajes.pending(), 0);
        EXPECT_TRUE(mensajes.failures().isEmpty()) << mensajes.failures().join("; ").toStdString();
    }
    // Closing the window asks too; Cancel keeps it open.
    doc().ModelSpace().AddLine({0, 0, 0}, {2, 2, 0});
    w->show();
    forms::ScriptedMessages mensajes;
    mensajes.answer(forms::Answer::Cancel, texto);
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(Ventana, HostRequestsReachTheWindow) {
    view::ViewTransform t = w->view()->transform();
    t.scale *= 10;
    t.center += QPointF(500, 500);
    w->view()->setTransform(t);
    app->ZoomAll();
    EXPECT_NEAR(w->view()->transform().center.x(), 50, 1e-6);
    EXPECT_NEAR(w->view()->transform().center.y(), 5, 1e-6);
    w->hide();
    app->Visible(true);
    EXPECT_TRUE(w->isVisible());
    // Wheel zoom keeps the drawing point under the cursor still.
    const QPointF cursor(200, 150);
    const QPointF antes = w->view()->transform().toDrawing(cursor);
    const double escala = w->view()->transform().scale;
    QWheelEvent rueda(cursor, w->view()->mapToGlobal(cursor), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w->view(), &rueda);
    const QPointF despues = w->view()->transform().toDrawing(cursor);
    EXPECT_NEAR(w->view()->transform().scale, escala * 1.2, 1e-9);
    EXPECT_NEAR(antes.x(), despues.x(), 1e-9);
    EXPECT_NEAR(antes.y(), despues.y(), 1e-9);
    // Middle-button drag pans: the drawing follows the mouse.
    const QPointF ancla = w->view()->transform().toDevice(QPointF(50, 5)).toPoint();
    QTest::mousePress(w->view(), Qt::MiddleButton, {}, ancla.toPoint());
    QMouseEvent move(QEvent::MouseMove, ancla + QPointF(30, 20),
                     w->view()->mapToGlobal(ancla + QPointF(30, 20)), Qt::NoButton, Qt::MiddleButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(w->view(), &move);
    QTest::mouseRelease(w->view(), Qt::MiddleButton, {}, (ancla + QPointF(30, 20)).toPoint());
    const QPointF ahora = w->view()->transform().toDevice(QPointF(50, 5));
    const QPointF exacto = ancla + QPointF(30, 20);
    EXPECT_NEAR(ahora.x(), exacto.x(), 0.51);
    EXPECT_NEAR(ahora.y(), exacto.y(), 0.51);
}

// A drag made of many moves: each move pans by what the mouse moved since the
// last one, so the point grabbed stays under the cursor all the way.
TEST_F(Ventana, AMiddleButtonDragKeepsTheGrabbedPointUnderTheCursor) {
    view::DrawingView* v = w->view();
    const QPoint inicio = device(50, 5);
    const QPointF agarrado = v->transform().toDrawing(QPointF(inicio));
    QTest::mousePress(v, Qt::MiddleButton, {}, inicio);
    const QPoint recorrido[] = {{10, 0},   {25, 5},    {40, 20}, {40, 60},
                                {-30, 60}, {-80, -15}, {-5, -5}, {0, 0}};
    for (const QPoint& d : recorrido) {
        const QPointF cursor = QPointF(inicio + d);
        SCOPED_TRACE(QStringLiteral("cursor %1,%2").arg(cursor.x()).arg(cursor.y()).toStdString());
        QMouseEvent move(QEvent::MouseMove, cursor, v->mapToGlobal(cursor), Qt::NoButton, Qt::MiddleButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(v, &move);
        const QPointF bajo = v->transform().toDrawing(cursor);
        EXPECT_NEAR(bajo.x(), agarrado.x(), 1e-9);
        EXPECT_NEAR(bajo.y(), agarrado.y(), 1e-9);
    }
    QTest::mouseRelease(v, Qt::MiddleButton, {}, inicio);
    // Released: moving the mouse no longer pans.
    const view::ViewTransform quieto = v->transform();
    const QPointF lejos = QPointF(inicio + QPoint(50, 50));
    QMouseEvent suelto(QEvent::MouseMove, lejos, v->mapToGlobal(lejos), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(v, &suelto);
    EXPECT_EQ(v->transform().center, quieto.center);
}

TEST_F(Ventana, TheWindowRedrawsWhenTheDrawingChanges) {
    auto inked = [&](QRectF area) {
        const QImage img = w->view()->grab().toImage();
        const QRectF dev = QRectF(w->view()->transform().toDevice(area.topLeft()),
                                  w->view()->transform().toDevice(area.bottomRight()))
                               .normalized();
        int n = 0;
        for (int y = std::max(0, int(dev.top())); y <= std::min(img.height() - 1, int(dev.bottom())); ++y)
            for (int x = std::max(0, int(dev.left())); x <= std::min(img.width() - 1, int(dev.right())); ++x)
                n += QColor(img.pixel(x, y)) != view::backgroundColor();
        return n;
    };
    const QRectF abajo(-1, -1, 102, 2);   // around the line y = 0
    const QRectF libre(-1, 20, 102, 10);  // empty band above the two lines
    EXPECT_GT(inked(abajo), 50);
    EXPECT_EQ(inked(libre), 0);
    // Moving the line into the empty band: the next frame shows it there.
    auto linea = std::dynamic_pointer_cast<acad::Line>(doc().ModelSpace().Item(0));
    linea->Move({0, 0, 0}, {0, 25, 0});
    EXPECT_EQ(inked(abajo), 0);
    EXPECT_GT(inked(libre), 50);
}

namespace {

// A dialog that may refuse the window system's close, as the generators'
// dialogs and the start menu do.
class Dialogo : public forms::Form {
public:
    Dialogo(const QString& nombre, bool rehusa, bool cajaCierre) : forms::Form(nombre), rehusa_(rehusa) {
        SizeTwips(3000, 2000);
        CloseBox(cajaCierre);
    }

protected:
    bool onQueryUnload(forms::CloseReason) override { return !rehusa_; }

private:
    bool rehusa_;
};

}  // namespace

// The program's end runs every event loop out, whichever windows are shown,
// in whatever order, and whatever their closes answer.
TEST(Salida, TheProgramEndsWhateverTheWindowsShownAndTheirCloses) {
    enum class Como { Salir, CierreVentana };
    struct Caso {
        const char* como;
        bool dialogoAntes;  // the dialog is shown before the drawing window
        bool rehusa;        // its query-unload refuses a close by the user
        bool cajaCierre;
        bool minimizado;
        Como salida;
    };
    const Caso casos[] = {
        {"refusing dialog shown after the window", false, true, true, false, Como::Salir},
        {"refusing dialog shown before the window", true, true, true, false, Como::Salir},
        {"dialog without close box", false, false, false, false, Como::Salir},
        {"minimised refusing dialog", false, true, true, true, Como::Salir},
        {"window closed by the user, refusing dialog up", true, true, true, false, Como::CierreVentana},
        {"window closed by the user, minimised dialog", false, true, false, true, Como::CierreVentana},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        auto app = std::make_shared<acad::Application>();
        app->ActiveDocument(std::make_shared<acad::Document>());
        std::unique_ptr<Dialogo> antes, despues;
        if (c.dialogoAntes) antes = std::make_unique<Dialogo>("Antes", c.rehusa, c.cajaCierre);
        if (antes) antes->Show();
        view::DrawingWindow w(app);
        w.show();
        if (!c.dialogoAntes) despues = std::make_unique<Dialogo>("Despues", c.rehusa, c.cajaCierre);
        if (despues) despues->Show();
        if (c.minimizado) (antes ? *antes : *despues).WindowState(forms::WindowState::Minimized);
        const forms::ExitHandler previo = forms::setExitHandler([&w] { return w.requestExit(); });
        // The window's close asks first while a dialog is open: "Sí" ends as "SALIR" does.
        forms::ScriptedMessages mensajes;
        if (c.salida == Como::CierreVentana) mensajes.answer(forms::Answer::Yes);

        bool aceptada = false;
        QObject::connect(&w, &view::DrawingWindow::exitAccepted, [&] { aceptada = true; });
        QTimer::singleShot(0, [&] {
            if (c.salida == Como::Salir)
                forms::terminarPrograma();
            else
                w.close();
        });
        // A program that does not end is ended by the watchdog with another code.
        QTimer vigilante;
        vigilante.setSingleShot(true);
        QObject::connect(&vigilante, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        vigilante.start(3000);
        EXPECT_EQ(QApplication::exec(), 0);
        EXPECT_TRUE(aceptada);
        EXPECT_EQ(mensajes.pending(), 0);
        EXPECT_TRUE(mensajes.failures().isEmpty()) << mensajes.failures().join("; ").toStdString();
        forms::setExitHandler(previo);
    }
}

// Closing the drawing window while a generator's dialog is open (shown,
// minimised, hidden while its chain waits) or a pick waits asks first, "No"
// the default; "No" keeps the window, the dialog and the pick. With only
// the start menu, or a dialog merely hidden, the window closes as before.
TEST(Salida, ClosingTheWindowWithADialogOpenAsksFirst) {
    enum class Abierto { Ninguno, Inicio, Visible, Minimizado, Oculto, EnEspera, Designando };
    struct Caso {
        const char* como;
        Abierto abierto;
        std::optional<forms::Answer> respuesta;  // none: no question
        bool termina;
    };
    const Caso casos[] = {
        {"nothing open", Abierto::Ninguno, std::nullopt, true},
        {"the start menu alone", Abierto::Inicio, std::nullopt, true},
        {"a dialog hidden by its VOLVER", Abierto::Oculto, std::nullopt, true},
        {"a dialog shown, No", Abierto::Visible, forms::Answer::No, false},
        {"a dialog shown, Yes", Abierto::Visible, forms::Answer::Yes, true},
        {"a dialog minimised, No", Abierto::Minimizado, forms::Answer::No, false},
        {"a chain waiting, its dialog hidden, No", Abierto::EnEspera, forms::Answer::No, false},
        {"a pick waiting, No", Abierto::Designando, forms::Answer::No, false},
        {"a pick waiting, Yes", Abierto::Designando, forms::Answer::Yes, true},
    };
    const QString pregunta = QString::fromUtf8(
        "Hay un diálogo de dibujo abierto: si cierra la ventana del dibujo, el programa terminará y se "
        "perderán los valores introducidos.\n¿Desea salir del programa?");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        auto app = std::make_shared<acad::Application>();
        app->ActiveDocument(std::make_shared<acad::Document>());
        app->ActiveDocument()->ModelSpace().AddLine({0, 0, 0}, {10, 0, 0});
        view::DrawingWindow w(app);
        w.show();
        bool termino = false;
        w.endProgram = [&] { return termino = true; };
        forms::ScriptedMessages mensajes;
        if (c.respuesta) mensajes.answer(*c.respuesta, pregunta);

        Dialogo d(c.abierto == Abierto::Inicio ? "INICIO" : "Przentarikoa", false, true);
        if (c.abierto != Abierto::Ninguno) d.Show();
        if (c.abierto == Abierto::Minimizado) d.WindowState(forms::WindowState::Minimized);
        if (c.abierto == Abierto::Oculto || c.abierto == Abierto::EnEspera) d.Hide();

        bool cerrada = false;
        std::optional<bool> designando, esperando;
        auto cerrar = [&] {
            cerrada = w.close();
            designando = w.view()->picking();
        };
        if (c.abierto == Abierto::EnEspera) {
            QTimer::singleShot(0, [&] {
                cerrar();
                esperando = forms::activeWaits() > 0;
                forms::cancelWaits();
            });
            forms::waitUntilVisible("Przentarikoa");
        } else if (c.abierto == Abierto::Designando) {
            QTimer::singleShot(0, [&] {
                cerrar();
                w.view()->cancelPick();
            });
            w.view()->pickPoint("Punto");
        } else {
            cerrar();
        }
        EXPECT_EQ(cerrada, c.termina);
        EXPECT_EQ(termino, c.termina);
        EXPECT_EQ(w.isVisible(), !c.termina);
        if (c.abierto == Abierto::Designando) {
            EXPECT_EQ(designando, std::optional<bool>(true));
        } else if (c.abierto == Abierto::EnEspera) {
            EXPECT_EQ(esperando, std::optional<bool>(true));
        } else if (!c.termina) {
            EXPECT_TRUE(d.isVisible());
        }
        EXPECT_EQ(mensajes.pending(), 0);
        EXPECT_TRUE(mensajes.failures().isEmpty()) << mensajes.failures().join("; ").toStdString();
    }
}

// The file dialogs start in the open drawing's folder, or in the user's home
// folder for a drawing never saved (never where the program runs), and speak
// Spanish.
TEST_F(Ventana, FileDialogsStartBesideTheDrawingAndSpeakSpanish) {
    ASSERT_TRUE(forms::instalarTraduccionesQt());
    using Q = view::DrawingWindow::FileQuestion;
    const QString guardado = dir.filePath("planta.dxf");
    QTemporaryDir borrada;
    const QString perdido = borrada.filePath("sub/ya_no.dxf");
    struct Caso {
        const char* como;
        QString dibujo;  // the drawing's file; empty: never saved
        QString abrir, guardar;
    };
    const Caso casos[] = {
        {"never saved", "", QDir::homePath(), QDir::homePath()},
        {"saved drawing", guardado, dir.path(), guardado},
        {"its folder is gone", perdido, QDir::homePath(), QDir::homePath()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        if (!c.dibujo.isEmpty()) {
            QDir().mkpath(QFileInfo(c.dibujo).absolutePath());
            ASSERT_TRUE(w->saveTo(c.dibujo));
            if (c.dibujo == perdido) QDir(QFileInfo(perdido).absolutePath()).removeRecursively();
        }
        EXPECT_EQ(w->fileDialogStart(Q::Open), c.abrir);
        EXPECT_EQ(w->fileDialogStart(Q::Save), c.guardar);
    }

    // The real dialogs, beside a saved drawing: read them while they wait,
    // then cancel.
    ASSERT_TRUE(w->saveTo(guardado));
    struct Visto {
        QString carpeta, boton, etiquetas;
    };
    auto mirar = [&](Q q) {
        Visto v;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            v.carpeta = d->directory().absolutePath();
            if (auto* caja = d->findChild<QDialogButtonBox*>())
                if (QPushButton* b = caja->button(QDialogButtonBox::Open)) v.boton = b->text();
            if (v.boton.isEmpty())
                if (auto* caja = d->findChild<QDialogButtonBox*>())
                    if (QPushButton* b = caja->button(QDialogButtonBox::Save)) v.boton = b->text();
            for (const char* n : {"lookInLabel", "fileNameLabel"})
                if (auto* l = d->findChild<QLabel*>(n)) v.etiquetas += l->text() + "|";
            d->reject();
        });
        EXPECT_TRUE(w->askFileName(q).isEmpty());
        v.boton.remove('&');
        v.etiquetas.remove('&');
        return v;
    };
    const QString carpeta = QFileInfo(dir.path()).absoluteFilePath();
    for (Q q : {Q::Open, Q::Save}) {
        const Visto v = mirar(q);
        EXPECT_EQ(v.carpeta, carpeta);
        EXPECT_EQ(v.boton, q == Q::Open ? "Abrir" : "Guardar");
        // One word for files: the program's own, "archivo".
        EXPECT_EQ(v.etiquetas, "Ver en:|Nombre de archivo:|");
    }
}

// "Guardar como…" never replaces a drawing without asking: a name typed
// without ".dxf" is asked about as the name the drawing is written under,
// by the real dialog; and "Guardar" of a drawing opened under a name without
// ".dxf" asks before replacing the ".dxf" file beside it.
TEST_F(Ventana, SavingNeverReplacesAnotherDrawingWithoutAsking) {
    ASSERT_TRUE(forms::instalarTraduccionesQt());
    const QString plano = dir.filePath("plano.dxf");
    escribir(plano, "el dibujo de otro");
    for (auto respuesta : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(respuesta == QMessageBox::No ? "No" : "Yes");
        QString pregunta;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            auto* nombre = d->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_TRUE(nombre);
            nombre->setText(dir.filePath("plano"));
            QTimer::singleShot(0, [&] {
                auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!m) return;
                pregunta = m->text();
                m->button(respuesta)->click();
            });
            auto* caja = d->findChild<QDialogButtonBox*>();
            ASSERT_TRUE(caja && caja->button(QDialogButtonBox::Save));
            caja->button(QDialogButtonBox::Save)->click();
            if (d->isVisible()) d->reject();
        });
        const bool guardado = w->saveAs();
        EXPECT_TRUE(pregunta.contains("plano.dxf")) << pregunta.toStdString();
        EXPECT_TRUE(pregunta.startsWith("El archivo ")) << pregunta.toStdString();
        EXPECT_EQ(guardado, respuesta == QMessageBox::Yes);
        EXPECT_EQ(leer(plano) == "el dibujo de otro", respuesta == QMessageBox::No);
    }

    // Opened as "plano" (no suffix): "Guardar" writes "plano.dxf" and asks first.
    const QString sinSufijo = dir.filePath("plano");
    doc().SaveAs(sinSufijo.toStdString());
    ASSERT_TRUE(w->openFile(sinSufijo));
    escribir(plano, "el dibujo de otro");
    const QString texto = QString::fromUtf8("El archivo \"plano.dxf\" ya existe.\n¿Desea reemplazarlo?");
    forms::ScriptedMessages mensajes;
    mensajes.answer(forms::Answer::No, texto);
    EXPECT_FALSE(w->save());
    EXPECT_EQ(leer(plano), "el dibujo de otro");
    mensajes.answer(forms::Answer::Yes, texto);
    EXPECT_TRUE(w->save());
    EXPECT_NE(leer(plano), "el dibujo de otro");
    EXPECT_TRUE(w->save());  // now the drawing's own file: no question
    EXPECT_EQ(mensajes.pending(), 0);
    EXPECT_TRUE(mensajes.failures().isEmpty()) << mensajes.failures().join("; ").toStdString();
}

namespace {

// The real message box the window shows next (no scripted handler): what it
// showed, and the user's Enter pressed where the box's focus is.
struct CajaVista {
    bool vista = false;
    QString texto;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    QMessageBox::StandardButton porDefecto = QMessageBox::NoButton;  // Enter's button
    QMessageBox::StandardButton foco = QMessageBox::NoButton;        // focused on opening
};

void mirarYPulsarIntro(CajaVista& v) {
    QTimer::singleShot(0, [&v] {
        auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!m) return;
        v.vista = true;
        v.texto = m->text();
        v.icono = m->icon();
        if (QPushButton* d = m->defaultButton()) v.porDefecto = m->standardButton(d);
        QWidget* foco = m->focusWidget() ? m->focusWidget() : m;
        if (auto* b = qobject_cast<QAbstractButton*>(foco)) v.foco = m->standardButton(b);
        QTest::keyClick(foco, Qt::Key_Return);
        if (m->isVisible()) {
            ADD_FAILURE() << "Enter did not answer the box";
            m->reject();
        }
    });
}

}  // namespace

// A complete drawing that a save which did not finish left beside the file
// is told once the file is opened, newer or older than it and when it was
// saved, and the user settles it there: opens it in place of the file's
// (under the file's name, to be saved), removes it, or keeps both, which
// Enter and Esc do.
TEST_F(Ventana, ADrawingAStoppedSaveLeftIsToldOnOpeningAndSettledThere) {
    const QString ruta = dir.filePath("plano.dxf"), copia = dir.filePath(".brexoabcdefgh.plano.dxf");
    const auto escribir = [&](qint64 haceSegundos) {
        for (const auto& [file, text] :
             {std::pair{
                  ruta,
                  "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n5\n21\n5\n0\nENDSEC\n0\nEOF\n"},
              std::pair{copia, "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n"}}) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(text);
            ASSERT_TRUE(f.flush());  // else the close writes after the time is set
            ASSERT_TRUE(
                f.setFileTime(QDateTime::currentDateTime().addSecs(file == ruta ? -haceSegundos : -60),
                              QFileDevice::FileModificationTime));
        }
    };
    const auto pregunta = [&](const char* cual) {
        return QString::fromUtf8(
                   "Un guardado que no terminó dejó junto a este dibujo otro completo %1 que este, "
                   "guardado el %2: \"%3\"\n¿Desea abrir ese dibujo en lugar de este (sin guardarlo "
                   "aún), eliminarlo, o conservar ambos?")
            .arg(QString::fromUtf8(cual),
                 QFileInfo(copia).lastModified().toString("dd/MM/yyyy 'a las' HH:mm:ss"), copia);
    };
    struct Caso {
        const char* como;
        qint64 plano;  // seconds since the file was written (the copy: 60)
        forms::Answer respuesta;
        int entidades;  // the drawing open after
        bool guardado;
        bool copiaQueda;
    } casos[] = {
        {"más reciente, conservar ambos", 120, forms::Answer::Cancel, 1, true, true},
        {"más antiguo, abrirlo", 10, forms::Answer::Yes, 0, false, true},
        {"más antiguo, eliminarlo", 10, forms::Answer::No, 1, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        escribir(c.plano);
        forms::ScriptedMessages mensajes;
        mensajes.answer(c.respuesta, pregunta(c.plano > 60 ? "más reciente" : "más antiguo"));
        ASSERT_TRUE(w->openFile(ruta));
        EXPECT_EQ(doc().ModelSpace().Count(), c.entidades);
        EXPECT_EQ(doc().FullName(), ruta.toStdString());
        EXPECT_EQ(doc().Saved(), c.guardado);
        EXPECT_EQ(QFile::exists(copia), c.copiaQueda);
        EXPECT_EQ(mensajes.pending(), 0);
        EXPECT_TRUE(mensajes.failures().isEmpty()) << mensajes.failures().join("; ").toStdString();
        // Saved, the drawing opened in place of the file's is the file's.
        if (c.respuesta == forms::Answer::Yes) {
            EXPECT_TRUE(w->save());
            EXPECT_FALSE(QFile::exists(copia));
        }
    }

    // The real box: its buttons say what each does, and Enter keeps both.
    escribir(10);
    QStringList botones;
    bool vista = false;
    QTimer::singleShot(0, [&] {
        auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!m) return;
        vista = true;
        for (QAbstractButton* b : m->buttons()) botones << b->text();
        QTest::keyClick(m->focusWidget() ? m->focusWidget() : m, Qt::Key_Return);
        if (m->isVisible()) m->reject();
    });
    ASSERT_TRUE(w->openFile(ruta));
    ASSERT_TRUE(vista);
    botones.sort();
    EXPECT_EQ(botones, (QStringList{"Abrir ese dibujo", "Conservar ambos", "Eliminarlo"}));
    EXPECT_TRUE(QFile::exists(copia));
    EXPECT_EQ(doc().ModelSpace().Count(), 1);
    EXPECT_TRUE(doc().Saved());
}

// A drawing refused because a save stopped halfway through it: the refusal
// offers the complete drawing, which the file dialog hides; Yes opens it in
// the file's place, not saved, No leaves the drawing that was open.
TEST_F(Ventana, ARefusedDrawingOffersItsCompleteCopy) {
    const QString ruta = dir.filePath("plano.dxf"), copia = dir.filePath(".brexoabcdefgh.plano.dxf");
    {
        QFile f(copia);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n");
    }
    const std::string marca = "!brexo: guardado sin terminar; el dibujo completo está en:\n" +
                              std::to_string(copia.toUtf8().size()) + "\n" + copia.toStdString() + "\n";
    for (forms::Answer respuesta : {forms::Answer::No, forms::Answer::Yes}) {
        SCOPED_TRACE(forms::answerName(respuesta).toStdString());
        {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::fromStdString(marca + "  0\nSECTION\n  2\nENTITIES\n"));
        }
        app->ActiveDocument(std::make_shared<acad::Document>());
        w = std::make_unique<view::DrawingWindow>(app);
        doc().ModelSpace().AddLine({0, 0, 0}, {1, 1, 0});
        forms::ScriptedMessages mensajes;
        mensajes.answer(
            respuesta,
            QString::fromUtf8("No se ha podido abrir el dibujo \"plano.dxf\":\nun guardado se detuvo "
                              "mientras reescribía el archivo, que no está entero; el dibujo completo "
                              "está en \"%1\"\n¿Desea abrir en su lugar el dibujo completo? Quedará "
                              "sin guardar, con el nombre de este.")
                .arg(copia));
        EXPECT_EQ(w->openFile(ruta), respuesta == forms::Answer::Yes);
        EXPECT_EQ(doc().ModelSpace().Count(), respuesta == forms::Answer::Yes ? 0 : 1);
        EXPECT_EQ(doc().FullName(), respuesta == forms::Answer::Yes ? ruta.toStdString() : "");
        EXPECT_FALSE(doc().Saved());
        EXPECT_EQ(mensajes.pending(), 0);
        EXPECT_TRUE(mensajes.failures().isEmpty()) << mensajes.failures().join("; ").toStdString();
    }
    EXPECT_TRUE(w->save());
    EXPECT_FALSE(QFile::exists(copia));
    EXPECT_TRUE(w->openFile(ruta));
}

// An open that waits for another copy of the program, which holds the
// drawing while it saves it, says so in the status bar while it waits, and
// no more once the drawing is open.
TEST_F(Ventana, AnOpenThatWaitsForAnotherCopySaysSoInTheStatusBar) {
    const QString ruta = dir.filePath("plano.dxf");
    {
        acad::Document d;
        d.ModelSpace().AddLine({0, 0, 0}, {5, 5, 0});
        d.SaveAs(ruta.toStdString());
    }
    struct Limpio {
        ~Limpio() { acad::files::seams::faults = {}; }
    } limpio;
    acad::files::seams::faults.waitTold = std::chrono::milliseconds(20);
    const int otra = ::open(ruta.toUtf8().constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(otra, 0);
    ASSERT_EQ(::flock(otra, LOCK_EX), 0);
    QStringList avisos;
    QObject::connect(w->statusBar(), &QStatusBar::messageChanged, [&](const QString& m) { avisos << m; });
    std::thread suelta([otra] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::close(otra);
    });
    EXPECT_TRUE(w->openFile(ruta));
    suelta.join();
    EXPECT_TRUE(avisos.contains(QString::fromUtf8(
        "Esperando a que otra copia del programa termine de guardar o de abrir \"plano.dxf\"…")))
        << avisos.join("; ").toStdString();
    EXPECT_EQ(w->statusBar()->currentMessage(), "");
    EXPECT_EQ(doc().ModelSpace().Count(), 1);
}

// The window's destructive questions open with "No" as the button Enter
// presses: Enter replaces no file and drops nothing. A failed open or save
// is told with the warning icon.
TEST_F(Ventana, EnterNeverReplacesNorDropsAndFailuresWarn) {
    ASSERT_TRUE(forms::instalarTraduccionesQt());

    // "Guardar" of a drawing opened as "plano" writes "plano.dxf": asked first.
    const QString plano = dir.filePath("plano.dxf");
    const QString sinSufijo = dir.filePath("plano");
    doc().SaveAs(sinSufijo.toStdString());
    ASSERT_TRUE(w->openFile(sinSufijo));
    escribir(plano, "el dibujo de otro");
    CajaVista reemplazar;
    mirarYPulsarIntro(reemplazar);
    EXPECT_FALSE(w->save());
    ASSERT_TRUE(reemplazar.vista);
    EXPECT_EQ(reemplazar.texto,
              QString::fromUtf8("El archivo \"plano.dxf\" ya existe.\n¿Desea reemplazarlo?"));
    EXPECT_EQ(reemplazar.porDefecto, QMessageBox::No);
    EXPECT_EQ(reemplazar.foco, QMessageBox::No);
    EXPECT_EQ(reemplazar.icono, QMessageBox::Question);
    EXPECT_EQ(leer(plano), "el dibujo de otro");

    // "Guardar" over a drawing holding what the host cannot keep.
    const QString ajeno = dir.filePath("ajeno.dxf");
    const QByteArray original =
        "0\nSECTION\n2\nENTITIES\n"
        "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n5\n21\n5\n"
        "0\nIMAGE\n8\n0\n100\nAcDbEntity\n100\nAcDbRasterImage\n10\n0\n20\n0\n340\n2A\n"
        "0\nENDSEC\n0\nEOF\n";
    escribir(ajeno, original);
    {
        forms::ScriptedMessages aviso;  // what opening tells is not the point here
        aviso.answer(forms::Answer::Ok);
        ASSERT_TRUE(w->openFile(ajeno));
    }
    CajaVista perder;
    mirarYPulsarIntro(perder);
    EXPECT_FALSE(w->save());
    ASSERT_TRUE(perder.vista);
    EXPECT_TRUE(perder.texto.startsWith(QString::fromUtf8("Al guardar \"ajeno.dxf\" se perderán")))
        << perder.texto.toStdString();
    EXPECT_EQ(perder.porDefecto, QMessageBox::No);
    EXPECT_EQ(perder.foco, QMessageBox::No);
    EXPECT_EQ(leer(ajeno), original);

    // Failures: an open of what is no drawing, a save into a missing folder.
    const QString roto = dir.filePath("roto.dxf");
    escribir(roto, "esto no es un dibujo");
    CajaVista abrir;
    mirarYPulsarIntro(abrir);
    EXPECT_FALSE(w->openFile(roto));
    ASSERT_TRUE(abrir.vista);
    EXPECT_TRUE(abrir.texto.startsWith(QString::fromUtf8("No se ha podido abrir el dibujo \"roto.dxf\"")))
        << abrir.texto.toStdString();
    EXPECT_EQ(abrir.icono, QMessageBox::Warning);
    CajaVista guardar;
    mirarYPulsarIntro(guardar);
    EXPECT_FALSE(w->saveTo(dir.filePath("no/existe/nuevo.dxf")));
    ASSERT_TRUE(guardar.vista);
    EXPECT_TRUE(
        guardar.texto.startsWith(QString::fromUtf8("No se ha podido guardar el dibujo \"nuevo.dxf\"")))
        << guardar.texto.toStdString();
    EXPECT_EQ(guardar.icono, QMessageBox::Warning);
}

// The question asked when the drawing window is closed while a dialog is
// open (or a pick waits) opens with "No" as the button Enter presses: Enter
// keeps the window, the program and what the dialog holds.
TEST(Salida, EnterOnTheCloseQuestionKeepsTheProgram) {
    enum class Abierto { Dialogo, Designando };
    struct Caso {
        const char* como;
        Abierto abierto;
    };
    const Caso casos[] = {
        {"a dialog shown", Abierto::Dialogo},
        {"a pick waiting", Abierto::Designando},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        auto app = std::make_shared<acad::Application>();
        app->ActiveDocument(std::make_shared<acad::Document>());
        view::DrawingWindow w(app);
        w.show();
        bool termino = false;
        w.endProgram = [&] { return termino = true; };
        Dialogo d("Przentarikoa", false, true);
        if (c.abierto == Abierto::Dialogo) d.Show();

        CajaVista pregunta;
        bool cerrada = true;
        // Armed right before the close, so the box it looks at is the close's.
        auto cerrar = [&] {
            mirarYPulsarIntro(pregunta);
            cerrada = w.close();
        };
        if (c.abierto == Abierto::Designando) {
            QTimer::singleShot(0, [&] {
                cerrar();
                w.view()->cancelPick();
            });
            w.view()->pickPoint("Punto");
        } else {
            cerrar();
        }
        ASSERT_TRUE(pregunta.vista);
        EXPECT_TRUE(pregunta.texto.startsWith(QString::fromUtf8("Hay un diálogo de dibujo abierto")))
            << pregunta.texto.toStdString();
        EXPECT_EQ(pregunta.porDefecto, QMessageBox::No);
        EXPECT_EQ(pregunta.foco, QMessageBox::No);
        EXPECT_FALSE(cerrada);
        EXPECT_FALSE(termino);
        EXPECT_TRUE(w.isVisible());
        if (c.abierto == Abierto::Dialogo) {
            EXPECT_TRUE(d.isVisible());
        }
    }
}
