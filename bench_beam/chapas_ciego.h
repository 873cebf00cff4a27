// Roof sheets of the blind half-module.
#pragma once

#include <string>

#include "bench_beam/contexto.h"

// The stand-alone drawing's covering of the blind half by roof type, with
// its labels; sets yChapasCiego and hayChapasCiego when it draws sheets.
// Draws on the current layer ("cubierta").
void dibujarChapasCiego(const ContextoVigaBanco& ctx, const std::string& tipoCubierta, double semicanto,
                        double semimoduloLucernario, double espesorPlacaCumbrera, double alturaTextoBanco);

// The module drawer's sheet of the blind half ("Chapa", no labels).
void dibujarChapasCiegoSimple(const ContextoVigaBanco& ctx, double semicanto);
