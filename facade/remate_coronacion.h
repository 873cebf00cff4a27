// Stage 9 of the facade section: the crown flashing.
#pragma once

#include "facade/contexto.h"

// Depth of the flashing's foot below the top of the cladding: 94 for case 3,
// 95 for case 4, 75 for horizontal sheets or a false terrace, else 100.
double profundidadRemateCoronacion(const EstadoFachada& f);

void dibujarRemateCoronacion(ContextoFachada& ctx);
