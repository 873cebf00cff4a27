/*
 * Builds and tears down the whole program. iniciar creates the drawing host at version 16.2 with
 * an empty drawing, then tries the requested DXF. If that fails, it offers the complete copy a
 * stopped save left, or else keeps the empty drawing. It then registers the host under its ProgIDs
 * and creates the state, the message service, the drawing window and the forms, in that order. The
 * exit handler keeps a raw pointer to the window, so ~Programa clears the handler and the forms
 * before releasing the window.
 */
#include "app/programa.h"

#include <QCoreApplication>
#include <QDir>

#include "kit/formularios/avisos.h"
#include "platform/forms/forms.h"
#include "platform/forms/idioma.h"
#include "platform/forms/messages.h"
#include "platform/forms/program.h"
#include "platform/forms/wait.h"

namespace programa {

Programa::~Programa() {
    // Cleared first, because the handler captures the raw window pointer that is released two
    // lines below.
    forms::setExitHandler(nullptr);
    forms::registry().clear();
    avisos.reset();
    ventana.reset();
    // The ProgIDs are recomputed from the same version iniciar used, so exactly the registered
    // names are removed.
    if (app) {
        for (const QString& id : progIdsPara(QString::fromStdString(app->Version())))
            acad::registry::Unregister(id.toStdString());
    }
}

QStringList progIdsPara(const QString& version) {
    const QString major = version.section('.', 0, 0).trimmed();
    QStringList ids;
    // A version with nothing before its first dot, such as "" or ".5", gives only the plain
    // "Autocad.Application".
    if (!major.isEmpty()) ids << "Autocad.Application." + major;
    ids << "Autocad.Application";
    return ids;
}

std::unique_ptr<Programa> iniciar(const Opciones& opciones) {
    auto p = std::make_unique<Programa>();
    // Qt's own buttons and file dialogs speak Spanish too.
    forms::instalarTraduccionesQt();

    const QString recursos = opciones.carpetaRecursos.isEmpty() ? QCoreApplication::applicationDirPath()
                                                                : opciones.carpetaRecursos;
    // Made absolute here, so a relative folder is resolved against the current directory at
    // start-up and not later.
    acad::SetResourceFolder(QDir(recursos).absolutePath().toStdString());

    p->app = std::make_shared<acad::Application>();
    p->app->Version("16.2");
    // The empty document is in place before any open, so every failure path below leaves the
    // program on it.
    p->app->ActiveDocument(std::make_shared<acad::Document>());
    bool abierto = false;
    if (!opciones.dxf.isEmpty()) {
        try {
            p->app->ActiveDocument()->Open(opciones.dxf.toStdString());
            abierto = true;
        } catch (const std::exception& e) {
            const QString said = QString::fromUtf8("No se ha podido abrir el dibujo \"%1\":\n%2\n")
                                     .arg(opciones.dxf, QString::fromUtf8(e.what()));
            // As from the menu: the complete drawing a stopped save left,
            // which the refusal names, is offered in its place.
            const std::string copia =
                acad::Document::CompleteDrawingFor(opciones.dxf.toStdString(), e.what());
            // No complete copy was found, so the empty drawing is the only choice offered.
            if (copia.empty()) {
                forms::mostrarMensaje(said + QString::fromUtf8("Se empieza con un dibujo vacío."),
                                      forms::Buttons::Ok, forms::kBoxWarning);
            } else if (forms::mostrarMensaje(
                           said + QString::fromUtf8("¿Desea abrir en su lugar el dibujo completo? "
                                                    "Quedará sin guardar, con el nombre de este. "
                                                    "Si no, se empieza con un dibujo vacío."),
                           forms::Buttons::YesNo, forms::kBoxWarning) == forms::Answer::Yes) {
                try {
                    // The copy's contents are loaded under the requested file's name, so a later
                    // save goes to the path the user asked for.
                    p->app->ActiveDocument()->OpenCopyAs(copia, opciones.dxf.toStdString());
                    abierto = true;
                } catch (const std::exception& otra) {
                    forms::mostrarMensaje(QString::fromUtf8("%1\nSe empieza con un dibujo vacío.")
                                              .arg(QString::fromUtf8(otra.what())),
                                          forms::Buttons::Ok, forms::kBoxWarning);
                }
            }
        }
    }
    // Registered only once the drawing is settled, whichever branch above ran.
    for (const QString& id : progIdsPara(QString::fromStdString(p->app->Version())))
        acad::registry::Register(id.toStdString(), p->app);

    p->estado = std::make_unique<EstadoPrograma>();
    p->avisos = std::make_unique<ServicioMensajesTemporal>(servicioMensajesEnCajas());

    p->ventana = std::make_unique<view::DrawingWindow>(p->app);
    view::DrawingWindow* ventana = p->ventana.get();
    forms::setExitHandler([ventana] { return ventana->requestExit(); });
    if (opciones.mostrarVentana) ventana->show();
    // The drawing given is told about as one opened from the menu.
    if (abierto) ventana->tellWhatOpeningFound();

    // Must run before the lookup of "INICIO" below, which finds the form through the registry
    // these calls fill.
    registrarFormularios(*p->estado);
    if (opciones.mostrarInicio) forms::form("INICIO").Show();
    return p;
}

}  // namespace programa
