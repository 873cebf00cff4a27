// Stage 3 of the facade section: the masonry wall with its solid fill and
// label, the sheet offset Q, the column foot, base plate, floor line and the
// two floor blocks.
#pragma once

#include "facade/contexto.h"

inline constexpr const char* kBloqueSuelo = "\\suelo.dwg";

// Sheet offset: 24 for the vertical sheet types (1 and 3), else 74.
double calcularDesplazamientoChapa(int tipoChapa);

// Draws the stage and sets ctx.Q.
void dibujarMuroFachada(ContextoFachada& ctx);
