// Gable height from the bench-beam length.
#pragma once

#include <cstdint>

#include "estado/EstadoPrograma.h"

// The gable height in whole mm (half to even) of a bench beam of length L:
// the height, 20 mm before mid-length, of the 7-degree roof line whose blind
// half rises at 24.5 degrees, lowered by 13.3 mm. Writes pi and the gable
// part of the stand-alone bench beam's slope set (a bench beam drawn later
// computes its own set again). 10000 gives 2263.
int32_t calcularAlturaPinon(EstadoPrograma& estado, int32_t longitud);
