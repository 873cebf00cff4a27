// Purlins of the skylight half: the 55-degree face for every roof, then the
// 7-degree roof by roof type, each chord dimensioned as a chain 400 outside
// its upper flange.
#include "bench_beam/correas_lucernario.h"

#include <cmath>
#include <limits>

#include "bench_beam/disposicion_cubierta.h"
#include "bench_beam/primitivas.h"
#include "kit/mensajes.h"

using namespace banco_dibujo;

namespace {

// A dimension between two points of the chord's outer face line.
void acotar(const ContextoVigaBanco& ctx, const LineasCordon& cordon, const Punto& a, const Punto& b) {
    const Punto pb = cordon.pieCota(b);
    cota(ctx, cordon.pieCota(a), pb, cordon.textoCota(pb));
}

void medirCordones(PuntosVigaBanco& pts) {
    pts.longitudCordonLucernario =
        calcularDistancia(pts.extremoInferiorLucernario(), pts.extremoSuperiorLucernario());
    pts.longitudCordonCubierta =
        calcularDistancia(pts.extremoInferiorCubierta(), pts.extremoSuperiorCubierta());
}

// The point S along the 7-degree roof's outer face line from its corner end.
Punto enCubierta(const PendientesVigaBanco& p, const PuntosVigaBanco& pts, double s) {
    return enRecta(pts.extremoInferiorCubierta().x + s * std::cos(p.anguloCubiertaLucernario),
                   p.tanCubiertaLucernario, p.ordenadaCubiertaAlaSuperior);
}

}  // namespace

void dibujarCorreasLucernario(const ContextoVigaBanco& ctx, double semicanto, const std::string& tipoCubierta,
                              double /*alturaTextoBanco*/, const std::string& tipoLucernario) {
    const auto& p = ctx.pendientes;
    auto& pts = ctx.puntos;
    medirCordones(pts);

    // The 55-degree face.
    const LineasCordon cara{p.anguloLucernario, 0, semicanto};
    const auto c = situarCorreasCaraLucernario(p.anguloLucernario, p.ordenadaLucernarioAlaSuperior,
                                               pts.extremoSuperiorLucernario(),
                                               umbralCorreaMediaLucernario(tipoLucernario));
    dibujarCorrea(ctx, c.inferior, p.anguloLucernario, p.pi);
    if (c.media) dibujarCorrea(ctx, *c.media, p.anguloLucernario, 0);
    dibujarCorrea(ctx, c.superior, p.anguloLucernario, 0);
    acotar(ctx, cara, pts.extremoInferiorLucernario(), c.inferior);
    if (c.media) {
        acotar(ctx, cara, c.inferior, *c.media);
        acotar(ctx, cara, c.superior, *c.media);
    } else {
        acotar(ctx, cara, c.inferior, c.superior);
    }
    acotar(ctx, cara, pts.extremoSuperiorLucernario(), c.superior);

    // The 7-degree roof.
    const auto tipo = leerTipoCubierta(tipoCubierta);
    if (!tipo) {
        mostrarAviso("valor incorrecto");
        return;
    }
    const LineasCordon cubierta{p.anguloCubiertaLucernario, p.ordenadaCubiertaLucernario, semicanto};
    const auto disposicion = disponerCorreasCubiertaLucernario(*tipo, pts.longitudCordonCubierta);
    for (const auto& paso : disposicion.pasos) {
        if (paso.tipo == PasoCordon::Tipo::Correa)
            dibujarCorrea(ctx, enCubierta(p, pts, paso.desde), p.anguloCubiertaLucernario,
                          paso.volteada ? p.pi : 0);
        else
            acotar(ctx, cubierta, enCubierta(p, pts, paso.desde), enCubierta(p, pts, paso.hasta));
    }
    if (disposicion.incompleta) mostrarAviso("correas en modulo 1 no dibujadas");
}

// The module drawer's purlins: the sheet roof's layout without dimensions,
// and a middle purlin on the face when its abscissae x1 + x3 reach 1500.
void dibujarCorreasLucernarioSimple(const ContextoVigaBanco& ctx) {
    const auto& p = ctx.pendientes;
    auto& pts = ctx.puntos;
    medirCordones(pts);

    const auto c =
        situarCorreasCaraLucernario(p.anguloLucernario, p.ordenadaLucernarioAlaSuperior,
                                    pts.extremoSuperiorLucernario(), std::numeric_limits<double>::infinity());
    dibujarCorrea(ctx, c.inferior, p.anguloLucernario, p.pi);
    pts.xSegundaCorreaLucernario = 0;
    if (c.inferior.x + c.superior.x >= 1500) {
        const double x = (c.inferior.x + c.superior.x) / 2;
        dibujarCorrea(ctx, enRecta(x, p.tanLucernario, p.ordenadaLucernarioAlaSuperior), p.anguloLucernario,
                      0);
        pts.xSegundaCorreaLucernario = x;
    }
    dibujarCorrea(ctx, c.superior, p.anguloLucernario, 0);

    for (const auto& paso :
         disponerCorreasCubiertaLucernario(TipoCubierta::Chapa, pts.longitudCordonCubierta).pasos)
        if (paso.tipo == PasoCordon::Tipo::Correa)
            dibujarCorrea(ctx, enCubierta(p, pts, paso.desde), p.anguloCubiertaLucernario, p.pi);
}
