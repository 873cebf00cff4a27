// False ceilings under the two half-modules: a dashed line, posts up to the
// chord at most 2000 apart and a bracket where the ceiling meets the beam.
// The stand-alone drawing also dimensions the posts' spacing at −400.
#include <cmath>
#include <vector>

#include "bench_beam/primitivas.h"
#include "bench_beam/semimodulos.h"
#include "cad/tiposlinea.h"

using namespace banco_dibujo;

namespace {

// The dashed ceiling line from S to E.
void lineaFalsoTecho(const ContextoVigaBanco& ctx, const Punto& S, const Punto& E, double escala) {
    asegurarTipoLinea(ctx.estado, "Trazos");
    auto l = linea(ctx, S, E);
    l->Linetype("TRAZOS");
    l->LinetypeScale(escala);
}

// A bracket of three segments of width 2; on "correas" in the stand-alone drawing.
void escuadra(const ContextoVigaBanco& ctx, const std::vector<Punto>& vertices) {
    auto e = polilinea(ctx, vertices);
    if (!ctx.esModulo()) e->Layer("correas");
    for (int i = 0; i < 3; ++i) e->SetWidth(i, 2, 2);
}

// N posts over [X0, X0 + VANO] with their chain of dimensions from INICIO to FINAL.
template <class Pie>
void montantes(const ContextoVigaBanco& ctx, double x0, double vano, double inicioCadena, double finCadena,
               double m, double c, double h, Pie pie) {
    const int n = static_cast<int>(std::floor(vano / 2000));
    double anterior = inicioCadena;
    for (int i = 1; i <= n; ++i) {
        const double xi = x0 + vano * i / (n + 1);
        dibujarMontante(ctx, pie(xi), m, c, h);
        if (!ctx.esModulo()) cota(ctx, pt(anterior, -400), pt(xi, -400), pt((anterior + xi) / 2, -500));
        anterior = xi;
    }
    if (!ctx.esModulo())
        cota(ctx, pt(anterior, -400), pt(finCadena, -400), pt((anterior + finCadena) / 2, -500));
}

}  // namespace

void dibujarFalsoTechoLucernario(const ContextoVigaBanco& ctx, double h, double escala, double W3) {
    const auto& p = ctx.pendientes;
    const auto& q = ctx.puntos;
    const double yBase = q.puntoBase.y;

    // The line starts at the highest purlin of the face; the module's ends
    // under the ridge post's foot plate.
    const double xs = q.extremoSuperiorLucernario().x - 240 * std::cos(p.anguloLucernario);
    const Punto S = enRecta(xs, p.tanLucernario, p.ordenadaLucernarioAlaSuperior);
    const Punto E = pt(ctx.esModulo() ? W3 - 70 : W3, yBase);
    lineaFalsoTecho(ctx, S, E, escala);
    const double m = (E.y - S.y) / (E.x - S.x), b = S.y - m * S.x;

    const double xE = p.xEsquinaLucernario;
    montantes(ctx, xE, W3 - xE, xE, W3, p.tanCubiertaLucernario, p.ordenadaCubiertaLucernario, h,
              [&](double x) { return enRecta(x, m, b); });

    // Under the 55-degree chord's lower flange: points t along lines parallel to the face.
    const double a = p.anguloLucernario;
    auto en = [&](double t, double c) {
        const double x = t * std::cos(a) - c * std::sin(a) * std::cos(a);
        return enRecta(x, p.tanLucernario, c);
    };
    const double cara = p.ordenadaLucernarioAlaInferior, dentro = cara - 30 / std::cos(a);
    escuadra(ctx, {en(295, dentro), en(295, cara), en(265, cara), en(265, dentro)});
}

void dibujarFalsoTechoCiego(const ContextoVigaBanco& ctx, double h, double escala, double W3, double W4) {
    const auto& p = ctx.pendientes;
    const auto& q = ctx.puntos;
    const Punto B = q.puntoBase;

    lineaFalsoTecho(ctx, pt(ctx.esModulo() ? W3 - 70 : W3, B.y), pt(p.xFinModulo, B.y), escala);
    montantes(ctx, W3, W4, W3, p.xFinModulo, p.tanCiego, p.ordenadaCiego, h,
              [&](double x) { return pt(x, B.y); });

    // At the valley, beside the end plate.
    const double X = B.x + 30 / q.pendienteUnionValle;
    escuadra(ctx, {pt(X, B.y), pt(X, B.y + 30), pt(X - 30, B.y + 30), pt(X - 30, B.y)});
}
