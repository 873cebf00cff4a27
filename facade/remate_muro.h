// Stage 10 of the facade section: the wall-top flashing.
#pragma once

#include "facade/contexto.h"

void dibujarRemateMuro(ContextoFachada& ctx);
