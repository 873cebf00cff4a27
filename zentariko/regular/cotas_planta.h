// Dimensions of one nave's plan.
#pragma once

#include <vector>

#include "estado/EstadoPrograma.h"
#include "zentariko/comun/nave.h"

// Positions of the frame chain: the nave's start, the intermediate frame
// positions that lie within the nave, the nave's end.
std::vector<double> posicionesCadenaPorticos(const EstadoPrograma& estado, const NaveZentariko& nave);
