// The half-module row of the regular QUERSAL plan: the first distribution
// the main dialog works out from the row's length, and the length check of
// the module editor.
#pragma once

#include <cstdint>
#include <string>

#include "estado/quersal.h"

// A first distribution of the row: N modules; module 1 and module N with
// their first (F) and second (G) half-modules; modules 2 to N − 1 take half
// a module length each. F is the skylight half when orientacion is 0.
struct RepartoSemimodulos {
    int n = 0;
    double r = 0;  // what is left over once the whole modules are counted
    double primeroF = 0, primeroG = 0;
    double ultimoF = 0, ultimoG = 0;
};

// The distribution for module length L and row length T, with or without a
// bearing beam at the row's start (EVP) and end (TVP). L must be above 0.
RepartoSemimodulos repartirSemimodulos(double L, double T, bool evp, bool tvp);

// Writes a distribution of at most kMaxModulosQuersal modules into the row
// of Q (numModulos and both half-module arrays, by Q.orientacion): entries 1
// to 100 are cleared first, then modules 2 to n − 1, module 1 and module n
// in that order (n = 0 writes the module-n values to entry 0).
void aplicarReparto(EstadoQuersal& q, double L, const RepartoSemimodulos& reparto);

// The module editor's check: the rounded sum of the half-modules against the
// rounded row length. MENSAJE is the text shown when they differ.
struct ComprobacionModulos {
    bool cuadra = true;
    std::string mensaje;
};
ComprobacionModulos comprobarLongitudModulos(double suma, double longitudTotal);
