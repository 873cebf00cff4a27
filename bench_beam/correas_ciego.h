// Purlins of the blind half-module and their dimension chains.
#pragma once

#include <string>

#include "bench_beam/contexto.h"

// The stand-alone drawing's purlins of the blind half, by roof type, with
// their dimensions on "cotas"; first sets longitudCordonCiego. Draws on the
// current layer ("correas").
void dibujarCorreasCiego(const ContextoVigaBanco& ctx, double semicanto, const std::string& tipoCubierta);

// The module drawer's purlins of the blind half (480 / 300 / 1300, no
// dimensions); sets longitudCordonCiego.
void dibujarCorreasCiegoSimple(const ContextoVigaBanco& ctx);
