// One nave of the irregular ZENTARIKO plan: a band along X over the whole
// picked outline, from yMinContorno + yOrigen to that plus the span, with
// everything in plan cut by the outline.
#pragma once

#include <functional>

#include "estado/EstadoPrograma.h"
#include "zentariko/comun/nave.h"

// The nave's arguments are the regular plan's (NaveZentariko), with yOrigen
// measured from yMinContorno and alturaPortico the height as typed; the
// nave's length and offsets are not read (every nave spans the outline).

// What the nave drawing calls for its frame section (the regular plan's
// section placed beside the outline). Empty: the real routine; tests may put
// a recorder in its place.
using DibujoSeccionIrregular =
    std::function<void(EstadoPrograma&, const NaveZentariko&, const ReglasColumnas&)>;

// Draws the nave in its stages: section rows and column rules, the axes of
// its edges, the frames with their columns, the columns on the outline, the
// frame section, the gable axes and plan dimensions. The section rows are
// chosen with the typed height; with alturaLibreInterior the drawing uses
// alturaPorticoCalculada. The caller's arguments are not changed.
void dibujarNaveIrregularZentariko(EstadoPrograma& estado, const NaveZentariko& nave,
                                   const DibujoSeccionIrregular& dibujarSeccion = {});

// ---- The stages, for callers and tests that need them one by one.

// Axis of the nave's near edge, and for the last nave of its far edge, cut by
// the outline: on "ejes", colour 3, linetype "Continuous".
void dibujarEjesBordesNave(EstadoPrograma& estado, const NaveZentariko& nave);

// The frames in plan cut by the outline, each stretch clipped to the nave's
// band [B, T]: axis on "ejes", the two frame lines on "portico" at half the
// near column's flange width, a filled near column at the stretch's lower
// end and a filled far column where the stretch itself ends inside (B, T].
void dibujarPorticosIrregulares(EstadoPrograma& estado, const NaveZentariko& nave);

// Filled square columns on every outline vertex and along every edge that is
// not horizontal, the edge cut where the frames cross it.
void dibujarPilaresContorno(EstadoPrograma& estado, const NaveZentariko& nave);

// Gable axes, the nave's span dimension and near-edge axis, the outline's
// far-side axis (last nave), overall length and frame-gap chains.
void acotarNaveIrregular(EstadoPrograma& estado, const NaveZentariko& nave);
