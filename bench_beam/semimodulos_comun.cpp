/*
 * Geometry shared by both half-modules: the standard neighbouring module's valley joint, the blind
 * chord's valley x derived from it, the ridge plate pair and the ridge post. dibujarPlacasCumbrera
 * stores puntoPlacaCumbrera in ctx.puntos. dibujarMontanteCumbrera reads that point and puntoBase,
 * so the plates and a valley plate must be drawn before the post; dibujarPlacaCumbreraSimple calls
 * plates, then post.
 */
#include "bench_beam/semimodulos_comun.h"

#include <cmath>

#include "bench_beam/primitivas.h"
#include "bench_beam/semimodulos.h"

using namespace banco_dibujo;

UnionValle unionValleEstandar(const PendientesVigaBanco& p) {
    const double L = p.longitudEstandar, tL = p.tanLucernarioEstandar, tC = p.tanCiegoEstandar;
    auto esquina = [&](double ordenadaCiego, double ordenadaLucernario) {
        // The blind face y = ordenadaCiego + tC·x meets the next module's 55-degree face y = tL·(x
        // − L) + ordenadaLucernario; equating the two gives this x.
        const double x = (L * tL + ordenadaCiego - ordenadaLucernario) / (tL - tC);
        return pt(x, ordenadaCiego + x * tC);
    };
    const Punto u = esquina(p.ordenadaCiegoEstandarAlaSuperior, p.ordenadaLucernarioEstandarAlaSuperior);
    const Punto l = esquina(p.ordenadaCiegoEstandarAlaInferior, p.ordenadaLucernarioEstandarAlaInferior);
    // The slope runs from the upper corner to the lower; equal x values leave the quotient without
    // a finite value.
    return {(l.y - u.y) / (l.x - u.x), u};
}

double xValleCiego(const PendientesVigaBanco& p) {
    const UnionValle u = unionValleEstandar(p);
    const double mj = u.pendiente;
    // This repeats the blind chord's construction: the standard joint moved by xFinModulo −
    // longitudEstandar, then its intercept lowered by the plate thickness over cos of the joint's
    // angle.
    const double xu = u.superior.x + (p.xFinModulo - p.longitudEstandar);
    const double cValle = u.superior.y - mj * xu - p.perfil.espesorPlacaValle / std::cos(std::atan(mj));
    // This is the x where the upper outer blind face meets that lowered face.
    return (p.ordenadaCiegoAlaSuperior - cValle) / (mj - p.tanCiego);
}

void dibujarPlacasCumbrera(const ContextoVigaBanco& ctx, double W3) {
    const auto& p = ctx.pendientes;
    const auto& f = p.perfil;
    const double e = f.espesorPlacaCumbrera;
    // Lines at xr, xr + e, xr + e + 10 and xr + 2e + 10 fall at W3 − e − 5, W3 − 5, W3 + 5 and W3
    // + e + 5: two plates e thick with a gap of 10 centred on W3.
    const double xr = W3 - e - 5;
    // The plate heights are measured from the 7-degree axis at xr.
    const double y7 = p.tanCubiertaLucernario * xr + p.ordenadaCubiertaLucernario;
    const Punto T = pt(xr, y7 + f.placaCumbreraArriba), B = pt(xr, y7 - f.placaCumbreraAbajo);
    auto primera = linea(ctx, T, B);
    paralela(ctx, T, B, e);
    paralela(ctx, T, B, e + 10);
    auto ultima = paralela(ctx, T, B, 2 * e + 10);
    // Only the outermost lines are joined, so the top and bottom edges span both plates and the
    // gap.
    unirExtremosLineas(ctx, primera, ultima);
    // The ridge post hangs from this point: x at the ridge, y at the plates' lower end.
    ctx.puntos.puntoPlacaCumbrera = pt(W3, B.y);
}

void dibujarPlacaCumbrera(const ContextoVigaBanco& ctx, double W3) { dibujarPlacasCumbrera(ctx, W3); }

void dibujarMontanteCumbrera(const ContextoVigaBanco& ctx) {
    const Punto R = ctx.puntos.puntoPlacaCumbrera, B = ctx.puntos.puntoBase;
    auto contorno = [&](double x1, double y1, double x2, double y2) {
        polilinea(ctx,
                  {pt(R.x + x1, y1), pt(R.x + x1, y2), pt(R.x + x2, y2), pt(R.x + x2, y1), pt(R.x + x1, y1)});
    };
    // The head and foot plates are 140 wide and 120 tall; the 120-wide shaft fills exactly the
    // height between them.
    contorno(-70, R.y, 70, R.y - 120);        // head plate
    contorno(-70, B.y + 120, 70, B.y);        // foot plate
    contorno(-60, B.y + 120, 60, R.y - 120);  // shaft
}

void dibujarPlacaCumbreraSimple(const ContextoVigaBanco& ctx, double W3) {
    dibujarPlacasCumbrera(ctx, W3);
    dibujarMontanteCumbrera(ctx);
}
