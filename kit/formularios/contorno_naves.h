// The outline pick both irregular plans make from their main dialog.
#pragma once

#include "estado/EstadoPrograma.h"
#include "platform/forms/all.h"

// Hides DIALOGO while the user picks the outline (kit/contorno.h). True when
// an outline was picked whose length is greater than 0 and whose width gives
// each of NAVES naves at least 1 mm; otherwise the dialog is back, with what
// was typed, after the pick's own message or "El contorno seleccionado es
// demasiado pequeño para dibujar las naves", and false.
bool elegirContornoParaNaves(forms::Form& dialogo, EstadoPrograma& estado, int naves);
