// The dialog tests' program: a fresh one per test, with the drawing host and
// an empty drawing registered under its ProgIDs, the program state, a start
// menu stand-in, the generator's forms (registrar()), the routines' message
// bridge, scripted message boxes, and a script of steps (Guion) that keeps
// playing inside the chains' wait loops, with a time limit.
//
//   struct Programa : soporte::ProgramaDialogos {
//       void registrar() override { registrarFormulariosQuersalRegular(estado); }
//   };
//   TEST_F(Programa, ...) { guion.paso([&] { pulsar("sub", "CommandButton1"); });
//                           guion.correr([] { pulsar("Main", "CommandButton1"); }); }
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QTimer>
#include <QUrl>
#include <deque>
#include <functional>
#include <memory>

#include "estado/EstadoPrograma.h"
#include "kit/direcciones.h"
#include "kit/formularios/avisos.h"
#include "kit/mensajes.h"
#include "platform/acad/acad.h"
#include "platform/forms/all.h"
#include "platform/shell/shell.h"

namespace soporte {

class InicioPrueba : public forms::Form {
public:
    InicioPrueba() : forms::Form("INICIO") {}
};

// Steps run one per turn of the event loop; the next one is queued before a
// step runs, so a step that enters a wait loop does not stop the script. A
// chain that does not end within kLimiteSegundos fails the test and has its
// waits cancelled, as at program exit, so the suite never hangs.
class Guion {
public:
    static constexpr int kLimiteSegundos = 20;

    void paso(std::function<void()> f) { pasos_.push_back(std::move(f)); }
    // Queues the steps, then runs ACCION (which may wait in a chain).
    void correr(const std::function<void()>& accion) {
        programar();
        QTimer vigilante;
        vigilante.setSingleShot(true);
        QObject::connect(&vigilante, &QTimer::timeout, [] {
            ADD_FAILURE() << "the chain did not end within " << kLimiteSegundos << " s";
            forms::cancelWaits();
        });
        vigilante.start(kLimiteSegundos * 1000);
        accion();
        // Steps left over (a chain that ended early) still run, then stop.
        for (int i = 0; i < 200 && !pasos_.empty(); ++i) QCoreApplication::processEvents();
    }
    bool terminado() const { return pasos_.empty(); }

private:
    // One pending turn at most; the context drops it with the script.
    void programar() {
        if (programado_) return;
        programado_ = true;
        QTimer::singleShot(0, &contexto_, [this] {
            programado_ = false;
            siguiente();
        });
    }
    void siguiente() {
        if (pasos_.empty()) return;
        auto f = std::move(pasos_.front());
        pasos_.pop_front();
        programar();
        f();
    }
    std::deque<std::function<void()>> pasos_;
    QObject contexto_;
    bool programado_ = false;
};

struct ProgramaDialogos : ::testing::Test {
    EstadoPrograma estado;
    std::shared_ptr<acad::Application> app = std::make_shared<acad::Application>();
    std::shared_ptr<acad::Document> doc = std::make_shared<acad::Document>();
    std::unique_ptr<forms::ScriptedMessages> mensajes = std::make_unique<forms::ScriptedMessages>();
    std::unique_ptr<ServicioMensajesTemporal> avisos;
    Guion guion;

    // Registers the generator's forms with the registry.
    virtual void registrar() = 0;

    void SetUp() override {
        app->ActiveDocument(doc);
        acad::registry::Clear();
        acad::registry::Register("Autocad.Application.16", app);
        acad::registry::Register("Autocad.Application", app);
        acad::SetResourceFolder(QCoreApplication::applicationDirPath().toStdString());
        estado.comun.acadApp = app;
        estado.comun.acadDoc = doc;
        estado.comun.acadDoc2 = doc;
        avisos = std::make_unique<ServicioMensajesTemporal>(servicioMensajesEnCajas());
        forms::registry().clear();
        forms::registry().registrar("INICIO", [] { return std::make_unique<InicioPrueba>(); });
        registrar();
        forms::form("INICIO").Hide();
    }
    void TearDown() override {
        EXPECT_TRUE(mensajes->failures().isEmpty()) << mensajes->failures().join("\n").toStdString();
        forms::registry().clear();
        forms::registry().purge();
        avisos.reset();
        acad::registry::Clear();
    }

    // The start menu's button: show the main dialog FORM.
    static void abrir(const char* form) {
        forms::form(form).Show();
        forms::form("INICIO").Hide();
    }
    static forms::Form* cargado(const char* form) { return forms::registry().loaded(form); }
    static bool visible(const char* form) {
        auto* f = cargado(form);
        return f && f->isVisible();
    }
    static QWidget* control(const char* form, const QString& nombre) {
        return forms::control(&forms::form(form), nombre);
    }
    static QLineEdit* caja(const char* form, const QString& nombre) {
        auto* c = qobject_cast<QLineEdit*>(control(form, nombre));
        EXPECT_NE(c, nullptr) << form << "." << nombre.toStdString();
        return c;
    }
    static QString texto(const char* form, const QString& nombre) {
        auto* c = control(form, nombre);
        EXPECT_NE(c, nullptr) << form << "." << nombre.toStdString();
        return c ? forms::controlText(c) : QString();
    }
    static void escribir(const char* form, const QString& nombre, const QString& t) {
        caja(form, nombre)->setText(t);
    }
    // No control box: no window menu, close box, minimise or maximise button.
    static bool sinCuadroDeControl(const char* form) {
        const Qt::WindowFlags f = forms::form(form).windowFlags();
        return !(f & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                      Qt::WindowMaximizeButtonHint));
    }
    static void pulsar(const char* form, const QString& nombre) {
        auto* b = qobject_cast<QAbstractButton*>(control(form, nombre));
        ASSERT_NE(b, nullptr) << form << "." << nombre.toStdString();
        b->click();
    }
    // A main dialog's VOLVER and title-bar close. VOLVER hides FORM and shows
    // the start menu; what was typed in box CAJA is there on the next visit
    // (with VOLVERCIERRA, VOLVER unloads FORM instead, and DEFECTO is there).
    // Closed from its title bar FORM unloads and shows the start menu, and
    // comes back with DEFECTO in CAJA.
    static void comprobarVolverYCierre(const char* form, const QString& caja, const QString& escrito,
                                       const QString& defecto, bool volverCierra = false) {
        escribir(form, caja, escrito);
        pulsar(form, "CommandButton2");
        EXPECT_FALSE(visible(form));
        EXPECT_TRUE(visible("INICIO"));
        forms::registry().purge();
        EXPECT_EQ(cargado(form) == nullptr, volverCierra);
        abrir(form);
        EXPECT_EQ(texto(form, caja), volverCierra ? defecto : escrito);
        escribir(form, caja, escrito);

        forms::form(form).close();
        forms::registry().purge();
        EXPECT_EQ(cargado(form), nullptr);
        EXPECT_TRUE(visible("INICIO"));
        abrir(form);
        EXPECT_EQ(texto(form, caja), defecto);
    }
    // The user closes FORM, which must be showing, from its window (title
    // bar, Alt+F4). With ESCANTES the user first presses Esc where the focus
    // is, which is no close: FORM stays as it was.
    static void cerrarPorUsuario(const char* form, bool escAntes) {
        ASSERT_TRUE(visible(form));
        auto& f = forms::form(form);
        if (escAntes) {
            QWidget* foco = f.focusWidget() ? f.focusWidget() : &f;
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(foco, &esc);
            ASSERT_TRUE(visible(form)) << form << " closed by Esc";
        }
        f.close();
    }
    // A main dialog's AYUDA opens DOCUMENTO from the program's folder and its
    // web link the web address; the dialog stays open.
    static void comprobarAyudaYEnlace(const char* form, const QString& documento) {
        QList<QUrl> pedidas;
        shell::OpenerScope abridor([&](const QUrl& u) {
            pedidas.push_back(u);
            return true;
        });
        abrir(form);
        ASSERT_TRUE(QFile::exists(shell::programFolder() + "/" + documento));
        pulsar(form, "Command1");
        ASSERT_EQ(pedidas.size(), 1);
        EXPECT_TRUE(pedidas[0].toLocalFile().endsWith("/" + documento))
            << pedidas[0].toString().toStdString();
        QMetaObject::invokeMethod(control(form, "Label11"), "clicked");
        ASSERT_EQ(pedidas.size(), 2);
        EXPECT_EQ(pedidas[1].toString().toStdString(), QUrl(direcciones::kWeb).toString().toStdString());
        EXPECT_TRUE(visible(form));
    }
    void responder(forms::Answer a, const QString& t) { mensajes->answer(a, t); }
    void responder(forms::Answer a) { mensajes->answer(a); }
    int entidades() const { return doc->ModelSpace().Count(); }
};

}  // namespace soporte
