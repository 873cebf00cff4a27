// Stage 5 of the facade section: the cladding outside the purlins (a band
// of lines for the vertical sheets, the trapezoidal profile with its omega
// profile for the horizontal ones), the inner sheet of the sandwich panels
// and the sheet labels. Sets ctx.alturaSobrePilar.
#pragma once

#include "facade/contexto.h"

// One rib of the trapezoidal sheet below its top point Q (pitch 172, depth
// 44): outward slope, crest, return slope and valley, on "CIERRE_EXTERIOR".
void dibujarGrecaChapa(ContextoFachada& ctx, const Punto& q);

// How far the cladding rises above the column top without an overhang: the
// gable height with a false terrace ("Si") or in gable case 4, else 507.
double calcularAlturaSobrePilar(const EstadoFachada& f);

void dibujarCierreFachada(ContextoFachada& ctx);
