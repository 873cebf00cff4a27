// Column feet, ground line and span dimension of the frame section.
#pragma once

#include "estado/EstadoPrograma.h"
#include "zentariko/comun/seccion_estado.h"

// Base plate and two anchor bolts of a column whose axis is at YC, base level
// XB, outer face YO and inner face YI; O is the outward direction (-1 near,
// +1 far).
void dibujarPiePilar(EstadoPrograma& estado, double xb, double yo, double yi, double yc, double o);

// Near column foot from points 6 and 8; leaves puntoSueloIzda.
void dibujarDetallePilarIzquierdo(EstadoPrograma& estado, EstadoSeccionNave& sec, double yOrigen,
                                  double luzNave);

// Ground line, span dimension and, for the last nave, the far column foot.
void acotarLuzYDetallePilarDerecho(EstadoPrograma& estado, EstadoSeccionNave& sec, double yOrigen,
                                   double luzNave, int16_t esUltima, double alturaTexto);
