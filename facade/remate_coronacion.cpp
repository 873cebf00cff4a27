/*
 * Draws the crown flashing on layer REMATES. It draws a fixed hooked profile hung from point A,
 * labels it, and then adds a return whose shape depends on the false terrace and the gable case. A
 * sits 125 + Q + vueloPinon left of x0, and profundidadRemateCoronacion sets how far it sits below
 * the cladding's top.
 */
#include "facade/remate_coronacion.h"

#include "kit/mensajes.h"

using namespace fachada_dibujo;

double profundidadRemateCoronacion(const EstadoFachada& f) {
    if (f.casoPinon == 3) return 94;
    if (f.casoPinon == 4) return 95;
    if (f.tipoChapa == 0 || f.tipoChapa == 2) return 75;
    if (f.falsaTerraza == "Si") return 75;
    return 100;
}

void dibujarRemateCoronacion(ContextoFachada& ctx) {
    const auto& f = ctx.f();
    const double x0 = ctx.x0, X = ctx.desplazamientoVuelo;
    const double yA = ctx.y0 + f.alturaPilar, U = ctx.alturaSobrePilar;
    // Case 3, for example, puts A 94 below yA + U.
    const Punto A = pt(x0 - 125 - ctx.Q - f.vueloPinon, yA + U - profundidadRemateCoronacion(f));
    auto mas = [](const Punto& p, double dx, double dy) { return pt(p.x + dx, p.y + dy); };
    const Punto B = mas(A, 0, 30), P = mas(A, -30, 30), D = mas(A, -30, 110), E = mas(A, 70, 110);
    // 14.142 on both axes makes the slanted leg from E 20 long at 45 degrees (14.142 × √2 ≈ 20).
    const Punto F = mas(E, 14.142, -14.142);

    linea(ctx, A, B, "REMATES");
    linea(ctx, P, B, "REMATES");
    linea(ctx, P, D, "REMATES");
    rotulo(ctx, {{mas(A, -30, 70), mas(A, -592, 70)}}, "Remate 'coronación'", mas(A, -592, 70),
           kAlineacionIzquierdaAbajo);
    linea(ctx, E, D, "REMATES");
    linea(ctx, E, F, "REMATES");

    // The check comes after the common profile, so a case outside 1 to 4 still gets the hook and
    // label before the warning stops the drawing.
    if (f.casoPinon < 1 || f.casoPinon > 4) {
        mostrarAviso("error en caso de piñon");
        return;
    }
    // The false terrace is checked before the case: its return runs to 215 right of x0 + X and
    // drops 70.
    if (f.falsaTerraza == "Si") {
        const Punto J = pt(x0 + X + 215, F.y), K = pt(J.x, F.y - 70);
        linea(ctx, J, F, "REMATES");
        linea(ctx, J, K, "REMATES");
    } else if (f.casoPinon <= 2) {
        // Runs to 203 short of the column axis and turns down there.
        const Punto G = pt(x0 + ctx.C / 2 - 203, F.y);
        // The drop ends 200 below the cladding top for case 1 and 90 below it for case 2.
        const Punto H = pt(G.x, yA + U - (f.casoPinon == 1 ? 200 : 90));
        linea(ctx, G, F, "REMATES");
        linea(ctx, G, H, "REMATES");
    } else {
        // Cases 3 and 4 run 160 along, drop 32, then turn 30 outward.
        const Punto G = mas(F, 160, 0), H = mas(G, 0, -32), I = mas(H, 30, 0);
        linea(ctx, G, F, "REMATES");
        linea(ctx, G, H, "REMATES");
        linea(ctx, I, H, "REMATES");
    }
}
