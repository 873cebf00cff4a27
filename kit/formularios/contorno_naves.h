// The outline pick both irregular plans make from their main dialog.
#pragma once

#include "estado/EstadoPrograma.h"
#include "platform/forms/all.h"

// Hides DIALOGO while the user picks the outline (kit/contorno.h). True when
// an outline was picked whose length is greater than 0 and whose width gives
// each of NAVES naves at least 1 mm and at most the longest span a box takes
// (kLongitudMaxima): then the spans' total is announced ("la suma total de
// las luces debe ser igual a  ..."). Otherwise the dialog is back, with what
// was typed, after the pick's own message or "El contorno seleccionado es
// demasiado pequeño para dibujar las naves" / "... demasiado ancho ..."
// alone, and false.
bool elegirContornoParaNaves(forms::Form& dialogo, EstadoPrograma& estado, int naves);

// The per-nave dialogs' check that the naves still to come can take the
// rest of the outline's width ANCHO once nave NUMERO of NAVES takes LUZ
// after SUMA: the last nave gets the rest, greyed, and a box takes no span
// beyond kLongitudMaxima. The message, or empty when they can.
QString comprobarRestoParaNaves(double luz, int numero, int naves, double ancho, double suma);
