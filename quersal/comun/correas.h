// Where the purlins of one bench-beam module stand along the row, in module
// coordinates (from the module's start, before any mirroring): the same
// rows for the regular plan, nave by nave, and the irregular plan, across
// the whole outline.
#pragma once

#include <vector>

#include "estado/tipos.h"

// The purlins of a module with skylight half S and blind half C and record
// R, in drawing order: the 55-degree face's top purlin, the 7-degree roof's
// first and last, its intermediate ones, the face's lowest; the blind roof's
// first and last, its intermediate ones; the face's second purlin when the
// record has one. A half of 0 has no purlins.
std::vector<double> posicionesCorreasModulo(const ModuloVigaBanco& r, double S, double C, double pi);
