// Stage 1 of the facade section: the column's outer face and its label, the
// column depth C, the inner face and the cap plate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "facade/contexto.h"

// Depth of the column for the profile type and the index of its size in
// the dialog's list; a "2 UPN" column takes the column-size table for its
// height without crane. 0 for an unknown type or an index off the list.
double calcularCantoPilarFachada(const std::string& nombrePerfil, int16_t indicePerfil, int16_t alturaPilar);

// Closes two lines end to end: start to start and end to end, on
// "ESTRUCTURA_Q2B".
void unirExtremosLineasEstructura(ContextoFachada& ctx, const std::shared_ptr<acad::Line>& primera,
                                  const std::shared_ptr<acad::Line>& segunda);

// Draws the stage and sets ctx.C.
void dibujarPilarFachada(ContextoFachada& ctx);
