// Plan of one nave: longitudinal axes, frames with their axes, filled column
// outlines and rafter lines, and the facade columns.
#pragma once

#include "estado/EstadoPrograma.h"
#include "zentariko/comun/nave.h"

// Frame position i (0 to n + 1) of the nave, from the building's origin.
double posicionPortico(const EstadoPrograma& estado, const NaveZentariko& nave, int i);

void dibujarEjesLongitudinales(EstadoPrograma& estado, const NaveZentariko& nave);
void dibujarPorticosPlanta(EstadoPrograma& estado, const NaveZentariko& nave);
void dibujarPilaresFachada(EstadoPrograma& estado, const NaveZentariko& nave);
