// The column outlines that both QUERSAL plans put on a column line in plan,
// each a closed five-vertex outline on layer "pilares". t is the line's
// column size (its depth along Y); yLinea the line's Y.
#pragma once

#include "platform/acad/acad.h"

// The column at a joint: 200 along X by t along Y, centred on (x, yLinea).
void pilarJuntaQuersal(acad::ModelSpace& ms, double x, double yLinea, double t);

// The post at a module start: 120 along X by t along Y.
void posteQuersal(acad::ModelSpace& ms, double x, double yLinea, double t);

// The overlap outline where two naves share a line without crane: t along X
// by 200 along Y, lying 150 to 350 beyond the near edge of the column band.
void contornoSolapeQuersal(acad::ModelSpace& ms, double x, double yLinea, double t);
