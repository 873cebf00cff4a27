// The frame section of one nave and its roof slopes, as both plans draw
// them: the near half, the near slope, the far half, the far slope. NAVE
// carries the height the nave is drawn with (the computed one when the free
// interior height is set) and the absolute Y of its near column axis.
#pragma once

#include "estado/EstadoPrograma.h"
#include "zentariko/comun/nave.h"
#include "zentariko/comun/seccion_estado.h"

// Frame section, near half, with its height dimensions.
void dibujarSeccionIzquierda(EstadoPrograma& estado, const NaveZentariko& nave, EstadoSeccionNave& sec);
// Frame section, far half.
void dibujarSeccionDerecha(EstadoPrograma& estado, const NaveZentariko& nave, EstadoSeccionNave& sec);
// The slopes alone: purlins with their plan lines, gutter or valley, roof
// sheet (and on the far slope the ridge cap), without crane items or feet.
// The near slope sets sec.cantoCorrea and the sheet's ridge ends that the
// far slope reads.
void dibujarFaldonIzquierdo(EstadoPrograma& estado, const NaveZentariko& nave, EstadoSeccionNave& sec);
void dibujarFaldonDerecho(EstadoPrograma& estado, const NaveZentariko& nave, EstadoSeccionNave& sec);
