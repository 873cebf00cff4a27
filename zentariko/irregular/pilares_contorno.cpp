// Columns on the picked outline: one on every vertex, and rows along every
// edge that is not horizontal.
#include <cmath>

#include "kit/geometria.h"
#include "zentariko/comun/dibujo_util.h"
#include "zentariko/irregular/nave.h"

using namespace zentariko_dibujo;

namespace {

// Columns of the outline stand at most this far apart along an edge.
constexpr double kSeparacionPilares = 6000;

// A filled square column of side B centred on (cx, cy), turned by ANGULO
// radians about its centre when GIRAR.
void dibujarPilarCuadrado(EstadoPrograma& estado, double cx, double cy, double b, bool girar, double angulo) {
    auto& ms = documentoDibujo(estado).ModelSpace();
    const double m = b / 2;
    const acad::DoubleList v{cx - m, cy + m, 0,      cx + m, cy + m, 0,      cx + m, cy - m,
                             0,      cx - m, cy - m, 0,      cx - m, cy + m, 0};
    const acad::Point centro{cx, cy, 0};
    auto contorno = ms.AddPolyline(v);
    contorno->Layer("pilares");
    if (girar) contorno->Rotate(centro, angulo);
    auto relleno = ms.AddHatch(0, "SOLID", true);
    // The hatch's boundary stays on whatever layer is current.
    auto borde = ms.AddPolyline(v);
    if (girar) borde->Rotate(centro, angulo);
    relleno->AppendOuterLoop({borde});
    relleno->Layer("pilares");
}

struct Tramo {
    double x1, y1, x2, y2, angulo;
};

// The columns that divide the piece into equal parts under 6000 mm; with
// BANDA, only those strictly inside the nave's band.
void pilaresTramo(EstadoPrograma& estado, const NaveZentariko& nave, const Tramo& t, bool banda) {
    const double largo = calcularDistancia(pt(t.x1, t.y1), pt(t.x2, t.y2));
    const int n = static_cast<int>(std::floor(largo / kSeparacionPilares));
    if (n == 0) return;
    const double s = largo / (n + 1);
    const double b = estado.zentariko.seccionDcha[3];
    const double y0 = estado.contorno.yMinContorno + nave.yOrigen;
    for (int j = 1; j <= n; ++j) {
        const double cx = t.x1 + s * j * std::cos(t.angulo), cy = t.y1 + s * j * std::sin(t.angulo);
        if (banda && !(y0 < cy && cy < y0 + nave.luzNave)) continue;
        dibujarPilarCuadrado(estado, cx, cy, b, true, t.angulo);
    }
}

void pilaresLado(EstadoPrograma& estado, const NaveZentariko& nave, double x1, double y1, double x2,
                 double y2) {
    const auto& z = estado.zentariko;
    double m = 0, c = 0, a;
    if (x2 != x1) {
        m = (y1 - y2) / (x1 - x2);
        a = std::atan(m);
        c = y2 - m * x2;
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
    } else {
        a = estado.comun.pi / 2;
        if (y1 > y2) std::swap(y1, y2);
    }
    if (a == 0) return;
    if (x2 != x1) {
        double X = estado.contorno.xMinContorno;
        for (int k = 0; k <= nave.numPorticosIntermedios + 1; ++k) {
            X += z.distPorticos.at(k);
            if (x1 < X && X < x2) {
                const double Y = c + m * X;
                pilaresTramo(estado, nave, {x1, y1, X, Y, a}, false);
                x1 = X;
                y1 = Y;
            }
        }
    }
    pilaresTramo(estado, nave, {x1, y1, x2, y2, a}, true);
}

}  // namespace

void dibujarPilaresContorno(EstadoPrograma& estado, const NaveZentariko& nave) {
    const auto& c = estado.contorno;
    const auto& v = c.verticesContorno;
    const int n = c.numVerticesContorno;
    const double b = estado.zentariko.seccionDcha[3];
    for (int i = 0; i < n; ++i) dibujarPilarCuadrado(estado, v[i][0], v[i][1], b, false, 0);
    for (int i = 0; i < n; ++i) {
        const auto& p = v[i];
        const auto& q = v[(i + 1) % n];
        pilaresLado(estado, nave, p[0], p[1], q[0], q[1]);
    }
}
