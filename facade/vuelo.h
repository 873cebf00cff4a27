// Stage 6 of the facade section: the gable overhang and its flashing.
#pragma once

#include "facade/contexto.h"

void dibujarVueloPinon(ContextoFachada& ctx);
