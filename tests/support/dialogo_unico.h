// The dialog tests' program for a generator with a single dialog (the bench
// beam's Dbanco, the facade's Fa): a fresh drawing host and empty drawing,
// the program state, a start menu stand-in, the generator's forms
// (registrar()), the routines' messages shown in the same scripted boxes as
// the dialog's, the addresses opened recorded, and the dialog shown from the
// start menu. Its controls are addressed by name alone.
//
//   inline constexpr char kFa[] = "Fa";
//   struct Dialogo : soporte::DialogoUnico<kFa> {
//       void registrar() override { registrarFormulariosFachada(estado); }
//   };
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QStringList>
#include <QUrl>
#include <memory>

#include "estado/EstadoPrograma.h"
#include "kit/mensajes.h"
#include "platform/acad/acad.h"
#include "platform/forms/all.h"
#include "platform/shell/shell.h"

namespace soporte {

template <const char* Form>
struct DialogoUnico : ::testing::Test {
    class InicioPrueba : public forms::Form {
    public:
        InicioPrueba() : forms::Form("INICIO") {}
    };

    EstadoPrograma estado;
    std::shared_ptr<acad::Application> app = std::make_shared<acad::Application>();
    std::shared_ptr<acad::Document> doc = std::make_shared<acad::Document>();
    std::unique_ptr<forms::ScriptedMessages> mensajes = std::make_unique<forms::ScriptedMessages>();
    // The drawing routines' messages go to the same boxes, as in the program.
    ServicioMensajesTemporal servicio{[](const std::string& t, BotonesMensaje) {
        forms::mostrarMensaje(t);
        return RespuestaMensaje::Aceptar;
    }};
    QStringList abiertos;
    shell::OpenerScope abridor{[this](const QUrl& u) {
        abiertos << u.toString();
        return true;
    }};

    // Registers the generator's forms with the registry.
    virtual void registrar() = 0;

    void SetUp() override {
        app->ActiveDocument(doc);
        acad::SetResourceFolder(QCoreApplication::applicationDirPath().toStdString());
        forms::registry().clear();
        forms::registry().registrar("INICIO", [] { return std::make_unique<InicioPrueba>(); });
        registrar();
        abrir();
    }
    void TearDown() override {
        EXPECT_TRUE(mensajes->failures().isEmpty()) << mensajes->failures().join("\n").toStdString();
        EXPECT_EQ(mensajes->pending(), 0);
        forms::registry().clear();
        forms::registry().purge();
    }

    // The start menu's button.
    void abrir() {
        forms::form(Form).Show();
        forms::form("INICIO").Hide();
    }
    static bool visible(const char* form) {
        auto* f = forms::registry().loaded(form);
        return f && f->isVisible();
    }
    static QWidget* control(const QString& nombre) { return forms::control(&forms::form(Form), nombre); }
    static QString texto(const QString& nombre) { return forms::controlText(control(nombre)); }
    static void escribir(const QString& nombre, const QString& t) {
        qobject_cast<QLineEdit*>(control(nombre))->setText(t);
    }
    static void pulsar(const QString& nombre) { qobject_cast<QAbstractButton*>(control(nombre))->click(); }
    void responder(const QString& t) { mensajes->answer(forms::Answer::Ok, t); }
    int entidades() const { return doc->ModelSpace().Count(); }
};

}  // namespace soporte
