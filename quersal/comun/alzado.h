// The longitudinal elevation of a QUERSAL building's module row, as both
// plans draw it.
#pragma once

#include "estado/EstadoPrograma.h"

// The longitudinal elevation of the module row of length T, its first
// module's start at (X0, Y0 + origenY − longitudModulo): one module drawer
// call per module (records into estado.quersal.modulosVigaBanco and
// PLAN.vigaRedActual), columns, posts, footing and floor lines, half-module
// and height dimensions and the band. The regular plan draws it at (0, 0),
// the irregular one at the outline's least corner.
void dibujarAlzadoQuersal(EstadoPrograma& estado, EstadoPlantaQuersal& plan, double X0, double Y0,
                          double longitudModulo, double alturaNave, double alturaTexto, double origenY,
                          double T);
