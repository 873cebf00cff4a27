// Plane geometry of the drawing kit: lines y = m·x + b, parallels, lengthened
// segments, bulges, distances, and the few line-drawing routines the
// generators share. Millimetres; x and y of the points are read, z is
// ignored, and every point made has z = 0.
//
// Inputs that have no result (a vertical segment where a slope is needed, a
// slope of 0 for calcularXEnRecta, two equal slopes, a bulge of a whole turn)
// raise acad::Error with a Spanish description instead of giving an
// infinite or undefined number; the generators never pass them.
#pragma once

#include <memory>
#include <string>

#include "estado/EstadoPrograma.h"
#include "estado/tipos.h"
#include "platform/acad/acad.h"

// ------------------------------------------------------------ calculation

// The line through p and q: {slope, intercept, arctan(slope)}.
DatosRecta calcularRecta(const Punto& p, const Punto& q);

// The x at which the line y = m·x + b reaches the ordinate y.
double calcularXEnRecta(double y, double m, double b);

// Intersection of y = m1·x + b1 and y = m2·x + b2: {x, y, 0}.
DatosRecta calcularInterseccionRectas(double m1, double b1, double m2, double b2);

// The segment p–q moved sideways by d: for d > 0 a rising segment moves
// below right, a falling one above right, a horizontal one down and a
// vertical one right (p equal to q counts as vertical). A negative d moves
// it the other way. pDesplazado and qDesplazado receive the moved ends.
void calcularParalela(const Punto& p, const Punto& q, double d, Punto& pDesplazado, Punto& qDesplazado);

// Intercept of the parallel to p–q at distance d (sides as calcularParalela).
double calcularOrdenadaParalela(const Punto& p, const Punto& q, double d);

// The segment p–q lengthened by d1 beyond p and by d2 beyond q (negative
// values shorten it). Not defined for a vertical segment.
void calcularProlongacion(const Punto& p, const Punto& q, double d1, double d2, Punto& pNuevo, Punto& qNuevo);

// a if a > b, else b; a if a < b, else b (equal values give b).
double calcularMaximo(double a, double b);
double calcularMinimo(double a, double b);

// Bulge of a clockwise arc through ANGULO degrees: −tan(angulo / 4) for
// 0 < angulo ≤ 180; −angulo and 360 − angulo give the same value.
double calcularBulge(double angulo);

// Distance from p to q in the XY plane.
double calcularDistancia(const Punto& p, const Punto& q);

// Haunch length along the rafter: 0.2 × span under 40 m, else 0.25 × span.
double calcularLongitudCartela(double luz);

// Depth (base and knee) of a column carrying a crane, from the span in mm:
// 400 under 25 m, 500 under 30 m, 625 under 40 m, 750 from 40 m on.
int calcularCantoPilarGrua(double luz);

// ------------------------------------------------------------ drawing
// These add to the model space of estado.comun.acadDoc; with no drawing
// attached they raise acad::Error.

// The document the generators draw in; acad::Error when none is attached.
acad::Document& documentoDibujo(EstadoPrograma& estado);

// Adds the segment p–q moved sideways by d (calcularParalela), from the
// moved p to the moved q, on the current layer, and returns it.
std::shared_ptr<acad::Line> dibujarParalela(EstadoPrograma& estado, const Punto& p, const Punto& q, double d);

// Adds the segment p–q lengthened by d1 beyond p and d2 beyond q, from the
// new p to the new q, on the current layer, and returns it.
std::shared_ptr<acad::Line> dibujarProlongacion(EstadoPrograma& estado, const Punto& p, const Punto& q,
                                                double d1, double d2);

// Adds the line from linea1's start to linea2's start and the line from
// linea1's end to linea2's end, both on the layer CAPA.
// Both must be lines (acad::Error otherwise).
void unirExtremosLineasEnCapa(EstadoPrograma& estado, const acad::EntityPtr& linea1,
                              const acad::EntityPtr& linea2, const std::string& capa);
