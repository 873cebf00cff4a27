/*
 * Draws the irregular plan's outline work. Module joints and purlins become vertical lines clipped
 * to the outline polygon, each edge gets an outward aligned dimension, and perimeter columns go at
 * the vertices, where module joints cross edges, and spread along the edges.
 * dibujarJuntasYCorreasContorno fills xJuntasModulo, which dibujarPilaresContornoQuersal reads, so
 * the joints must be worked out before the columns.
 */
#include "quersal/irregular/contorno.h"

#include <cmath>
#include <utility>

#include "kit/contorno.h"
#include "kit/cortes.h"
#include "kit/dibujo.h"
#include "kit/geometria.h"
#include "quersal/comun/correas.h"
#include "quersal/comun/dibujo.h"

using dibujo::ap;
using dibujo::pt;
using quersal_dibujo::cota;

namespace {

// An edge shorter than this is a repeated vertex: no dimension.
constexpr double kLadoMinimo = 0.01;
// Columns along an edge stand at most this far apart.
constexpr double kSeparacionPilares = 6000;

// The pieces of the line x = X inside the outline, from the lowest up.
template <typename Ajustes>
void cortarVertical(EstadoPrograma& estado, double X, Ajustes ajustes) {
    const auto& c = estado.contorno;
    auto& ms = estado.comun.acadDoc->ModelSpace();
    // The cut spans the outline's whole Y extent. Each inside piece becomes its own line, and
    // ajustes styles it.
    for (const auto& t : cortarYEmparejar(c.polilineaContorno, pt(X, c.yMinContorno), pt(X, c.yMaxContorno)))
        ajustes(*ms.AddLine(ap(X, t.inicio.y), ap(X, t.fin.y)));
}

// A perimeter column centred on C, 200 along the edge and T across it.
void pilarPerimetro(acad::ModelSpace& ms, double cx, double cy, double t, double angulo) {
    // The outline is built axis-aligned and then rotated about its centre by angulo, so its 200
    // side follows the edge.
    auto p = ms.AddPolyline({cx - 100, cy + t / 2, 0, cx + 100, cy + t / 2, 0, cx + 100, cy - t / 2, 0,
                             cx - 100, cy - t / 2, 0, cx - 100, cy + t / 2, 0});
    p->Layer("pilares");
    p->Rotate(ap(cx, cy), angulo);
}

// Columns dividing the segment from (x1, y1) to (x2, y2) into equal parts no
// longer than 6000; none on its ends.
void llenarTramo(acad::ModelSpace& ms, double x1, double y1, double x2, double y2, double angulo, double t) {
    const double d = std::hypot(x2 - x1, y2 - y1);
    // For example, d = 13000 gives n = 2, with columns about 4333 and 8667 from the start. d =
    // 6000 gives a single column at 3000.
    const int n = static_cast<int>(std::floor(d / kSeparacionPilares));
    for (int q = 1; q <= n; ++q) {
        const double s = q * (d / (n + 1));
        pilarPerimetro(ms, x1 + s * std::cos(angulo), y1 + s * std::sin(angulo), t, angulo);
    }
}

}  // namespace

void dibujarJuntasYCorreasContorno(EstadoPrograma& estado) {
    auto& q = estado.quersal;
    // pi is stored in the shared state because posicionesCorreasModulo receives it.
    estado.comun.pi = 4 * std::atan(1.0);
    const double x0 = estado.contorno.xMinContorno;
    double xInicioModulo = 0;
    for (int i = 0; i < q.numModulos; ++i) {
        const int k = i + 1;
        const double S = q.semimodulosLucernario[k], C = q.semimodulosCiegos[k];
        // With orientacion other than 0, a module is measured back from its end, which mirrors the
        // half-modules.
        auto abscisa = [&](double p) {
            return q.orientacion == 0 ? x0 + xInicioModulo + p : x0 + xInicioModulo + S + C - p;
        };
        // The joint lies between the two halves. For example, with S 3000 and C 2000 from the
        // module start, it falls at +3000 for orientacion 0 and at +2000 otherwise.
        const double xJunta = abscisa(S);
        // xJuntasModulo is indexed from 0, while the half-module arrays use k = i + 1.
        q.xJuntasModulo[i] = xJunta;
        cortarVertical(estado, xJunta, [](acad::Line& l) {
            l.Color(3);
            l.Layer("Ejes");
            l.Linetype("Continuous");
        });
        for (const double p : posicionesCorreasModulo(q.modulosVigaBanco[k], S, C, estado.comun.pi))
            cortarVertical(estado, abscisa(p), [](acad::Line& l) { l.Layer("Correas"); });
        xInicioModulo += S + C;
    }
}

void acotarContornoQuersal(EstadoPrograma& estado, double alturaTexto) {
    const auto& c = estado.contorno;
    const auto& v = c.verticesContorno;
    const int n = c.numVerticesContorno;
    auto& ms = estado.comun.acadDoc->ModelSpace();
    // The dimension text sits 9 text heights off the edge.
    const double e = 9 * alturaTexto;
    for (int i = 0; i < n; ++i) {
        const double px = v[i][0], py = v[i][1];
        const double qx = v[(i + 1) % n][0], qy = v[(i + 1) % n][1];
        if (std::hypot(qx - px, qy - py) < kLadoMinimo) continue;
        const double mx = (px + qx) / 2, my = (py + qy) / 2;
        Punto t1, t2;
        // Vertical edges offset along X and horizontal ones along Y. Other edges use the normal's
        // angle, atan(−1 / slope).
        if (qx == px) {
            t1 = pt(mx + e, my);
            t2 = pt(mx - e, my);
        } else if (qy == py) {
            t1 = pt(mx, my + e);
            t2 = pt(mx, my - e);
        } else {
            const double a = std::atan(-1 / ((qy - py) / (qx - px)));
            t1 = pt(mx - e * std::cos(a), my - e * std::sin(a));
            t2 = pt(mx + e * std::cos(a), my + e * std::sin(a));
        }
        // The candidate point inside the outline is rejected: if t1 is inside, t2 is used, so the
        // text falls outside.
        const Punto t = PointIsInsidePolyline(estado, c.polilineaContorno, t1) ? t2 : t1;
        cota(ms, ap(px, py), ap(qx, qy), ap(t.x, t.y));
    }
}

void dibujarPilaresContornoQuersal(EstadoPrograma& estado) {
    const auto& c = estado.contorno;
    const auto& q = estado.quersal;
    const auto& v = c.verticesContorno;
    const int n = c.numVerticesContorno;
    auto& ms = estado.comun.acadDoc->ModelSpace();
    const double t = q.irregular.tamanoPilarLinea[0];
    for (int i = 0; i < n; ++i) {
        const double x = v[i][0], y = v[i][1];
        // Each vertex gets an unrotated post, 120 along X by t along Y.
        ms.AddPolyline({x - 60, y + t / 2, 0, x + 60, y + t / 2, 0, x + 60, y - t / 2, 0, x - 60, y - t / 2,
                        0, x - 60, y + t / 2, 0})
            ->Layer("pilares");
    }
    for (int i = 0; i < n; ++i) {
        double sx = v[i][0], sy = v[i][1];
        double ex = v[(i + 1) % n][0], ey = v[(i + 1) % n][1];
        if (ex != sx) {
            const double m = (ey - sy) / (ex - sx), a = std::atan(m), b = ey - m * ex;
            // The ends are ordered by rising X, so cos(a) > 0 points llenarTramo toward the far
            // end and the joints are met one after another. For example, an edge from 0 to 13000
            // with a joint at 5000 gives no column before 5000, one at the joint, and one at 9000.
            if (sx > ex) {
                std::swap(sx, ex);
                std::swap(sy, ey);
            }
            for (int k = 0; k < q.numModulos; ++k) {
                const double xj = q.xJuntasModulo[k];
                if (sx < xj && xj < ex) {
                    const double yj = b + m * xj;
                    llenarTramo(ms, sx, sy, xj, yj, a, t);
                    pilarPerimetro(ms, xj, yj, t, a);
                    sx = xj;
                    sy = yj;
                }
            }
            llenarTramo(ms, sx, sy, ex, ey, a, t);
        } else {
            // Vertical edges run toward +Y at angle π/2 and get no joint columns.
            if (sy > ey) std::swap(sy, ey);
            llenarTramo(ms, sx, sy, ex, ey, std::acos(-1.0) / 2, t);
        }
    }
}
