// Roof covering of the blind half in side view: one sheet or panel, or the
// fibre-cement ridge cap bent over the ridge and one to three stock sheets.
#include "bench_beam/chapas_ciego.h"

#include <cmath>

#include "bench_beam/disposicion_cubierta.h"
#include "bench_beam/primitivas.h"
#include "bench_beam/tablas_cubierta.h"
#include "kit/mensajes.h"

using namespace banco_dibujo;

namespace {

// A covering from A to B with its other face ESPESOR beside it, both ends
// closed; returns the other face.
std::shared_ptr<acad::Line> cubrir(const ContextoVigaBanco& ctx, const Punto& a, const Punto& b,
                                   double espesor) {
    auto cara = linea(ctx, a, b);
    auto otra = paralela(ctx, a, b, espesor);
    unirExtremosLineas(ctx, cara, otra);
    return otra;
}

// A label along the blind chord, bottom left at P.
void etiqueta(const ContextoVigaBanco& ctx, const std::string& s, const Punto& p, double h) {
    auto t = ctx.ms().AddText(s, ap(p), 10 * h);
    t->Height(h);
    t->Alignment(acad::acAlignmentBottomLeft);
    t->TextAlignmentPoint(ap(p));
    t->Rotation(-ctx.pendientes.anguloCiego);
}

LineasCordon lineasCiego(const PendientesVigaBanco& p, double semicanto) {
    return {-p.anguloCiego, p.ordenadaCiego, semicanto};
}

// The sheet from 200 below the ridge end to 380 above the valley end, 32 thick.
std::shared_ptr<acad::Line> hojaChapa(const ContextoVigaBanco& ctx, double semicanto, Punto& a, Punto& b) {
    const auto ciego = lineasCiego(ctx.pendientes, semicanto);
    a = ciego.estacion(ctx.puntos.extremoSuperiorCiego(), 100, 200);
    b = ciego.estacion(ctx.puntos.extremoInferiorCiego(), 100, -380);
    return cubrir(ctx, a, b, 32);
}

void chapa(const ContextoVigaBanco& ctx, double semicanto, double h) {
    auto& pts = ctx.puntos;
    Punto a, b;
    auto superior = hojaChapa(ctx, semicanto, a, b);
    pts.yChapasCiego = inicio(superior).y;
    pts.hayChapasCiego = true;
    const auto ciego = lineasCiego(ctx.pendientes, semicanto);
    etiqueta(ctx, "PLACA DE " + enteroTexto(calcularDistancia(a, b)),
             ciego.enX(a.x + pts.longitudCordonCiego / 4, 152), h);
}

void panel(const ContextoVigaBanco& ctx, double semicanto, double h) {
    const auto& p = ctx.pendientes;
    auto& pts = ctx.puntos;
    const auto ciego = lineasCiego(p, semicanto);
    const LineasCordon cubierta{p.anguloCubiertaLucernario, p.ordenadaCubiertaLucernario, semicanto};
    const double c = std::cos(p.anguloCiego);
    // The panel's ridge, where it meets the skylight roof's panel.
    const double xr = cruceLineas(ciego, 150, cubierta, 100).x;
    const Punto a = ciego.enX(xr - 50 * c, 150);
    const Punto b = ciego.estacion(pts.extremoInferiorCiego(), 150, -380);
    auto exterior = linea(ctx, a, b);
    pts.yChapasCiego = a.y;
    pts.hayChapasCiego = true;
    auto interior = paralela(ctx, a, b, -50);
    unirExtremosLineas(ctx, exterior, interior);
    etiqueta(ctx, "PLACA DE " + enteroTexto(calcularDistancia(a, b)),
             ciego.enX(a.x + pts.longitudCordonCiego / 4, 170), h);
}

void fibrocemento(const ContextoVigaBanco& ctx, double semicanto, double semimoduloLucernario,
                  double espesorPlaca, double h) {
    const auto& p = ctx.pendientes;
    auto& pts = ctx.puntos;
    const auto ciego = lineasCiego(p, semicanto);
    const LineasCordon cubierta{p.anguloCubiertaLucernario, p.ordenadaCubiertaLucernario, semicanto};
    const double c7 = std::cos(p.anguloCubiertaLucernario);

    // Ridge cap: a leg down each side of the ridge and two 31.5-degree bends.
    pts.superiorCubierta.alaSuperior = enRecta(semimoduloLucernario - espesorPlaca - 5,
                                               p.tanCubiertaLucernario, p.ordenadaCubiertaAlaSuperior);
    const Punto f = cubierta.estacion(pts.extremoSuperiorCubierta(), 100, 0);
    const Punto p1 = cubierta.enX(f.x - 290 * c7, 100), p2 = cubierta.enX(f.x - 27.63 * c7, 100);
    linea(ctx, p1, p2);
    auto pataCubierta = paralela(ctx, p1, p2, -60);
    linea(ctx, p1, inicio(pataCubierta));

    const Punto q2 = ciego.estacion(pts.extremoSuperiorCiego(), 100, 52.43);
    const Punto q1 = ciego.estacion(pts.extremoSuperiorCiego(), 100, 270);
    linea(ctx, q2, q1);
    auto pataCiego = paralela(ctx, q2, q1, 60);
    linea(ctx, q1, fin(pataCiego));

    polilinea(ctx, {p2, q2})->SetBulge(0, calcularBulge(31.5));
    polilinea(ctx, {fin(pataCubierta), inicio(pataCiego)})->SetBulge(0, calcularBulge(31.5));
    pts.yChapasCiego = fin(pataCubierta).y + 3.176;
    pts.hayChapasCiego = true;

    const auto* fila = buscarChapasFibrocementoCiego(pts.longitudCordonCiego - 650);
    if (!fila) {
        mostrarAviso("chapas en modulo 1 no dibujadas");
        return;
    }
    // Valley sheet, up the chord from 380 above the valley end.
    const Punto va = ciego.estacion(pts.extremoInferiorCiego(), 100, -380);
    const Punto vb = ciego.estacion(va, 0, -fila->valle);
    cubrir(ctx, va, vb, 60);
    etiqueta(ctx, "PLACA DE " + enteroTexto(fila->valle), ciego.enX(vb.x + 300, 180), h);
    // Ridge sheet from 70 below the ridge end, and the middle sheet starting
    // 200 above the ridge sheet's lower end.
    if (fila->cumbrera > 0) {
        const Punto ca = ciego.estacion(pts.extremoSuperiorCiego(), 100, 70);
        cubrir(ctx, ca, ciego.estacion(ca, 0, fila->cumbrera), 60);
        etiqueta(ctx, "PLACA DE " + enteroTexto(fila->cumbrera), ciego.enX(ca.x + 300, 180), h);
    }
    if (fila->intermedia > 0) {
        const Punto ma = ciego.estacion(pts.extremoSuperiorCiego(), 100, fila->cumbrera - 130);
        cubrir(ctx, ma, ciego.estacion(ma, 0, fila->intermedia), 60);
        etiqueta(ctx, "PLACA DE " + enteroTexto(fila->intermedia), ciego.enX(ma.x + 300, 180), h);
    }
}

}  // namespace

void dibujarChapasCiego(const ContextoVigaBanco& ctx, const std::string& tipoCubierta, double semicanto,
                        double semimoduloLucernario, double espesorPlacaCumbrera, double alturaTextoBanco) {
    const auto tipo = leerTipoCubierta(tipoCubierta);
    if (!tipo) {
        mostrarAviso("valor incorrecto");
        return;
    }
    switch (*tipo) {
        case TipoCubierta::Chapa:
            chapa(ctx, semicanto, alturaTextoBanco);
            break;
        case TipoCubierta::Panel:
            panel(ctx, semicanto, alturaTextoBanco);
            break;
        case TipoCubierta::Fibrocemento:
            fibrocemento(ctx, semicanto, semimoduloLucernario, espesorPlacaCumbrera, alturaTextoBanco);
            break;
    }
}

void dibujarChapasCiegoSimple(const ContextoVigaBanco& ctx, double semicanto) {
    Punto a, b;
    hojaChapa(ctx, semicanto, a, b);
}
