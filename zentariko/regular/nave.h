// One nave of the regular ZENTARIKO plan: its plan share and the cross-section
// of its portal frame.
#pragma once

#include "estado/EstadoPrograma.h"
#include "zentariko/comun/nave.h"

// Draws the nave into estado.comun.acadDoc's model space.
void dibujarNaveZentariko(EstadoPrograma& estado, const NaveZentariko& nave);
