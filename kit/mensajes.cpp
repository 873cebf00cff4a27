/*
 * Keeps one message service in a function-local static; installing swaps it in and hands back the
 * old one, which ServicioMensajesTemporal reinstalls when it is destroyed.
 */
#include "kit/mensajes.h"

#include <iostream>
#include <utility>

namespace {
ServicioMensajes& servicioActual() {
    static ServicioMensajes servicio;
    return servicio;
}
}  // namespace

ServicioMensajes instalarServicioMensajes(ServicioMensajes servicio) {
    return std::exchange(servicioActual(), std::move(servicio));
}

RespuestaMensaje mostrarAviso(const std::string& texto, BotonesMensaje botones) {
    // An empty std::function tests false, so a removed service falls through to standard error.
    if (servicioActual()) return servicioActual()(texto, botones);
    std::cerr << texto << '\n';
    return botones == BotonesMensaje::SiNo ? RespuestaMensaje::No : RespuestaMensaje::Aceptar;
}

ServicioMensajesTemporal::ServicioMensajesTemporal(ServicioMensajes servicio)
    : anterior_(instalarServicioMensajes(std::move(servicio))) {}

ServicioMensajesTemporal::~ServicioMensajesTemporal() { instalarServicioMensajes(std::move(anterior_)); }
