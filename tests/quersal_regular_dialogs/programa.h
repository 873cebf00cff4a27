// A fresh program for each dialog test of the regular QUERSAL plan: the
// drawing host with an empty drawing, the program state, a start menu
// stand-in and the dialogs registered, scripted message boxes, and a pump of
// steps that keeps playing inside the chain's wait loops.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

#include "estado/EstadoPrograma.h"
#include "kit/formularios/avisos.h"
#include "kit/mensajes.h"
#include "platform/acad/acad.h"
#include "platform/forms/all.h"
#include "quersal/regular/formularios/registro.h"

namespace programa {

class InicioPrueba : public forms::Form {
public:
    InicioPrueba() : forms::Form("INICIO") {}
};

// Steps run one per turn of the event loop; the next one is queued before a
// step runs, so a step that enters a wait loop does not stop the script.
class Guion {
public:
    void paso(std::function<void()> f) { pasos_.push_back(std::move(f)); }
    void correr(const std::function<void()>& accion) {
        programar();
        accion();
        for (int i = 0; i < 200 && !pasos_.empty(); ++i) QCoreApplication::processEvents();
    }
    bool terminado() const { return pasos_.empty(); }

private:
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

struct Programa : ::testing::Test {
    std::unique_ptr<EstadoPrograma> estadoPropio = std::make_unique<EstadoPrograma>();
    EstadoPrograma& estado = *estadoPropio;
    std::shared_ptr<acad::Application> app = std::make_shared<acad::Application>();
    std::shared_ptr<acad::Document> doc = std::make_shared<acad::Document>();
    std::unique_ptr<forms::ScriptedMessages> mensajes = std::make_unique<forms::ScriptedMessages>();
    std::unique_ptr<ServicioMensajesTemporal> avisos;
    Guion guion;

    void SetUp() override {
        app->ActiveDocument(doc);
        acad::SetResourceFolder(QCoreApplication::applicationDirPath().toStdString());
        estado.comun.acadApp = app;
        estado.comun.acadDoc = doc;
        estado.comun.acadDoc2 = doc;
        doc->SetVariable("OSMODE", acad::Variant(int16_t{39}));
        avisos = std::make_unique<ServicioMensajesTemporal>(servicioMensajesEnCajas());
        forms::registry().clear();
        forms::registry().registrar("INICIO", [] { return std::make_unique<InicioPrueba>(); });
        registrarFormulariosQuersalRegular(estado);
        forms::form("INICIO").Hide();
    }
    void TearDown() override {
        EXPECT_TRUE(mensajes->failures().isEmpty()) << mensajes->failures().join("\n").toStdString();
        forms::registry().clear();
        forms::registry().purge();
        avisos.reset();
    }

    void abrirPrincipal() {
        forms::form("Prquersala").Show();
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
    static void pulsar(const char* form, const QString& nombre) {
        auto* b = qobject_cast<QAbstractButton*>(control(form, nombre));
        ASSERT_NE(b, nullptr) << form << "." << nombre.toStdString();
        b->click();
    }
    static bool activo(const char* form, const QString& nombre) {
        auto* c = control(form, nombre);
        return c && c->isEnabled();
    }
    static void elegirFila(const char* form, const QString& lista, int fila) {
        qobject_cast<QListWidget*>(control(form, lista))->setCurrentRow(fila);
    }
    void responder(forms::Answer a, const QString& t) { mensajes->answer(a, t); }
    int entidades() const { return doc->ModelSpace().Count(); }
    int16_t osmode() const { return std::get<int16_t>(doc->GetVariable("OSMODE")); }

    // A step: the per-nave dialog of nave NUMERO, with span LUZ (empty: as it
    // is), crane row GRUA, then CONTINUAR.
    void nave(int numero, const QString& luz = {}, int grua = 0, const QString& longitud = {},
              const QString& desplaz = {}) {
        guion.paso([=] {
            ASSERT_TRUE(visible("Prquersal2a"));
            EXPECT_EQ(forms::form("Prquersal2a").Caption(), "Nave " + QString::number(numero));
            EXPECT_EQ(texto("Prquersal2a", "Texto"), "NAVE " + QString::number(numero));
            if (!luz.isEmpty()) escribir("Prquersal2a", "luz", luz);
            if (!longitud.isEmpty()) escribir("Prquersal2a", "longitud", longitud);
            if (!desplaz.isEmpty()) escribir("Prquersal2a", "desplaz", desplaz);
            elegirFila("Prquersal2a", "pgrua", grua);
            pulsar("Prquersal2a", "CommandButton1");
        });
    }
    // A step: the module editor accepted as it stands.
    void editor() {
        guion.paso([] {
            ASSERT_TRUE(visible("Prquersal3a"));
            pulsar("Prquersal3a", "CommandButton3");
        });
    }
    void continuar() {
        guion.correr([] { pulsar("Prquersala", "CommandButton1"); });
    }
};

}  // namespace programa
