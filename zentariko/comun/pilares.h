// Columns in plan, as both ZENTARIKO plans draw them.
#pragma once

#include "estado/EstadoPrograma.h"

// Filled column outline: rectangle on "pilares" and a solid hatch of it.
void dibujarPilarRelleno(EstadoPrograma& estado, double x0, double x1, double y0, double y1);
