// Messages from headless routines (the drawing kit, the generators' drawing
// code): a short Spanish text with OK, or a question with Yes and No.
//
// The program installs a service that shows a message box (the form layer's);
// tests install one that records the texts. With no service installed the
// text goes to standard error and the answer is OK, or No for a question, so
// that nothing is ever agreed to unseen.
#pragma once

#include <functional>
#include <string>

enum class BotonesMensaje { Aceptar, SiNo };
enum class RespuestaMensaje { Aceptar, Si, No };

using ServicioMensajes = std::function<RespuestaMensaje(const std::string& texto, BotonesMensaje botones)>;

// Installs SERVICIO (an empty one removes it) and returns the one it replaces.
ServicioMensajes instalarServicioMensajes(ServicioMensajes servicio);

// Shows TEXTO through the installed service and returns the answer.
RespuestaMensaje mostrarAviso(const std::string& texto, BotonesMensaje botones = BotonesMensaje::Aceptar);

// Installs a service for the scope of one object and puts the previous one
// back when it goes, so a failing test cannot leave its service behind.
class ServicioMensajesTemporal {
public:
    explicit ServicioMensajesTemporal(ServicioMensajes servicio);
    ~ServicioMensajesTemporal();
    ServicioMensajesTemporal(const ServicioMensajesTemporal&) = delete;
    ServicioMensajesTemporal& operator=(const ServicioMensajesTemporal&) = delete;

private:
    ServicioMensajes anterior_;
};
