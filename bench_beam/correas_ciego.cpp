// Purlins of the blind half: by roof type from the ridge end down to the
// valley end, each followed by its dimension, 400 outside the upper flange.
#include "bench_beam/correas_ciego.h"

#include <cmath>

#include "bench_beam/disposicion_cubierta.h"
#include "bench_beam/primitivas.h"
#include "kit/mensajes.h"

using namespace banco_dibujo;

namespace {

// The point S along the blind chord's outer face line from its ridge end.
Punto enCiego(const PendientesVigaBanco& p, const PuntosVigaBanco& pts, double s) {
    return enRecta(pts.extremoSuperiorCiego().x + s * std::cos(p.anguloCiego), p.tanCiego,
                   p.ordenadaCiegoAlaSuperior);
}

// Draws the purlins of a layout; with DIMENSIONS also its dimensions.
void dibujarDisposicion(const ContextoVigaBanco& ctx, const DisposicionCordon& disposicion, double semicanto,
                        bool cotas) {
    const auto& p = ctx.pendientes;
    const auto& pts = ctx.puntos;
    const LineasCordon ciego{-p.anguloCiego, p.ordenadaCiego, semicanto};
    for (const auto& paso : disposicion.pasos) {
        if (paso.tipo == PasoCordon::Tipo::Correa) {
            dibujarCorrea(ctx, enCiego(p, pts, paso.desde), -p.anguloCiego, paso.volteada ? p.pi : 0);
        } else if (cotas) {
            const Punto b = ciego.pieCota(enCiego(p, pts, paso.hasta));
            cota(ctx, ciego.pieCota(enCiego(p, pts, paso.desde)), b, ciego.textoCota(b));
        }
    }
}

}  // namespace

void dibujarCorreasCiego(const ContextoVigaBanco& ctx, double semicanto, const std::string& tipoCubierta) {
    auto& pts = ctx.puntos;
    pts.longitudCordonCiego = calcularDistancia(pts.extremoSuperiorCiego(), pts.extremoInferiorCiego());
    const auto tipo = leerTipoCubierta(tipoCubierta);
    if (!tipo) {
        mostrarAviso("valor incorrecto");
        return;
    }
    const auto disposicion = disponerCorreasCiego(*tipo, pts.longitudCordonCiego);
    dibujarDisposicion(ctx, disposicion, semicanto, true);
    // A fibre-cement chord beyond the spacing table, or a sheet or panel chord
    // too short for a purlin between its two end purlins.
    if (disposicion.incompleta) mostrarAviso("Correas en semimódulo 2 no dibujadas");
}

void dibujarCorreasCiegoSimple(const ContextoVigaBanco& ctx) {
    auto& pts = ctx.puntos;
    pts.longitudCordonCiego = calcularDistancia(pts.extremoSuperiorCiego(), pts.extremoInferiorCiego());
    dibujarDisposicion(ctx, disponerCorreasCiego(TipoCubierta::Chapa, pts.longitudCordonCiego),
                       ctx.pendientes.perfil.semicanto, false);
}
