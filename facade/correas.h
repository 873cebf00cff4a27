// Stage 4 of the facade section: the facade purlins on the column's outer
// face, from the wall top up to just under the column top, and the
// insulation between them for the sandwich panels.
#pragma once

#include "facade/contexto.h"

inline constexpr const char* kBloqueCorrea = "\\c1252.dwg";

// The purlin row: distance of the top purlin under the column top, height
// of the row, gaps (the row holds numVanos + 1 purlins) and spacing, always
// below 1500. numVanos is 0 when the row has no height of its own.
struct FilaCorreasFachada {
    double distanciaCorreaSuperior = 0;
    double alturaZonaCorreas = 0;
    int numVanosCorreas = 0;
    double separacionCorreas = 0;
};
FilaCorreasFachada calcularFilaCorreasFachada(int alturaPilar, int alturaMuro, int vueloPinon);

void dibujarCorreasFachada(ContextoFachada& ctx);
