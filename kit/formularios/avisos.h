// The bridge that shows the headless routines' messages (kit/mensajes.h) in
// the form layer's message boxes. The program installs it once at start-up
// (app/programa.cpp) for its whole life.
#pragma once

#include "kit/mensajes.h"

// A message service that answers through forms::mostrarMensaje.
ServicioMensajes servicioMensajesEnCajas();
