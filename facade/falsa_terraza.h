// Stage 7 of the facade section: the false terrace; sets ctx.desplazamientoVuelo.
#pragma once

#include "facade/contexto.h"

void dibujarFalsaTerraza(ContextoFachada& ctx);
