// Blind half-module: the chord from the ridge down to the valley at the
// module's end, and the end plate there.
#include <cmath>

#include "bench_beam/chapas_ciego.h"
#include "bench_beam/correas_ciego.h"
#include "bench_beam/primitivas.h"
#include "bench_beam/semimodulos.h"
#include "bench_beam/semimodulos_comun.h"

using namespace banco_dibujo;

namespace {

// Steps 1 to 5 and 9: chord and end plate; fills the points of ctx.puntos.
void dibujarCordonCiego(const ContextoVigaBanco& ctx, double W3) {
    const auto& p = ctx.pendientes;
    const auto& f = p.perfil;
    auto& q = ctx.puntos;
    const double xFin = p.xFinModulo;

    // 1. Joint line of the standard module, moved to the module's end.
    const UnionValle u = unionValleEstandar(p);
    const double mj = u.pendiente;
    const double xu = u.superior.x + (xFin - p.longitudEstandar);
    const double cj = u.superior.y - mj * xu;
    q.pendienteUnionValle = mj;
    const double paso = f.espesorPlacaValle / std::cos(std::atan(mj));

    // 2. Ridge ends.
    const double xr = W3 + f.espesorPlacaCumbrera + 5;
    q.superiorCiego = {enRecta(xr, p.tanCiego, p.ordenadaCiegoAlaSuperior),
                       enRecta(xr, p.tanCiego, p.ordenadaCiegoAlaSuperiorInterior),
                       enRecta(xr, p.tanCiego, p.ordenadaCiegoAlaInferior),
                       enRecta(xr, p.tanCiego, p.ordenadaCiegoAlaInferiorInterior)};

    // 3. End plate on the joint line, reaching along the next module's 55-degree face.
    const double cPlaca = cj + paso;
    auto enSiguiente = [&](double ordenada) {
        const double c = ordenada - xFin * p.tanLucernario;
        const double x = (c - cPlaca) / (mj - p.tanLucernario);
        return pt(x, p.tanLucernario * x + c);
    };
    const Punto A = enSiguiente(p.ordenadaLucernarioAlaSuperior);
    const Punto B = enSiguiente(p.ordenadaLucernarioAlaInferior);
    const double d = calcularDistancia(A, B);
    Punto P, Q;
    {
        auto construccion =
            dibujarProlongacion(ctx.estado, A, B, f.placaValleArriba - d / 2, f.placaValleAbajo - d / 2);
        P = inicio(construccion);
        Q = fin(construccion);
        construccion->Erase();
    }
    auto caraUnion = paralela(ctx, P, Q, -f.espesorPlacaValle);
    auto caraCordon = paralela(ctx, P, Q, -2 * f.espesorPlacaValle);
    unirExtremosLineas(ctx, caraUnion, caraCordon);
    q.puntoBase = fin(caraCordon);

    // 4. Valley ends, on the plate's face towards the ridge.
    const double cValle = cj - paso;
    auto enValle = [&](double ordenada) {
        const double x = (ordenada - cValle) / (mj - p.tanCiego);
        return pt(x, p.tanCiego * x + ordenada);
    };
    q.inferiorCiego = {enValle(p.ordenadaCiegoAlaSuperior), enValle(p.ordenadaCiegoAlaSuperiorInterior),
                       enValle(p.ordenadaCiegoAlaInferior), enValle(p.ordenadaCiegoAlaInferiorInterior)};

    // 5. The chord's four flange-face lines; the ridge end stays open.
    linea(ctx, q.superiorCiego.alaSuperior, q.inferiorCiego.alaSuperior);
    linea(ctx, q.superiorCiego.alaInferior, q.inferiorCiego.alaInferior);
    linea(ctx, q.superiorCiego.alaSuperiorInterior, q.inferiorCiego.alaSuperiorInterior);
    linea(ctx, q.superiorCiego.alaInferiorInterior, q.inferiorCiego.alaInferiorInterior);

    // 9. The chord's length, measured once the ends are known; the purlins read it.
    q.longitudCordonCiego = calcularDistancia(q.extremoSuperiorCiego(), q.extremoInferiorCiego());
}

}  // namespace

void dibujarSemimoduloCiego(const ContextoVigaBanco& ctx, double W3, double W4, double giroViga, double h,
                            const std::string& tipoCubierta, const std::string& nombrePerfil,
                            const std::string& falsoTecho) {
    const auto& p = ctx.pendientes;
    const auto& f = p.perfil;
    auto& q = ctx.puntos;
    dibujarCordonCiego(ctx, W3);

    // 6. Roof and false ceiling, only with no turn in plan.
    const bool conFalsoTecho = giroViga == 0 && falsoTecho == "Sí";
    if (giroViga == 0) {
        activarCapa(ctx, "correas");
        dibujarCorreasCiego(ctx, f.semicanto, tipoCubierta);
        activarCapa(ctx, "cubierta");
        dibujarChapasCiego(ctx, tipoCubierta, f.semicanto, W3, f.espesorPlacaCumbrera, h);
        activarCapa(ctx, "0");
        if (conFalsoTecho) dibujarFalsoTechoCiego(ctx, h, h / 10, W3, W4);
    }

    // 7. The blind half at −400, unless the false ceiling's chain stands there.
    if (!conFalsoTecho) cota(ctx, pt(W3, -400), pt(W3 + W4, -400), pt(W3 + W4 / 2, -500));

    // 8. Further dimensions.
    const double yb = q.puntoBase.y;
    cota(ctx, pt(W3, -500), pt(W3 + W4, -500), pt(W3 + W4 / 2, -500 - 3 * h));
    const double xd = W3 + W4 + 500;
    cota(ctx, pt(xd, p.alturaCumbrera), pt(xd, 0), pt(xd + 200, p.alturaCumbrera / 2));
    cota(ctx, pt(xd, yb), pt(xd, 0), pt(xd + 200, yb / 2));

    // 10. Profile name a quarter down the chord from the ridge, straddling its axis.
    const double a = p.anguloCiego;
    const double xt = W3 + (q.longitudCordonCiego / 4) * std::cos(a);
    const double yt = p.ordenadaCiego + (h / 2) / std::cos(a) + xt * p.tanCiego;
    texto(ctx, nombrePerfil, pt(xt, yt), h, acad::acAlignmentTopLeft, -a);
}

void dibujarSemimoduloCiegoSimple(const ContextoVigaBanco& ctx, double W3, double W4,
                                  double escalaFalsoTecho) {
    dibujarCordonCiego(ctx, W3);
    dibujarCorreasCiegoSimple(ctx);
    dibujarChapasCiegoSimple(ctx, ctx.pendientes.perfil.semicanto);
    activarCapa(ctx, "0");
    dibujarFalsoTechoCiego(ctx, 0, escalaFalsoTecho, W3, W4);
}
