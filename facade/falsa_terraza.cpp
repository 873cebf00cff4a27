/*
 * Computes the overhang offset and the foot level of the parapet's back sheet, then draws the
 * false terrace on the post line. It draws purlin blocks, the post's four vertical lines with
 * label and top, the back sheet as nine vertical lines with a two-line label, and two tubes. The
 * offset is stored in the context before the terrace check, so it is set even when nothing is
 * drawn. Case 4 gets only the gable-top purlin and, with an overhang, the post.
 */
#include "facade/falsa_terraza.h"

#include "facade/correas.h"

using namespace fachada_dibujo;

double calcularDesplazamientoVuelo(const EstadoFachada& f, double Q) {
    return f.vueloPinon != 0 ? 24 - Q - f.vueloPinon : 0;
}

std::optional<double> pieChapaTrasdos(const EstadoFachada& f, double C, double X) {
    if (f.vueloPinon == 0) {
        switch (f.casoPinon) {
            case 1:
                return 360;
            case 2:
                return 650;
            case 3:
                return 508;
            default:
                return std::nullopt;
        }
    }
    // Against the post: does the gable block stand inside it, and 30 further in?
    auto porEncima = [&](double c, double holgura) { return (C / 2 - c) - (X + 160 + holgura) > 0; };
    switch (f.casoPinon) {
        case 1:
            if (!porEncima(236.24, 0)) return 320;
            return porEncima(236.24, 30) ? 435.3 : 415.3;
        case 2:
            // With the gable block pushed in, the sheet stands on the level
            // of the case's tube foot (no flashing under it).
            if (!porEncima(235.54, 0)) return 471.47;
            return porEncima(235.54, 30) ? 522.47 : 502.47;
        case 3:
            return 507;
        default:
            return std::nullopt;
    }
}

namespace {

// Rectangular tube 28 x 30 between post and back sheet, its top at Y.
void tuboTerraza(ContextoFachada& ctx, double x, double y) {
    auto p = polilinea(
        ctx, {pt(x + 161, y), pt(x + 161, y - 30), pt(x + 189, y - 30), pt(x + 189, y), pt(x + 161, y)},
        "ESTRUCTURA_CIERRE");
    for (int i = 0; i < 4; ++i) p->SetWidth(i, 2, 2);
}

}  // namespace

void dibujarFalsaTerraza(ContextoFachada& ctx) {
    const auto& f = ctx.f();
    const double X = calcularDesplazamientoVuelo(f, ctx.Q);
    ctx.desplazamientoVuelo = X;
    // Only the list's exact text "Si" draws the terrace.
    if (f.falsaTerraza != "Si") return;

    const double x = ctx.x0 + X;  // the post's outer face, the overhang's line
    const double yA = ctx.y0 + f.alturaPilar;
    const double yT = yA + f.alturaPinon;
    const bool vuelo = f.vueloPinon != 0;
    const bool caso4 = f.casoPinon == 4;

    // One purlin sits 50 under the gable top. The second sits about halfway up the gable and is
    // left out for case 4.
    bloque(ctx, kBloqueCorrea, pt(x, yT - 50), "ESTRUCTURA_CIERRE");
    const double yP = yA + (f.alturaPinon - (vuelo ? 105.0 : 110.0)) / 2;
    if (!caso4) bloque(ctx, kBloqueCorrea, pt(x, yP), "ESTRUCTURA_CIERRE");

    if (vuelo || !caso4) {
        // With an overhang the post starts 100 below the column top; without one, it starts at the
        // column top.
        const double pie = yA + (vuelo ? -100 : 0);
        linea(ctx, pt(x, pie), pt(x, yT), "ESTRUCTURA_CIERRE");
        linea(ctx, pt(x + 7.5, pie), pt(x + 7.5, yT), "ESTRUCTURA_CIERRE");
        const double yL = (pie + yT) / 2 - 200;
        rotulo(ctx, {{pt(x + 7.5, yL), pt(x + 7.5 - 745, yL)}}, "Bayoneta", pt(x + 7.5 - 745, yL),
               kAlineacionIzquierdaAbajo);
        linea(ctx, pt(x + 152.5, pie), pt(x + 152.5, yT), "ESTRUCTURA_CIERRE");
        linea(ctx, pt(x + 160, pie), pt(x + 160, yT), "ESTRUCTURA_CIERRE");
        linea(ctx, pt(x, yT), pt(x + 160, yT), "ESTRUCTURA_CIERRE");
    }
    // Case 4 has neither back sheet nor tubes.
    if (caso4) return;

    // When the gable case gives no foot level, the back sheet and its label are skipped, but the
    // tubes are still drawn.
    if (const auto pie = pieChapaTrasdos(f, ctx.C, X)) {
        const double yF = yA + *pie;
        for (int k = 0; k <= 8; ++k) {
            const double xk = x + 191 + 2.875 * k;
            linea(ctx, pt(xk, yF), pt(xk, yT),
                  k == 0 || k == 8 ? "CIERRE_INTERIOR_PETO" : "CIERRE_INTERIOR_PETO_RELLENO");
        }
        const double yK = (yF + yT) / 2 + 100;
        rotulo(ctx, {{pt(x + 202, yK), pt(x - 738, yK)}}, "de peto", pt(x - 738, yK + 10),
               kAlineacionIzquierdaAbajo);
        // The second line of the label has no leader; it stands 60 above "de peto".
        rotulo(ctx, {}, "Chapa 'trasdós'", pt(x - 738, yK + 70), kAlineacionIzquierdaAbajo);
        linea(ctx, pt(x + 191, yF), pt(x + 214, yF), "CIERRE_INTERIOR_PETO");
        linea(ctx, pt(x + 191, yT), pt(x + 214, yT), "CIERRE_INTERIOR_PETO");
    }
    // One tube hangs under the gable top and one under the middle purlin level yP.
    tuboTerraza(ctx, x, yT);
    tuboTerraza(ctx, x, yP);
}
