/*
 * Draws one filled column in plan: a closed rectangle over x0..x1 and y0..y1, plus a solid hatch
 * whose outer loop is a second copy of that rectangle.
 */
#include "zentariko/comun/pilares.h"

#include "kit/geometria.h"

void dibujarPilarRelleno(EstadoPrograma& estado, double x0, double x1, double y0, double y1) {
    auto& ms = documentoDibujo(estado).ModelSpace();
    const acad::DoubleList v{x0, y0, 0, x0, y1, 0, x1, y1, 0, x1, y0, 0, x0, y0, 0};
    ms.AddPolyline(v)->Layer("pilares");
    auto relleno = ms.AddHatch(0, "SOLID", true);
    // The hatch's boundary stays on whatever layer is current.
    auto borde = ms.AddPolyline(v);
    relleno->AppendOuterLoop({borde});
    relleno->Layer("pilares");
}
