// The drawing steps of one nave, in the order dibujarNaveZentariko runs them.
// NAVE carries the height the nave is drawn with (the computed one when the
// free interior height is set).
#pragma once

#include "estado/EstadoPrograma.h"
#include "zentariko/comun/nave.h"
#include "zentariko/comun/seccion_estado.h"

// Plan: axes, frames with their columns and rafter lines, facade columns.
void dibujarPlantaNave(EstadoPrograma& estado, const NaveZentariko& nave, EstadoSeccionNave& sec);
// Plan dimensions: span, facade chains, frame chains, overall length.
void acotarPlantaNave(EstadoPrograma& estado, const NaveZentariko& nave);
// Frame section, near half, with its height dimensions.
void dibujarSeccionIzquierda(EstadoPrograma& estado, const NaveZentariko& nave, EstadoSeccionNave& sec);
// Frame section, far half.
void dibujarSeccionDerecha(EstadoPrograma& estado, const NaveZentariko& nave, EstadoSeccionNave& sec);
// Near roof slope (crane items at the near column first, column foot last).
void dibujarCorreasIzquierda(EstadoPrograma& estado, const NaveZentariko& nave, EstadoSeccionNave& sec);
// Far roof slope with the ridge cap (crane items first, ground line, span
// dimension and far column foot last).
void dibujarCorreasDerecha(EstadoPrograma& estado, const NaveZentariko& nave, EstadoSeccionNave& sec);
// The slopes alone: purlins with their plan lines, gutter or valley, roof
// sheet (and on the far slope the ridge cap), without crane items or feet.
// The near slope sets sec.cantoCorrea and the sheet's ridge ends that the
// far slope reads.
void dibujarFaldonIzquierdo(EstadoPrograma& estado, const NaveZentariko& nave, EstadoSeccionNave& sec);
void dibujarFaldonDerecho(EstadoPrograma& estado, const NaveZentariko& nave, EstadoSeccionNave& sec);
