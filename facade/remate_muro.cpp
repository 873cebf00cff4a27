/*
 * Draws the wall-top flashing at the wall's top yM on layer REMATES. It draws a drip hem, a cap
 * across to the cladding with a 60 drop, and the label.
 */
#include "facade/remate_muro.h"

using namespace fachada_dibujo;

void dibujarRemateMuro(ContextoFachada& ctx) {
    const auto& f = ctx.f();
    const int AM = f.alturaMuro, DM = f.distanciaMuro;
    // Drawn only for a wall of positive height that is lower than the column, or for any positive
    // wall when there is no overhang.
    if (!(AM > 0 && (AM < f.alturaPilar || f.vueloPinon == 0))) return;
    const double x0 = ctx.x0, yM = ctx.y0 + AM;
    // Projecting beyond the wall when the wall stands clear of the cladding, else flush with it.
    const double e = DM > ctx.Q + 125 ? x0 - DM - 35 : x0 - DM;
    // The cap stops 155 left of x0 for sheet types 0 and 2, else 125.
    const double c = f.tipoChapa == 0 || f.tipoChapa == 2 ? 155 : 125;
    const double xHem = x0 - DM - 15;

    linea(ctx, pt(xHem, yM - 20), pt(xHem, yM - 40), "REMATES");
    linea(ctx, pt(e, yM - 40), pt(xHem, yM - 40), "REMATES");
    linea(ctx, pt(e, yM - 40), pt(e, yM), "REMATES");
    rotulo(ctx, {{pt(e, yM - 20), pt(x0 - 900, yM - 20)}}, "Remate 'vierteaguas'", pt(x0 - 900, yM - 20),
           kAlineacionIzquierdaAbajo);
    linea(ctx, pt(x0 - c, yM), pt(e, yM), "REMATES");
    linea(ctx, pt(x0 - c, yM), pt(x0 - c, yM + 60), "REMATES");
}
