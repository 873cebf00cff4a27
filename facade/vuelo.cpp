#include "facade/vuelo.h"

#include "facade/correas.h"

using namespace fachada_dibujo;

void dibujarVueloPinon(ContextoFachada& ctx) {
    const auto& f = ctx.f();
    if (f.vueloPinon == 0) return;
    const double v = f.vueloPinon, Q = ctx.Q, x0 = ctx.x0;
    const double yA = ctx.y0 + f.alturaPilar;
    const double yB = yA + ctx.alturaSobrePilar;  // top of the band: the cladding's rise
    const double xBanda = x0 - 102 - Q - v;       // band's inner face
    const double xTexto = x0 - 713 - Q - v;       // where every label of the overhang starts

    // Overhang band: 23 thick, nine lines 2.875 apart, faces on their own layer.
    for (int k = 0; k <= 8; ++k) {
        const double x = xBanda - 2.875 * k;
        linea(ctx, pt(x, yB), pt(x, yA - 100),
              k == 0 || k == 8 ? "CIERRE_EXTERIOR" : "CIERRE_EXTERIOR_RELLENO");
    }
    const double yM = (yB + yA - 100) / 2;
    rotulo(ctx, {{pt(x0 - 113 - Q - v, yM), pt(xTexto, yM)}}, "Chapa perfilada", pt(xTexto, yM),
           kAlineacionIzquierdaAbajo);
    linea(ctx, pt(xBanda, yB), pt(x0 - 125 - Q - v, yB), "CIERRE_EXTERIOR");

    // Overhang profile: with a false terrace its upper lines stop at the post's inner face.
    const bool terraza = f.falsaTerraza == "Si";
    const double xPerfil = terraza ? x0 + 184 - Q - v : xBanda;
    linea(ctx, pt(xPerfil, yA - 10), pt(x0, yA - 10), "ESTRUCTURA_CIERRE");
    linea(ctx, pt(x0, yA - 15), pt(xPerfil, yA - 15), "ESTRUCTURA_CIERRE");
    linea(ctx, pt(x0, yA - 95), pt(xPerfil, yA - 95), "ESTRUCTURA_CIERRE");
    linea(ctx, pt(x0, yA - 100), pt(x0 - 101 - Q - v, yA - 100), "ESTRUCTURA_CIERRE");

    bloque(ctx, kBloqueCorrea, pt(x0 + 24 - Q - v, terraza ? yA - 100 : yA - 95), "ESTRUCTURA_CIERRE");

    // Drip flashing under the overhang, back to the facade cladding.
    const double xi = x0 - 101 - Q - v, xg = x0 - 151 - Q - v, xr = x0 - 51 - Q - v;
    const double c = 24.7487;
    linea(ctx, pt(xi, yA - 100), pt(xi, yA - 30), "REMATES");
    linea(ctx, pt(xi, yA - 100), pt(xg, yA - 100), "REMATES");
    linea(ctx, pt(xg, yA - 140), pt(xg, yA - 100), "REMATES");
    rotulo(ctx, {{pt(xg, yA - 120), pt(xTexto, yA - 120)}}, "'vierteaguas-vuelo'", pt(xTexto, yA - 120),
           kAlineacionIzquierdaAbajo);
    rotulo(ctx, {}, "Remate", pt(xTexto, yA - 60), kAlineacionIzquierdaAbajo);
    linea(ctx, pt(xg, yA - 140), pt(xr, yA - 140), "REMATES");
    linea(ctx, pt(xr + c, yA - 140 + c), pt(xr, yA - 140), "REMATES");
    linea(ctx, pt(xr + c, yA - 140 + c), pt(x0 - 125 - Q, yA - 140 + c), "REMATES");
    linea(ctx, pt(x0 - 125 - Q, yA - 140 + c - 30), pt(x0 - 125 - Q, yA - 140 + c), "REMATES");
}
