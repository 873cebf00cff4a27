// Dimensions and axes that both QUERSAL plans draw alike, each given where
// its module row starts and where its dimension lines lie.
#pragma once

#include <cstdint>

#include "estado/quersal.h"
#include "platform/acad/acad.h"

// The half-module chain: one dimension per half-module along Y = yLinea,
// for modules 1 to numModulos, first half then second half (the skylight
// half first when orientacion is 0, else the blind half), from X = xInicio;
// each text at Y = yCota over the middle of its half-module. A half-module
// of 0 gets its dimension too, measuring 0.
void acotarSemimodulosQuersal(acad::ModelSpace& ms, const EstadoQuersal& quersal, int16_t numModulos,
                              int16_t orientacion, double xInicio, double yLinea, double yCota);

// An axis from (x1, y1) to (x2, y2): LinetypeScale 500 / alturaTexto, then
// layer "ejes".
void ejeQuersal(acad::ModelSpace& ms, double alturaTexto, double x1, double y1, double x2, double y2);

// The section's dimensions, in this order: the span on the floor (X = xt +
// alturaNave, text 6 text heights beyond), the far column's height (last
// nave) and the near column's height (first nave), texts 6 text heights
// outside their column lines. xt is the column tops' X.
void acotarSeccionNaveQuersal(acad::ModelSpace& ms, double xt, double alturaNave, double yNear, double yFar,
                              double alturaTexto, bool primera, bool ultima);
