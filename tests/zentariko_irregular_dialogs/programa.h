// A fresh program for each dialog test of the irregular ZENTARIKO plan: the
// drawing host with a drawing holding outlines and other entities to pick,
// the program state, a start menu stand-in and the dialogs registered,
// scripted message boxes and picks, and a pump of steps that keeps playing
// inside the chain's wait loops.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "estado/EstadoPrograma.h"
#include "kit/formularios/avisos.h"
#include "kit/mensajes.h"
#include "platform/acad/acad.h"
#include "platform/forms/all.h"
#include "zentariko/irregular/formularios/registro.h"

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

// Picks answered from a queue: an entity, or a cancel (null).
class Picks : public acad::PickService {
public:
    std::deque<acad::EntityPtr> cola;
    int pedidas = 0;
    std::optional<acad::PickedEntity> PickEntity(acad::Document&, const std::string& prompt) override {
        ++pedidas;
        EXPECT_EQ(prompt, "Seleccionar una polilinea");
        if (cola.empty()) {
            ADD_FAILURE() << "unexpected pick";
            return std::nullopt;
        }
        auto e = cola.front();
        cola.pop_front();
        if (!e) return std::nullopt;
        return acad::PickedEntity{e, {0, 0, 0}};
    }
    std::optional<acad::Point> PickPoint(acad::Document&, const std::string&) override {
        return std::nullopt;
    }
};

struct Programa : ::testing::Test {
    EstadoPrograma estado;
    std::shared_ptr<acad::Application> app = std::make_shared<acad::Application>();
    std::shared_ptr<acad::Document> doc = std::make_shared<acad::Document>();
    std::unique_ptr<forms::ScriptedMessages> mensajes = std::make_unique<forms::ScriptedMessages>();
    std::unique_ptr<ServicioMensajesTemporal> avisos;
    Picks picks;
    // The outlines and other things the user may pick.
    acad::EntityPtr rectangulo, linea;

    void SetUp() override {
        app->ActiveDocument(doc);
        app->SetPickService(&picks);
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
        registrarFormulariosZentarikoIrregular(estado);
        forms::form("INICIO").Hide();
        rectangulo = contorno({0, 0, 50000, 0, 50000, 30000, 0, 30000});
        linea = doc->ModelSpace().AddLine({0, -1000, 0}, {50000, -1000, 0});
    }
    void TearDown() override {
        EXPECT_TRUE(mensajes->failures().isEmpty()) << mensajes->failures().join("\n").toStdString();
        EXPECT_TRUE(picks.cola.empty()) << "picks left over";
        forms::registry().clear();
        forms::registry().purge();
        avisos.reset();
        app->SetPickService(nullptr);
        acad::registry::Clear();
    }

    acad::EntityPtr contorno(const acad::DoubleList& xy) {
        auto pl = doc->ModelSpace().AddLightWeightPolyline(xy);
        pl->Closed(true);
        return pl;
    }

    void abrirPrincipal() {
        forms::form("Przentarikoa").Show();
        forms::form("INICIO").Hide();
    }
    void elegir(const acad::EntityPtr& e) { picks.cola.push_back(e); }
    void cancelarSeleccion() { picks.cola.push_back(nullptr); }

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
    void responder(forms::Answer a, const QString& t) { mensajes->answer(a, t); }
    void responder(forms::Answer a) { mensajes->answer(a); }
    int entidades() const { return doc->ModelSpace().Count(); }
};

}  // namespace programa
