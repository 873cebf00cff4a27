// A fresh program state attached to an empty drawing, for the kit's tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "estado/EstadoPrograma.h"
#include "kit/mensajes.h"
#include "platform/acad/acad.h"

// The program state's two document pointers and its application all point at one empty drawing.
// Every message box is answered Aceptar and its text is kept in mensajes. mensajes is declared
// before servicio, so it already exists when the handler is built.
struct DibujoPrueba {
    std::unique_ptr<EstadoPrograma> estado = std::make_unique<EstadoPrograma>();
    std::shared_ptr<acad::Application> app = std::make_shared<acad::Application>();
    std::shared_ptr<acad::Document> doc = std::make_shared<acad::Document>();
    std::vector<std::string> mensajes;
    ServicioMensajesTemporal servicio{[this](const std::string& texto, BotonesMensaje) {
        mensajes.push_back(texto);
        return RespuestaMensaje::Aceptar;
    }};

    DibujoPrueba() {
        app->ActiveDocument(doc);
        estado->comun.acadDoc = doc;
        estado->comun.acadDoc2 = doc;
        estado->comun.acadApp = app;
    }

    // Only entities in model space are counted.
    int entidades() const { return doc->ModelSpace().Count(); }
};
