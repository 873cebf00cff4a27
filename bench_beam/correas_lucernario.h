// Purlins of the skylight half-module and their dimension chains.
#pragma once

#include <string>

#include "bench_beam/contexto.h"

// The stand-alone drawing's purlins of the skylight half, by roof type, with
// their dimensions on "cotas"; first sets longitudCordonLucernario and
// longitudCordonCubierta. Draws on the current layer ("correas").
void dibujarCorreasLucernario(const ContextoVigaBanco& ctx, double semicanto, const std::string& tipoCubierta,
                              double alturaTextoBanco, const std::string& tipoLucernario);

// The module drawer's purlins of the skylight half (sheet roof, no
// dimensions); sets the two chord lengths and xSegundaCorreaLucernario.
void dibujarCorreasLucernarioSimple(const ContextoVigaBanco& ctx);
