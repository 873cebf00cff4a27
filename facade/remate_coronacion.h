// Stage 9 of the facade section: the crown flashing.
#pragma once

#include "facade/contexto.h"

void dibujarRemateCoronacion(ContextoFachada& ctx);
