// Cut points of construction lines with a picked outline: their sorts, and
// the test of a point inside the outline.
#pragma once

#include <array>

#include "estado/EstadoPrograma.h"
#include "estado/tipos.h"
#include "platform/acad/acad.h"

// A pair of cut-point arrays holds at most this many points.
inline constexpr int kMaxCortes = 101;
using ArrayCortes = std::array<double, kMaxCortes>;

// Put the first N cut points in ascending order of y (of x), exchanging the
// entries of both arrays together; entries from N on are left alone. Equal
// keys are never exchanged with each other (the order is that of a plain
// exchange sort, not a stable one). N of 0 or 1 changes nothing; N outside
// 0 to 101 raises acad::Error and changes nothing.
void ordenarCortesPorY(ArrayCortes& cortesX, ArrayCortes& cortesY, int n);
void ordenarCortesPorX(ArrayCortes& cortesX, ArrayCortes& cortesY, int n);

// The error that PointIsInsidePolyline raises for an outline of another kind.
inline constexpr long kErrorNoEsPolilinea = -2147221504;  // 0x80040000

// True when PUNTO lies inside OUTLINE (a polyline of either kind or a
// region). A polyline is judged by puntoDentroDeContorno (kit/contorno.h):
// counting the crossings of a ray goes wrong when the ray passes through a
// vertex or along an edge (the notch of an L-shaped plot), so the count is
// kept for regions only: a temporary ray from the point towards larger y,
// added to the model space of estado.comun.acadDoc and deleted again, cuts
// the region an odd number of times. Another kind of outline raises
// acad::Error number kErrorNoEsPolilinea, source "PointIsInsidePolyline",
// "An <ObjectName> was passed rather than a polyline.", and draws nothing.
bool PointIsInsidePolyline(EstadoPrograma& estado, const acad::EntityPtr& outline, const Punto& punto);
