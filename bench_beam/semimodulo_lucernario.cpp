// Skylight half-module: chords at 55 and 7 degrees with their plates.
#include <cmath>

#include "bench_beam/chapas_lucernario.h"
#include "bench_beam/correas_lucernario.h"
#include "bench_beam/primitivas.h"
#include "bench_beam/semimodulos.h"
#include "bench_beam/semimodulos_comun.h"

using namespace banco_dibujo;

namespace {

// The point where the line of slope M through P meets y = m2·x + c2.
Punto cortePorPunto(const Punto& p, double m, double m2, double c2) {
    const double c = p.y - m * p.x;
    // Solves m·x + c = m2·x + c2 for x. When m equals m2 the denominator is zero. E.g. P = (0, 0),
    // m = 1, m2 = 0, c2 = 5 give c = 0, x = 5 and the point (5, 5).
    const double x = (c2 - c) / (m - m2);
    return pt(x, m2 * x + c2);
}

// Steps 1 to 7: chords and plates; fills the points of ctx.puntos.
void dibujarCordonesLucernario(const ContextoVigaBanco& ctx, double W3) {
    const auto& p = ctx.pendientes;
    const auto& f = p.perfil;
    auto& q = ctx.puntos;

    // 1. Valley joint line through the origin.
    q.pendienteUnionValle = pendienteUnionValleEstandar(p);
    const double mj = q.pendienteUnionValle;
    // theta is the joint line's angle; an offset of t square to a line of that slope shifts its
    // intercept by t / cos(theta).
    const double theta = std::atan(mj);

    // 2. Valley end plate; its face towards the chord is the joint line moved by its thickness.
    const double cj = f.espesorPlacaValle / std::cos(theta);
    // The joint line passes through the origin, so the plate's face has intercept cj; e.g. a
    // thickness of 10 with theta = 0 gives cj = 10. enCara(c) equates the 55-degree line
    // tanLucernario·x + c with mj·x + cj.
    auto enCara = [&](double c) {
        const double x = (c - cj) / (mj - p.tanLucernario);
        return pt(x, p.tanLucernario * x + c);
    };
    // The aggregate takes the four faces in field order: upper outer, upper inner, lower outer,
    // lower inner.
    q.inferiorLucernario = {
        enCara(p.ordenadaLucernarioAlaSuperior), enCara(p.ordenadaLucernarioAlaSuperiorInterior),
        enCara(p.ordenadaLucernarioAlaInferior), enCara(p.ordenadaLucernarioAlaInferiorInterior)};
    const Punto& su = q.inferiorLucernario.alaSuperior;
    const Punto& in = q.inferiorLucernario.alaInferior;
    // d is the chord's depth along the plate, between its two outer faces. The plate reaches
    // placaValleArriba and placaValleAbajo from the chord's middle, so its overhang past each face
    // is that reach minus d / 2.
    const double d = calcularDistancia(su, in);
    // A distance s along the joint line changes x by s·cos(theta). A lies past the upper face at
    // smaller x, B past the lower face at larger x.
    const double xa = su.x - (f.placaValleArriba - d / 2) * std::cos(theta);
    const double xb = in.x + (f.placaValleAbajo - d / 2) * std::cos(theta);
    const Punto A = enRecta(xa, mj, cj), B = enRecta(xb, mj, cj);
    linea(ctx, A, B);
    {
        // The neighbouring module's plate face: only its lower end is kept.
        auto construccion = dibujarParalela(ctx.estado, A, B, -2 * f.espesorPlacaValle);
        // Only the construction line's end point is kept, as puntoBase. The dimensions below and
        // the ridge post read it, so this step must precede them.
        q.puntoBase = fin(construccion);
        construccion->Erase();
    }
    // With A–B and the two links this closes the valley plate's outline.
    auto caraUnion = paralela(ctx, A, B, -f.espesorPlacaValle);
    linea(ctx, A, inicio(caraUnion));
    linea(ctx, B, fin(caraUnion));

    // 3. Corner plate at K.
    const double xe = (p.ordenadaCubiertaAlaSuperior - p.ordenadaLucernarioAlaSuperior) /
                      (p.tanLucernario - p.tanCubiertaLucernario);
    // K's outer corner is where the 7-degree and 55-degree upper outer faces meet, with x found by
    // equating the two lines. The inner corner uses the lower faces in the same way.
    const Punto esquinaExterior = enRecta(xe, p.tanCubiertaLucernario, p.ordenadaCubiertaAlaSuperior);
    const double xi = (p.ordenadaCubiertaAlaInferior - p.ordenadaLucernarioAlaInferior) /
                      (p.tanLucernario - p.tanCubiertaLucernario);
    const Punto esquinaInterior = enRecta(xi, p.tanCubiertaLucernario, p.ordenadaCubiertaAlaInferior);
    Punto P, Q;
    {
        // The corner plate lies on the line through both corners, extended by placaEsquinaArriba
        // and placaEsquinaAbajo; only its two end points are kept.
        auto construccion = dibujarProlongacion(ctx.estado, esquinaExterior, esquinaInterior,
                                                f.placaEsquinaArriba, f.placaEsquinaAbajo);
        P = inicio(construccion);
        Q = fin(construccion);
        construccion->Erase();
    }
    // The two faces lie half the plate thickness either side of P–Q. The start of f7 fixes the
    // 7-degree chord's ends and the start of f55 the 55-degree chord's.
    auto f7 = paralela(ctx, P, Q, f.espesorPlacaEsquina / 2);
    auto f55 = paralela(ctx, P, Q, -f.espesorPlacaEsquina / 2);
    linea(ctx, inicio(f7), inicio(f55));
    // mp is the corner plate's slope; with P.x equal to Q.x the quotient has no finite value.
    const double mp = (P.y - Q.y) / (P.x - Q.x);
    const Punto i7 = inicio(f7), i55 = inicio(f55);
    // Each lower chord end is where the line of slope mp through a face's start meets one of that
    // chord's four face lines.
    q.inferiorCubierta = {
        cortePorPunto(i7, mp, p.tanCubiertaLucernario, p.ordenadaCubiertaAlaSuperior),
        cortePorPunto(i7, mp, p.tanCubiertaLucernario, p.ordenadaCubiertaAlaSuperiorInterior),
        cortePorPunto(i7, mp, p.tanCubiertaLucernario, p.ordenadaCubiertaAlaInferior),
        cortePorPunto(i7, mp, p.tanCubiertaLucernario, p.ordenadaCubiertaAlaInferiorInterior)};
    q.superiorLucernario = {cortePorPunto(i55, mp, p.tanLucernario, p.ordenadaLucernarioAlaSuperior),
                            cortePorPunto(i55, mp, p.tanLucernario, p.ordenadaLucernarioAlaSuperiorInterior),
                            cortePorPunto(i55, mp, p.tanLucernario, p.ordenadaLucernarioAlaInferior),
                            cortePorPunto(i55, mp, p.tanLucernario, p.ordenadaLucernarioAlaInferiorInterior)};
    // The near end was joined before the corner points; this closes the far end of the corner
    // plate.
    linea(ctx, fin(f7), fin(f55));

    // 4. Ridge plates, symmetric about the ridge x = W3.
    dibujarPlacasCumbrera(ctx, W3);

    // 5. Ridge ends of the 7-degree chord.
    const double xr = W3 - f.espesorPlacaCumbrera - 5;
    // The 7-degree chord's ridge ends share x with the first ridge-plate line (W3 − e − 5), so its
    // flange lines stop on that plate.
    q.superiorCubierta = {enRecta(xr, p.tanCubiertaLucernario, p.ordenadaCubiertaAlaSuperior),
                          enRecta(xr, p.tanCubiertaLucernario, p.ordenadaCubiertaAlaSuperiorInterior),
                          enRecta(xr, p.tanCubiertaLucernario, p.ordenadaCubiertaAlaInferior),
                          enRecta(xr, p.tanCubiertaLucernario, p.ordenadaCubiertaAlaInferiorInterior)};

    // 6. The eight flange-face lines.
    linea(ctx, q.inferiorLucernario.alaSuperior, q.superiorLucernario.alaSuperior);
    linea(ctx, q.inferiorLucernario.alaInferior, q.superiorLucernario.alaInferior);
    linea(ctx, q.inferiorCubierta.alaSuperior, q.superiorCubierta.alaSuperior);
    linea(ctx, q.inferiorCubierta.alaInferior, q.superiorCubierta.alaInferior);
    linea(ctx, q.inferiorLucernario.alaSuperiorInterior, q.superiorLucernario.alaSuperiorInterior);
    linea(ctx, q.inferiorLucernario.alaInferiorInterior, q.superiorLucernario.alaInferiorInterior);
    linea(ctx, q.inferiorCubierta.alaSuperiorInterior, q.superiorCubierta.alaSuperiorInterior);
    linea(ctx, q.inferiorCubierta.alaInferiorInterior, q.superiorCubierta.alaInferiorInterior);

    // 7. Chord lengths along the outer faces of the upper flanges.
    q.longitudCordonLucernario =
        calcularDistancia(q.extremoInferiorLucernario(), q.extremoSuperiorLucernario());
    // The profile labels below are placed from these two lengths.
    q.longitudCordonCubierta = calcularDistancia(q.extremoInferiorCubierta(), q.extremoSuperiorCubierta());
}

}  // namespace

void dibujarSemimoduloLucernario(const ContextoVigaBanco& ctx, double W3, double giroViga, double h,
                                 const std::string& tipoCubierta, const std::string& tipoLucernario,
                                 const std::string& nombrePerfil, const std::string& falsoTecho) {
    const auto& p = ctx.pendientes;
    const auto& f = p.perfil;
    auto& q = ctx.puntos;
    // The chords must come first: they fill ctx.puntos, including the puntoBase that the
    // dimensions below read.
    dibujarCordonesLucernario(ctx, W3);

    // 8. Roof and false ceiling, only with no turn in plan.
    const bool conFalsoTecho = giroViga == 0 && falsoTecho == "Sí";
    // Any turn in plan skips the purlins, sheets and false ceiling. conFalsoTecho is then false,
    // so the K-to-ridge dimension is drawn.
    if (giroViga == 0) {
        // Each group goes on its own layer, then "0" is made current again for the false ceiling.
        activarCapa(ctx, "correas");
        dibujarCorreasLucernario(ctx, f.semicanto, tipoCubierta, h, tipoLucernario);
        activarCapa(ctx, "cubierta");
        dibujarChapasLucernario(ctx, tipoCubierta, f.semicanto, W3, f.espesorPlacaCumbrera, h);
        activarCapa(ctx, "0");
        if (conFalsoTecho) dibujarFalsoTechoLucernario(ctx, h, h / 10, W3);
    }

    // 9. Dimensions. The false ceiling's chain already measures K to the ridge at −400.
    const double xK = p.xEsquinaLucernario, yK = p.yEsquinaLucernario, yb = q.puntoBase.y;
    // The spans K to ridge and 0 to K sit at −400 with text at −500; the whole span from 0 to W3
    // has its text lower, at −600.
    if (!conFalsoTecho) cota(ctx, pt(xK, -400), pt(W3, -400), pt((xK + W3) / 2, -500));
    cota(ctx, pt(0, -400), pt(xK, -400), pt(xK / 2, -500));
    cota(ctx, pt(0, -400), pt(W3, -400), pt(W3 / 2, -600));
    // Vertical dimensions at x = −500 give K's height and the base level puntoBase.y, both
    // measured from y = 0.
    cota(ctx, pt(-500, yK), pt(-500, 0), pt(-700, yK / 2));
    cota(ctx, pt(-500, yb), pt(-500, 0), pt(-700, yb / 2));

    // 10. Profile name along each chord, a quarter up from its lower end, centred on the axis.
    const double x1 = (q.longitudCordonLucernario / 4) * std::cos(p.anguloLucernario);
    // x1 projects a quarter of the chord length onto x. tan·(h/2)/sin equals (h/2)/cos, so the
    // text's top sits half its height, measured square to the axis, above the axis line y =
    // tanLucernario·x.
    const double y1 = p.tanLucernario * x1 + p.tanLucernario * (h / 2) / std::sin(p.anguloLucernario);
    texto(ctx, nombrePerfil, pt(x1, y1), h, acad::acAlignmentTopLeft, p.anguloLucernario);
    // The 7-degree label starts at K's x and uses the roof axis y = tanCubiertaLucernario·x +
    // ordenadaCubiertaLucernario, with the same half-height lift.
    const double x2 = xK + (q.longitudCordonCubierta / 4) * std::cos(p.anguloCubiertaLucernario);
    const double y2 = p.tanCubiertaLucernario * x2 + p.ordenadaCubiertaLucernario +
                      p.tanCubiertaLucernario * (h / 2) / std::sin(p.anguloCubiertaLucernario);
    texto(ctx, nombrePerfil, pt(x2, y2), h, acad::acAlignmentTopLeft, p.anguloCubiertaLucernario);
}

void dibujarSemimoduloLucernarioSimple(const ContextoVigaBanco& ctx, double W3, double escalaFalsoTecho,
                                       bool soloLucernario) {
    const auto& f = ctx.pendientes.perfil;
    // The ridge post drawn last reads two points: puntoPlacaCumbrera, set by the ridge plates
    // inside the chord routine, and puntoBase, set by the valley plate. It must therefore follow
    // this call.
    dibujarCordonesLucernario(ctx, W3);
    dibujarCorreasLucernarioSimple(ctx);
    // soloLucernario reaches only the sheet routine.
    dibujarChapasLucernarioSimple(ctx, f.semicanto, W3, f.espesorPlacaCumbrera, soloLucernario);
    dibujarFalsoTechoLucernario(ctx, 0, escalaFalsoTecho, W3);
    dibujarMontanteCumbrera(ctx);
}
