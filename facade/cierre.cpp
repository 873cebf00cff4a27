/*
 * Draws the cladding outside the purlins, from the wall top up to a cladding top, plus the inner
 * sheet of the sandwich types and the sheet labels. dibujarCierreFachada first sets
 * ctx.alturaSobrePilar and picks the cladding top. By tipoChapa it then draws either a band of
 * nine lines or whole trapezoidal ribs followed by one cut rib. The inner sheet's label is placed
 * from ctx.inicioUltimaGuia, so it depends on the label drawn just before it.
 */
#include "facade/cierre.h"

#include <cmath>

using namespace fachada_dibujo;

namespace {

constexpr double kPasoGreca = 172;

// Types 0 and 2 are horizontal, 1 and 3 vertical, and 2 and 3 sandwich. Any other value is
// neither, so it draws no outer sheet and is labelled "Chapa exterior".
bool esVertical(int tipoChapa) { return tipoChapa == 1 || tipoChapa == 3; }
bool esHorizontal(int tipoChapa) { return tipoChapa == 0 || tipoChapa == 2; }
bool esSandwich(int tipoChapa) { return tipoChapa == 2 || tipoChapa == 3; }

void bandaVertical(ContextoFachada& ctx, double yM, double cota) {
    const double x0 = ctx.x0;
    for (int k = 0; k <= 8; ++k) {
        const double x = x0 - 126 - 2.875 * k;
        linea(ctx, pt(x, yM), pt(x, cota), k == 0 || k == 8 ? "CIERRE_EXTERIOR" : "CIERRE_EXTERIOR_RELLENO");
    }
    linea(ctx, pt(x0 - 126, cota), pt(x0 - 149, cota), "CIERRE_EXTERIOR");
}

// The part of one more rib from (x0 - 155, yT) down to the wall top yM,
// R = yT - yM below one pitch, then the closing line along the wall top.
void grecaParcial(ContextoFachada& ctx, double yT, double yM, double R) {
    const double x0 = ctx.x0;
    const char* capa = "CIERRE_EXTERIOR";
    // 24, 77 and 101 are where the rib's slope, crest and return end, as in dibujarGrecaChapa. A
    // cut inside a slope is interpolated along it: R 12 meets the wall top at x0 - 177.
    if (R <= 24) {
        const double xCorte = x0 - 155 - 44 * R / 24;
        linea(ctx, pt(x0 - 155, yT), pt(xCorte, yM), capa);
        linea(ctx, pt(x0 - 155, yM), pt(xCorte, yM), capa);
    } else if (R <= 77) {
        linea(ctx, pt(x0 - 155, yT), pt(x0 - 199, yT - 24), capa);
        linea(ctx, pt(x0 - 199, yM), pt(x0 - 199, yT - 24), capa);
        linea(ctx, pt(x0 - 199, yM), pt(x0 - 155, yM), capa);
    } else if (R <= 101) {
        const double xCorte = x0 - 199 + 44 * (R - 77) / 24;
        linea(ctx, pt(x0 - 155, yT), pt(x0 - 199, yT - 24), capa);
        linea(ctx, pt(x0 - 199, yT - 77), pt(x0 - 199, yT - 24), capa);
        linea(ctx, pt(x0 - 199, yT - 77), pt(xCorte, yM), capa);
        linea(ctx, pt(x0 - 155, yM), pt(xCorte, yM), capa);
    } else {
        linea(ctx, pt(x0 - 155, yT), pt(x0 - 199, yT - 24), capa);
        linea(ctx, pt(x0 - 199, yT - 77), pt(x0 - 199, yT - 24), capa);
        linea(ctx, pt(x0 - 199, yT - 77), pt(x0 - 155, yT - 101), capa);
        linea(ctx, pt(x0 - 155, yM), pt(x0 - 155, yT - 101), capa);
        linea(ctx, pt(x0 - 155, yM), pt(x0 - 155, yM), capa);
    }
}

void perfilTrapezoidal(ContextoFachada& ctx, double yM, double cota) {
    const double x0 = ctx.x0;
    const double alturaChapa = cota - yM;
    // n whole ribs of 172 fit. For example, a sheet of 500 gives n 2, yT = cota - 344 and R = 156,
    // past 101, so the cut rib draws slope, crest, return and a valley down to yM.
    const int n = static_cast<int>(std::floor(alturaChapa / kPasoGreca));
    for (int j = 0; j < n; ++j) dibujarGrecaChapa(ctx, pt(x0 - 155, cota - kPasoGreca * j));
    // The partial rib starts where the whole ribs end, so a sheet lower than
    // one rib starts it at the cladding top, never under the wall top.
    const double yT = cota - kPasoGreca * n;
    grecaParcial(ctx, yT, yM, std::fmod(alturaChapa, kPasoGreca));

    // Two omega lines of width 2, at x0 - 154 and x0 - 126, run from cota down to the wall top.
    for (double x : {x0 - 154, x0 - 126}) {
        auto omega = polilinea(ctx, {pt(x, cota), pt(x, yM)}, "ESTRUCTURA_CIERRE");
        omega->SetWidth(0, 2, 2);
    }
    linea(ctx, pt(x0 - 155, cota), pt(x0 - 125, cota), "ESTRUCTURA_CIERRE");
}

void chapaInterior(ContextoFachada& ctx, double yM) {
    const double x0 = ctx.x0, yTope = ctx.y0 + ctx.f().alturaPilar;
    for (int k = 0; k <= 8; ++k) {
        const double x = x0 + 2.875 * k;
        linea(ctx, pt(x, yM), pt(x, yTope),
              k == 0 || k == 8 ? "CIERRE_INTERIOR_NAVE" : "CIERRE_INTERIOR_NAVE_RELLENO");
    }
    linea(ctx, pt(x0, yM), pt(x0 + 23, yM), "CIERRE_INTERIOR_NAVE");
    // Placed under the label drawn last before it (insulation, purlin or wall).
    const double yc = ctx.inicioUltimaGuia.y - 200;
    rotulo(ctx, {{pt(x0 + 12, yc), pt(x0 + 1275, yc)}}, "Chapa interior", pt(x0 + 1275, yc + 10),
           kAlineacionDerecha);
}

const char* textoChapa(int tipoChapa) {
    switch (tipoChapa) {
        case 0:
            return "Chapa horizontal";
        case 1:
            return "Chapa perfilada";
        case 2:
            return "Chapa exterior horizontal";
        default:
            return "Chapa exterior";
    }
}

}  // namespace

void dibujarGrecaChapa(ContextoFachada& ctx, const Punto& q) {
    const double qx = q.x, qy = q.y;
    const char* capa = "CIERRE_EXTERIOR";
    linea(ctx, pt(qx, qy), pt(qx - 44, qy - 24), capa);
    linea(ctx, pt(qx - 44, qy - 77), pt(qx - 44, qy - 24), capa);
    linea(ctx, pt(qx - 44, qy - 77), pt(qx, qy - 101), capa);
    linea(ctx, pt(qx, qy - 172), pt(qx, qy - 101), capa);
}

double calcularAlturaSobrePilar(const EstadoFachada& f) {
    return f.falsaTerraza == "Si" || f.casoPinon == 4 ? f.alturaPinon : 507;
}

void dibujarCierreFachada(ContextoFachada& ctx) {
    const auto& f = ctx.f();
    const double x0 = ctx.x0, y0 = ctx.y0;
    ctx.alturaSobrePilar = calcularAlturaSobrePilar(f);
    // With an overhang the cladding stops 100 below the column top. Without one it rises
    // alturaSobrePilar above it: a column of 6000 in case 1 without "Si" gives y0 + 6507.
    const double cota =
        f.vueloPinon != 0 ? y0 + f.alturaPilar - 100 : y0 + f.alturaPilar + ctx.alturaSobrePilar;
    const double yM = y0 + f.alturaMuro;

    // With an overhang and a wall up to the column top there is no outer
    // cladding; nor is there one when its top does not clear the wall top.
    if ((f.alturaPilar > f.alturaMuro || f.vueloPinon == 0) && cota > yM) {
        if (esVertical(f.tipoChapa))
            bandaVertical(ctx, yM, cota);
        else if (esHorizontal(f.tipoChapa))
            perfilTrapezoidal(ctx, yM, cota);
    }
    // The inner sheet is drawn even when the outer cladding was skipped above.
    if (esSandwich(f.tipoChapa)) chapaInterior(ctx, yM);

    // Labels sit 200 above the midpoint between wall top and column top: a wall of 1000 and a
    // column of 6000 give y0 + 3700. The omega label goes 200 higher.
    const double ys = y0 + f.alturaMuro + (f.alturaPilar - f.alturaMuro) / 2.0 + 200;
    rotulo(ctx, {{pt(x0 - 125 - ctx.Q / 2, ys), pt(x0 - 900, ys)}}, textoChapa(f.tipoChapa), pt(x0 - 900, ys),
           kAlineacionIzquierdaAbajo);
    if (esHorizontal(f.tipoChapa))
        rotulo(ctx, {{pt(x0 - 140, ys + 200), pt(x0 - 900, ys + 200)}}, "Perfil omega",
               pt(x0 - 900, ys + 200), kAlineacionIzquierdaAbajo);
}
