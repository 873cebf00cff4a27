// Roof sheets of the skylight half-module.
#pragma once

#include <string>

#include "bench_beam/contexto.h"

// The stand-alone drawing's covering of the skylight half by roof type, its
// flashings and labels; sets yChapasLucernario and hayChapasLucernario when
// it draws sheets. Draws on the current layer ("cubierta").
void dibujarChapasLucernario(const ContextoVigaBanco& ctx, const std::string& tipoCubierta, double semicanto,
                             double semimoduloLucernario, double espesorPlacaCumbrera,
                             double alturaTextoBanco);

// The module drawer's sheet of the skylight half ("Chapa", no labels); the
// ridge flashing only when SOLOLUCERNARIO is false (a blind half follows).
void dibujarChapasLucernarioSimple(const ContextoVigaBanco& ctx, double semicanto,
                                   double semimoduloLucernario, double espesorPlacaCumbrera,
                                   bool soloLucernario);
