// Gable axes and plan dimensions of one irregular nave, over the outline's
// bounding box.
#include "kit/geometria.h"
#include "zentariko/comun/dibujo_util.h"
#include "zentariko/irregular/nave.h"

using namespace zentariko_dibujo;

namespace {

void eje(EstadoPrograma& estado, double e, double xa, double ya, double xb, double yb) {
    auto l = documentoDibujo(estado).ModelSpace().AddLine({xa, ya, 0}, {xb, yb, 0});
    l->LinetypeScale(500 / e);
    l->Layer("ejes");
}

// The chain of frame gaps along Y = y, text at y + desplazamiento; the
// near side's chain ends at xMax whatever the gaps add up to.
void cadenaPorticos(EstadoPrograma& estado, const NaveZentariko& nave, double y, double desplazamiento,
                    bool terminaEnXMax) {
    const auto& c = estado.contorno;
    const auto& dist = estado.zentariko.distPorticos;
    const int n = nave.numPorticosIntermedios;
    double s = 0;
    for (int k = 1; k <= n + 1; ++k) {
        const double xa = k == 1 ? c.xMinContorno : c.xMinContorno + s;
        s += dist.at(k);
        const double xb = (k == n + 1 && terminaEnXMax) ? c.xMaxContorno : c.xMinContorno + s;
        cotaAlineada(estado, pt(xa, y), pt(xb, y), pt((xa + xb) / 2, y + desplazamiento));
    }
}

}  // namespace

void acotarNaveIrregular(EstadoPrograma& estado, const NaveZentariko& nave) {
    const auto& c = estado.contorno;
    const double e = nave.alturaTexto;
    const double x0 = c.xMinContorno, x1 = c.xMaxContorno;
    const double y0 = c.yMinContorno + nave.yOrigen, y1 = y0 + nave.luzNave;

    eje(estado, e, x0, c.yMinContorno, x0, c.yMaxContorno);
    eje(estado, e, x1, c.yMinContorno, x1, c.yMaxContorno);
    cotaAlineada(estado, pt(x0, y0), pt(x0, y1), pt(x0 - 15 * e, y0 + nave.luzNave / 2));
    eje(estado, e, x0, y0, x1, y0);
    if (nave.esUltima == 1) eje(estado, e, x0, c.yMaxContorno, x1, c.yMaxContorno);
    if (nave.esPrimera == 1) {
        cotaAlineada(estado, pt(x0, c.yMinContorno), pt(x1, c.yMinContorno),
                     pt((x0 + x1) / 2, c.yMinContorno - 18 * e));
        cadenaPorticos(estado, nave, c.yMinContorno, -15 * e, true);
    }
    if (nave.esUltima == 1) cadenaPorticos(estado, nave, y1, 15 * e, false);
}
