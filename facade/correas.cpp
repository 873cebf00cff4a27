/*
 * Works out the facade purlin row from the column height, wall height and gable overhang, then
 * draws it. Purlin blocks go from the top purlin down to the wall top, the label goes at the
 * middle gap, and for the sandwich sheet types an insulation outline is drawn between each purlin
 * and the one above it.
 */
#include "facade/correas.h"

#include <cmath>

using namespace fachada_dibujo;

FilaCorreasFachada calcularFilaCorreasFachada(int alturaPilar, int alturaMuro, int vueloPinon) {
    FilaCorreasFachada r;
    // The top purlin sits 150 under the column top with a gable overhang, and 60 without one.
    r.distanciaCorreaSuperior = vueloPinon != 0 ? 150 : 60;
    r.alturaZonaCorreas = alturaPilar - r.distanciaCorreaSuperior - alturaMuro;
    if (r.alturaZonaCorreas < 0) return r;  // no room for a row under the top purlin
    // There is one gap more than whole 1500s fit, so the spacing stays under 1500. For example,
    // column 7000, wall 2000 and no overhang give a height of 4940, floor(4940 / 1500) + 1 = 4
    // gaps of 1235, and five purlins.
    r.numVanosCorreas = static_cast<int>(std::floor(r.alturaZonaCorreas / 1500)) + 1;
    r.separacionCorreas = r.alturaZonaCorreas / r.numVanosCorreas;
    return r;
}

void dibujarCorreasFachada(ContextoFachada& ctx) {
    const auto& f = ctx.f();
    const double x0 = ctx.x0, y0 = ctx.y0;
    const auto fila = calcularFilaCorreasFachada(f.alturaPilar, f.alturaMuro, f.vueloPinon);

    // A wall at or above the column top, or less than the top purlin's
    // distance under it, leaves room for one purlin only, at the column top.
    if (f.alturaPilar <= f.alturaMuro || fila.alturaZonaCorreas < 0) {
        bloque(ctx, kBloqueCorrea, pt(x0, y0 + f.alturaPilar), "ESTRUCTURA_CIERRE");
        return;
    }

    const bool sandwich = f.tipoChapa == 2 || f.tipoChapa == 3;
    const double sep = fila.separacionCorreas;
    // The index of the middle gap, which carries the row's label; with 4 gaps, k = 2.
    const int km = fila.numVanosCorreas / 2;
    for (int k = 0; k <= fila.numVanosCorreas; ++k) {
        // k counts down from the top purlin, so k = numVanosCorreas lands exactly on the wall top,
        // y0 + alturaMuro.
        const double yk = y0 + f.alturaPilar - fila.distanciaCorreaSuperior - k * sep;
        bloque(ctx, kBloqueCorrea, pt(x0, yk), "ESTRUCTURA_CIERRE");
        if (k == km)
            rotulo(ctx,
                   {{pt(x0 - 50, yk), pt(x0 - 50, yk - 75)}, {pt(x0 - 50, yk - 75), pt(x0 - 900, yk - 75)}},
                   "Correa de Fachada", pt(x0 - 900, yk - 75), kAlineacionIzquierdaAbajo);
        // Insulation fills the gap above each purlin, from 50 over it up to the next purlin. The
        // top purlin (k = 0) has no gap above it in the row, so it gets none.
        if (sandwich && k != 0) {
            polilinea(ctx,
                      {pt(x0 - 45, yk + 50), pt(x0 - 45, yk + sep), pt(x0 - 125, yk + sep),
                       pt(x0 - 125, yk + 50), pt(x0 - 45, yk + 50)},
                      "AISLAMIENTO_CUBIERTA-PIÑON");
            if (k == km) {
                // The middle height of the insulation strip, which spans yk + 50 to yk + sep.
                const double ya = yk + (sep + 50) / 2;
                rotulo(ctx, {{pt(x0 - 85, ya), pt(x0 + 1275, ya)}}, "Aislamiento", pt(x0 + 1275, ya + 10),
                       kAlineacionDerecha);
            }
        }
    }
}
