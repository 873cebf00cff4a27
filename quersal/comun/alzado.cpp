/*
 * Draws the longitudinal elevation of the module row into the active document's model space. A
 * first pass calls the module drawer once per module, keeping each result in
 * estado.quersal.modulosVigaBanco and plan.vigaRedActual, and draws that module's column and post.
 * The end post, footing and floor lines, dimensions and top band follow, all measured from the
 * last module's base.
 */
#include "quersal/comun/alzado.h"

#include "bench_beam/modulo.h"
#include "quersal/comun/dibujo.h"

// The elevation of the module row: one module per drawer call, its column
// at the joint and its post at the start, then the row's end, dimensions and
// the band along the column tops.
void dibujarAlzadoQuersal(EstadoPrograma& estado, EstadoPlantaQuersal& plan, double X0, double Y0,
                          double longitudModulo, double alturaNave, double alturaTexto, double origenY,
                          double T) {
    auto& q = estado.quersal;
    auto& ms = estado.comun.acadDoc->ModelSpace();
    const int n = q.numModulos;
    const double H = alturaNave, e = alturaTexto;
    // Recomputed on every call from plan.vigaRedActual, so inside the loop it gives the base of
    // the module just drawn and after the loop that of the last module.
    auto base = [&] { return Y0 + origenY - longitudModulo + plan.vigaRedActual.yBase(); };
    // Every point of the elevation, moved to the origin.
    auto punto = [X0](double x, double y) { return acad::Point{X0 + x, y, 0}; };

    double x = 0;
    for (int k = 1; k <= n; ++k) {
        const double S = q.semimodulosLucernario[k], C = q.semimodulosCiegos[k];
        // Orientation 0 puts the skylight half first, so F is the length of the first half and the
        // column joint sits F past the module's start; tipo is 1 with no blind half, 2 with only a
        // blind half, else 0.
        const double F = q.orientacion == 0 ? S : C;
        const int tipo = C == 0 ? 1 : (S != 0 ? 0 : 2);
        plan.vigaRedActual =
            dibujarModuloVigaBanco(estado, 10000, Punto{X0 + x, Y0 + origenY - longitudModulo, 0}, S, C,
                                   q.orientacion, tipo, alturaTexto / 10);
        q.modulosVigaBanco[k] = plan.vigaRedActual;
        const double Yb = base(), Yf = Yb - H, j = x + F;
        // The column at the joint is 180 wide and the post at the module's start 120 wide; both
        // run 200 below the floor level Yf and flare 100 outward there.
        ms.AddLine(punto(j - 90, Yb), punto(j - 90, Yf - 200));
        ms.AddLine(punto(j + 90, Yb), punto(j + 90, Yf - 200));
        ms.AddLine(punto(j - 90, Yf), punto(j - 190, Yf - 200));
        ms.AddLine(punto(j + 90, Yf), punto(j + 190, Yf - 200));
        ms.AddLine(punto(x - 60, Yb), punto(x - 60, Yf - 200));
        ms.AddLine(punto(x + 60, Yb), punto(x + 60, Yf - 200));
        ms.AddLine(punto(x - 60, Yf), punto(x - 160, Yf - 200));
        if (k < n) ms.AddLine(punto(x + 60, Yf), punto(x + 160, Yf - 200));
        // With orientation 0, S = 3000 and C = 2000, the joint is at x + 3000 and the next module
        // starts at x + 5000.
        x += S + C;
    }

    const double Yb = base(), Yf = Yb - H;
    ms.AddLine(punto(T - 60, Yb), punto(T - 60, Yf - 200));
    ms.AddLine(punto(T + 60, Yb), punto(T + 60, Yf - 200));
    ms.AddLine(punto(T + 60, Yf), punto(T + 160, Yf - 200));
    ms.AddLine(punto(T - 60, Yf), punto(T - 160, Yf - 200));
    ms.AddLine(punto(-60, Yf - 200), punto(T + 60, Yf - 200));
    ms.AddLine(punto(-60, Yf), punto(T + 60, Yf))->Color(3);

    x = 0;
    for (int k = 1; k <= n; ++k) {
        const double S = q.semimodulosLucernario[k], C = q.semimodulosCiegos[k];
        const double F = q.orientacion == 0 ? S : C, G = q.orientacion == 0 ? C : S;
        // Each nonzero half gets its own dimension, with its text 6 text heights below the floor.
        if (F != 0) quersal_dibujo::cota(ms, punto(x, Yf), punto(x + F, Yf), punto(x + F / 2, Yf - 6 * e));
        if (G != 0)
            quersal_dibujo::cota(ms, punto(x + F, Yf), punto(x + F + G, Yf),
                                 punto(x + F + G / 2, Yf - 6 * e));
        x += S + C;
    }

    quersal_dibujo::cota(ms, punto(-60, Yb), punto(-60, Yf), punto(-60 - 6 * e, (Yb + Yf) / 2));
    quersal_dibujo::cota(ms, punto(T + 60, Yb), punto(T + 60, Yf), punto(T + 60 + 6 * e, (Yb + Yf) / 2));

    // A closed band 80 high over the column tops, spanning the row plus the posts' half widths, in
    // absolute x as punto gives.
    ms.AddPolyline(
        {X0 - 60, Yb, 0, X0 - 60, Yb + 80, 0, X0 + T + 60, Yb + 80, 0, X0 + T + 60, Yb, 0, X0 - 60, Yb, 0});
}
