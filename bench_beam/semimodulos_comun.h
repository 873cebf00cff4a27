// Pieces both half-modules and the ridge end plate share.
#pragma once

#include "bench_beam/contexto.h"

// The valley joint of the standard neighbouring module: where the outer
// faces of its blind chord meet those of the next 55-degree face.
struct UnionValle {
    double pendiente;  // slope of the line through both corners
    Punto superior;    // corner of the upper outer faces
};
UnionValle unionValleEstandar(const PendientesVigaBanco& p);
inline double pendienteUnionValleEstandar(const PendientesVigaBanco& p) {
    return unionValleEstandar(p).pendiente;
}

// The x of the blind chord's valley end on the outer face of its upper
// flange: where that face meets the end plate's face towards the ridge.
double xValleCiego(const PendientesVigaBanco& p);

// The pair of ridge plates about the ridge x = W3: four vertical lines from
// placaCumbreraArriba above to placaCumbreraAbajo below the 7-degree axis,
// and the top and bottom edges. Sets puntos.puntoPlacaCumbrera to (W3, lower
// end of the plates).
void dibujarPlacasCumbrera(const ContextoVigaBanco& ctx, double semimoduloLucernario);

// The module's post under the ridge: head plate under puntoPlacaCumbrera,
// foot plate on puntoBase's level, shaft between; three closed outlines.
void dibujarMontanteCumbrera(const ContextoVigaBanco& ctx);
