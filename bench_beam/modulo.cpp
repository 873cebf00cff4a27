/*
 * Draws one bench-beam module at the origin and moves it into place. First the module's own slope
 * set is computed in estado.banco.modulo, then a context is built whose collector gathers every
 * entity the half-module drawers create. Only those collected entities are moved to the insertion
 * point and, when requested, mirrored. The returned record is read from the computed points.
 * semimoduloLucernarioDibujable repeats the slope calculation on a throwaway set.
 */
#include "bench_beam/modulo.h"

#include <cmath>

#include "bench_beam/contexto.h"
#include "bench_beam/perfiles.h"
#include "bench_beam/semimodulos.h"

using namespace banco_dibujo;

namespace {

// The module's slope set: the stand-alone one, never turned. The module is
// never turned, so the standard neighbour's values are its own.
void calcularPendientesModulo(EstadoPrograma& estado, double L, double W3, double W4) {
    // This also writes estado.banco.anguloCiegoInicial (24.5 degrees). W3, W4 and L are copies
    // here, and with no turn they come back unchanged.
    auto& p = estado.banco.modulo.pendientes;
    p.perfil = perfilModuloVigaBanco();
    calcularPendientesVigaBanco(p, estado.banco.anguloCiegoInicial, L, W3, W4, 0);
}

ModuloVigaBanco registro(const PendientesVigaBanco& p, const PuntosVigaBanco& q) {
    ModuloVigaBanco r;
    r.xFinCordonLucernario() = q.extremoSuperiorLucernario().x;
    r.xInicioCordonCubierta() = q.extremoInferiorCubierta().x;
    r.xFinCordonCubierta() = q.extremoSuperiorCubierta().x;
    r.xInicioCordonCiego() = q.extremoSuperiorCiego().x;
    r.xFinCordonCiego() = q.extremoInferiorCiego().x;
    r.longitudCordonLucernario() = q.longitudCordonLucernario;
    r.longitudCordonCubierta() = q.longitudCordonCubierta;
    r.longitudCordonCiego() = q.longitudCordonCiego;
    // 280 along the face's upper outer flange line from the foot of the perpendicular from the origin.
    r.xPrimeraCorreaLucernario() = -80 * std::sin(p.anguloLucernario) + 280 * std::cos(p.anguloLucernario);
    r.xSegundaCorreaLucernario() = q.xSegundaCorreaLucernario;
    r.yBase() = q.puntoBase.y;
    r.yPlacaCumbrera() = q.puntoPlacaCumbrera.y;
    r.anguloCiego() = p.anguloCiego;
    return r;
}

}  // namespace

ModuloVigaBanco dibujarModuloVigaBanco(EstadoPrograma& estado, double L, const Punto& P, double W3, double W4,
                                       int16_t orientacion, int tipoModulo, double escalaFalsoTecho) {
    // The slopes are computed before the context is built, so the context and the drawers below
    // see this module's values.
    calcularPendientesModulo(estado, L, W3, W4);

    ColectorEntidades colector;
    const auto ctx = contextoModuloVigaBanco(estado, colector);
    switch (tipoModulo) {
        case 0:
            dibujarSemimoduloLucernarioSimple(ctx, W3, escalaFalsoTecho, false);
            dibujarSemimoduloCiegoSimple(ctx, W3, W4, escalaFalsoTecho);
            break;
        case 1:
            dibujarSemimoduloLucernarioSimple(ctx, W3, escalaFalsoTecho, true);
            break;
        case 2:
            dibujarSemimoduloCiegoSimple(ctx, W3, W4, escalaFalsoTecho);
            dibujarPlacaCumbreraSimple(ctx, W3);
            break;
        default:
            break;
    }

    // Only the module's own entities are moved and mirrored.
    const acad::Point origen{0, 0, 0}, destino{P.x, P.y, 0};
    // Erased entities are skipped, because an erased entity cannot be moved.
    for (const auto& e : colector.entidades())
        if (!e->Erased()) e->Move(origen, destino);
    // Mirror makes a mirrored copy about the vertical line through the module's centre, and Delete
    // then removes the original. For example, P.x = 1000 and halves of 5000 give xm = 6000, so x =
    // 1500 lands at 10500.
    if (orientacion == 1) {
        const double xm = P.x + (W3 + W4) / 2;
        for (const auto& e : colector.entidades()) {
            if (e->Erased()) continue;
            e->Mirror({xm, P.y, 0}, {xm, P.y + 5000, 0});
            e->Delete();
        }
    }
    // The record comes from the computed points, not from the moved entities, so its values are in
    // the module's own frame at the origin, neither moved nor mirrored.
    return registro(ctx.pendientes, ctx.puntos);
}

bool semimoduloLucernarioDibujable(double longitudNominal, double semimoduloLucernario) {
    if (semimoduloLucernario == 0) return true;
    PendientesVigaBanco p;
    p.perfil = perfilModuloVigaBanco();
    // These are locals because calcularPendientesVigaBanco writes through its references. With L =
    // 10000 and W3 = 5000 the corner falls at about 1275, so the half is drawable since 5000 >
    // 1375.
    double inicial = 0, L = longitudNominal, w3 = semimoduloLucernario, w4 = 0;
    calcularPendientesVigaBanco(p, inicial, L, w3, w4, 0);
    return semimoduloLucernario > p.xEsquinaLucernario + 100;
}
