// The bench beam's small drawing routines: closing two parallel lines, a Z
// purlin with its cleat, a false-ceiling post with its seat. The module
// drawer runs the same routines with its collector (ContextoVigaBanco).
#pragma once

#include <memory>

#include "bench_beam/contexto.h"

// Adds the line from the start of LINEA1 to the start of LINEA2, then the
// line from the end of LINEA1 to the end of LINEA2, on the current layer.
void unirExtremosLineas(const ContextoVigaBanco& ctx, const std::shared_ptr<acad::Line>& linea1,
                        const std::shared_ptr<acad::Line>& linea2);

// The Z purlin section (web 100, flanges 44 and 50, lips 18) with the foot of
// its web at PUNTOCORREA, colour 2 on the current layer, and its cleat, colour
// 1 on layer "0". A VOLTEOCORREA other than 0 turns both over about the web's
// line (pi mirrors them across it); an ANGULOCORREA other than 0 then turns
// them about PUNTOCORREA. A failure shows "Error en tiempo de ejecucion" and
// ends the routine, keeping what was drawn.
void dibujarCorrea(const ContextoVigaBanco& ctx, const Punto& puntoCorrea, double anguloCorrea,
                   double volteoCorrea);

// One false-ceiling post at PUNTOMONTANTE up to the line y = M·x + C, 30
// wide, with its 30 by 30 seat of width 2. The stand-alone drawing labels
// the post's height ("1000 mm.", colour 4, reading upwards) and puts the seat
// on "correas"; the module drawer's post has no label and no layer.
void dibujarMontante(const ContextoVigaBanco& ctx, const Punto& puntoMontante, double m, double c,
                     double alturaTextoBanco);
