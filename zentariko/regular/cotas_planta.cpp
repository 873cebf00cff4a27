/*
 * Dimensions one regular nave in plan: the span on the near gable, the gable column gaps on both
 * gables, and, for the first and last naves, the overall length and the frame-gap chains.
 * posicionesCadenaPorticos builds the chain positions from posicionPortico, and acotarPlantaNave
 * draws a dimension between each neighbouring pair.
 */
#include "zentariko/regular/cotas_planta.h"

#include "zentariko/comun/dibujo_util.h"
#include "zentariko/regular/pasos.h"
#include "zentariko/regular/planta.h"

using namespace zentariko_dibujo;

std::vector<double> posicionesCadenaPorticos(const EstadoPrograma& estado, const NaveZentariko& nave) {
    const int n = nave.numPorticosIntermedios;
    const double x0 = nave.desplazamientoNave, x1 = nave.desplazamientoNave + nave.longitudNave;
    std::vector<double> p{x0};
    // Positions outside the nave are skipped, as the plan skips their frames,
    // so no dimension runs backwards or past the nave's end.
    for (int i = 1; i <= n; ++i) {
        const double X = posicionPortico(estado, nave, i);
        // Example: a nave from 0 to 30000 with frames at 6000, 12000 and 35000 gives {0, 6000,
        // 12000, 30000}; 35000 is dropped.
        if (X >= x0 && X <= x1) p.push_back(X);
    }
    p.push_back(x1);
    return p;
}

void acotarPlantaNave(EstadoPrograma& estado, const NaveZentariko& nave) {
    const double a = nave.alturaTexto;
    const double x0 = nave.desplazamientoNave, x1 = nave.desplazamientoNave + nave.longitudNave;
    const double y0 = nave.yOrigen, y1 = nave.yOrigen + nave.luzNave;

    cotaAlineada(estado, pt(x0, y0), pt(x0, y1), pt(x0 - 9 * a, (y0 + y1) / 2));

    for (int s = 0; s <= 1; ++s) {
        const double X = s == 0 ? x0 : x1;
        const double desvio = s == 0 ? -6 * a : 6 * a;
        // s 0 is the near gable at x0 with dimensions offset to the left, s 1 the far gable at x1
        // offset to the right. m columns give m + 1 gaps, read from index 1 on and stacked from
        // y0; .at throws if a table is shorter.
        const int m = static_cast<int>(estado.zentariko.numPilaresFachadaNave.at(s).at(nave.indiceNave));
        double yAnt = y0;
        for (int j = 1; j <= m + 1; ++j) {
            const double y = yAnt + estado.zentariko.huecosFachada.at(s).at(nave.indiceNave).at(j);
            cotaAlineada(estado, pt(X, yAnt), pt(X, y), pt(X + desvio, (yAnt + y) / 2));
            yAnt = y;
        }
    }

    auto cadena = [&](double y, double desvio) {
        const auto p = posicionesCadenaPorticos(estado, nave);
        for (size_t i = 1; i < p.size(); ++i)
            cotaAlineada(estado, pt(p[i - 1], y), pt(p[i], y), pt((p[i - 1] + p[i]) / 2, y + desvio));
    };
    // Overall length runs from x0 to longitudMaxima. A single nave is both first and last, so it
    // gets a chain under its near edge and another over its far edge.
    if (nave.esPrimera == 1) {
        const double lmax = estado.zentariko.longitudMaxima;
        cotaAlineada(estado, pt(x0, y0), pt(lmax, y0), pt((x0 + lmax) / 2, y0 - 9 * a));
        cadena(y0, -6 * a);
    }
    if (nave.esUltima == 1) cadena(y1, 6 * a);
}
