// The drawing fixture (tests/support/dibujo.h) with the ZENTARIKO layers, for
// the nave drawing tests.
#pragma once

#include "cad/preparar.h"
#include "tests/support/dibujo.h"
#include "zentariko/comun/seccion_estado.h"
#include "zentariko/regular/nave.h"

namespace lienzo {

struct Lienzo : soporte::Dibujo {
    Lienzo() : soporte::Dibujo(capasZentariko()) {}
};

using soporte::ap;
using soporte::cerca;
using soporte::hayLinea;
using soporte::mismoPunto;
using soporte::puntoCerca;

}  // namespace lienzo
