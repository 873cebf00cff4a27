// Start-up of the program, shared by main and the scenario driver: the
// drawing host with its drawing, its ProgIDs, the program state, the drawing
// window, the forms, and the start menu.
#pragma once

#include <QString>
#include <memory>

#include "estado/EstadoPrograma.h"
#include "kit/mensajes.h"
#include "platform/acad/acad.h"
#include "platform/view/view.h"

namespace programa {

struct Programa {
    std::shared_ptr<acad::Application> app;
    std::unique_ptr<EstadoPrograma> estado;
    std::unique_ptr<view::DrawingWindow> ventana;
    // The drawing routines' messages shown in the forms' message boxes.
    std::unique_ptr<ServicioMensajesTemporal> avisos;

    acad::Document& dibujo() const { return *app->ActiveDocument(); }
    ~Programa();
};

struct Opciones {
    QString dxf;                 // drawing to open; empty: a new, empty drawing
    QString carpetaRecursos;     // empty: the executable's folder
    bool mostrarVentana = true;  // show the drawing window
    bool mostrarInicio = true;   // show the start menu
};

// Builds the whole program. A drawing that cannot be opened is reported in a
// message box and the program starts with an empty drawing. The program's
// exit (forms::terminarPrograma, the window's close box) goes through the
// drawing window's question about unsaved changes.
std::unique_ptr<Programa> iniciar(const Opciones& opciones);

// The ProgIDs under which an application of VERSION is registered: the
// major version's ("Autocad.Application.16" for "16.2") and the plain one.
QStringList progIdsPara(const QString& version);

}  // namespace programa

// Registers every form of the program (app/registro.cpp).
void registrarFormularios(EstadoPrograma& estado);
