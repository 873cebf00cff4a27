// The drawing steps of one nave, in the order dibujarNaveZentariko runs them.
// NAVE carries the height the nave is drawn with (the computed one when the
// free interior height is set).
#pragma once

#include "estado/EstadoPrograma.h"
#include "zentariko/comun/nave.h"
#include "zentariko/comun/seccion.h"
#include "zentariko/comun/seccion_estado.h"

// Plan: axes, frames with their columns and rafter lines, facade columns.
void dibujarPlantaNave(EstadoPrograma& estado, const NaveZentariko& nave, EstadoSeccionNave& sec);
// Plan dimensions: span, facade chains, frame chains, overall length.
void acotarPlantaNave(EstadoPrograma& estado, const NaveZentariko& nave);
// The frame section's halves and slopes: zentariko/comun/seccion.h.

// Near roof slope (crane items at the near column first, column foot last).
void dibujarCorreasIzquierda(EstadoPrograma& estado, const NaveZentariko& nave, EstadoSeccionNave& sec);
// Far roof slope with the ridge cap (crane items first, ground line, span
// dimension and far column foot last).
void dibujarCorreasDerecha(EstadoPrograma& estado, const NaveZentariko& nave, EstadoSeccionNave& sec);
