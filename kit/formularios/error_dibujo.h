// How every dialog reports a generator run that fails after its input was
// checked: one message, "Error al dibujar: " followed by the reason. What was
// drawn stays in the drawing (no roll-back); what the run's set-up changed is
// put back by the run's own guards (cad/osmode.h); the caller then brings its
// dialog back. Checks made before anything is drawn are not failures: they
// are shown as they are worded, without this prefix.
//
//   if (!ejecutarDibujo([&] { dibujarPlanta...(estado, ...); })) {
//       forms::form("Dialogo").Show();
//       return;
//   }
#pragma once

#include <QString>
#include <exception>
#include <functional>

inline const char* const kPrefijoErrorDibujo = "Error al dibujar: ";

// The text shown for ERROR: the prefix and the reason. The reason of an
// ErrorGenerador or a host error is its text; an allocation failure says
// that memory ran out.
QString textoErrorDibujo(std::exception_ptr error);

// Shows ERROR as above.
void mostrarErrorDibujo(std::exception_ptr error);

// Runs DIBUJAR; whatever it throws is shown as above and the program goes
// on. False when it threw.
bool ejecutarDibujo(const std::function<void()>& dibujar);
