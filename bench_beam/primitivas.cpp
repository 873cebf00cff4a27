/*
 * Draws the bench beam's small pieces through the shared context: lines joining the ends of two
 * lines, the two outlines of a Z purlin and its cleat turned into place, and a post with its seat
 * and an optional height label. Each routine adds its entities through ctx, so the stand-alone
 * drawing and the module drawer get the same geometry. ctx.esModulo() alone decides whether the
 * post gets its label and whether its seat goes on "correas".
 */
#include "bench_beam/primitivas.h"

#include <cmath>
#include <exception>

#include "kit/mensajes.h"

using namespace banco_dibujo;

void unirExtremosLineas(const ContextoVigaBanco& ctx, const std::shared_ptr<acad::Line>& linea1,
                        const std::shared_ptr<acad::Line>& linea2) {
    // The start points are joined first, then the end points; neither new line is returned.
    linea(ctx, inicio(linea1), inicio(linea2));
    linea(ctx, fin(linea1), fin(linea2));
}

namespace {

// Steps 2 and 3 of a purlin: turned over about the web, then to the slope.
void orientarCorrea(const std::shared_ptr<acad::Polyline>& e, const Punto& p, double angulo, double volteo) {
    // The turn-over axis runs from P to the point 100 above it, the vertical web line through P.
    // It is applied before the slope rotation, so the rotation about P acts on the already flipped
    // outline.
    if (volteo != 0) e->Rotate3D(ap(p), ap(pt(p.x, p.y + 100)), volteo);
    if (angulo != 0) e->Rotate(ap(p), angulo);
}

}  // namespace

void dibujarCorrea(const ContextoVigaBanco& ctx, const Punto& puntoCorrea, double anguloCorrea,
                   double volteoCorrea) {
    const double x = puntoCorrea.x, y = puntoCorrea.y;
    try {
        // Traced from the left lip up to the top flange, down the web, along the bottom flange and
        // up the right lip, then back down that lip to (x + 50, y).
        auto seccion = polilinea(ctx, {pt(x - 44, y + 82), pt(x - 44, y + 100), pt(x, y + 100), pt(x, y),
                                       pt(x + 50, y), pt(x + 50, y + 18), pt(x + 50, y)});
        orientarCorrea(seccion, puntoCorrea, anguloCorrea, volteoCorrea);
        seccion->Color(2);

        // Cleat: a foot 50 long and 4 thick and an upright 85 tall and 4 thick against the web's
        // left side (x − 4 to x), closed back to its first point.
        auto casquillo = polilinea(ctx, {pt(x - 50, y), pt(x - 50, y + 4), pt(x - 4, y + 4),
                                         pt(x - 4, y + 85), pt(x, y + 85), pt(x, y), pt(x - 50, y)});
        orientarCorrea(casquillo, puntoCorrea, anguloCorrea, volteoCorrea);
        casquillo->Color(1);
        casquillo->Layer("0");
    } catch (const std::exception&) {
        mostrarAviso("Error en tiempo de ejecucion");
    }
}

void dibujarMontante(const ContextoVigaBanco& ctx, const Punto& puntoMontante, double m, double c,
                     double alturaTextoBanco) {
    const double x = puntoMontante.x, y = puntoMontante.y;
    // The post's top lies on y = m·x + c at the post's x; e.g. m = 0.1, c = 500, x = 2000 gives yt
    // = 700.
    const double yt = m * x + c;
    // The post's outline is left open at its foot: it starts and ends at the seat's top (y + 30),
    // 15 either side of x.
    polilinea(ctx, {pt(x + 15, y + 30), pt(x + 15, yt), pt(x - 15, yt), pt(x - 15, y + 30)});

    if (!ctx.esModulo()) {
        const Punto en = pt(x - 35 - alturaTextoBanco, y + 180);
        // The label's value is yt − (y + 30), the height from the seat's top; e.g. y = 0 and yt =
        // 1030 give 1000.
        auto t = ctx.ms().AddText(enteroTexto(yt - (y + 30)) + " mm.", ap(en), 400);
        t->Color(4);
        t->Height(alturaTextoBanco);
        t->Alignment(acad::acAlignmentBottomLeft);
        t->TextAlignmentPoint(ap(en));
        // 2·atan(1) is π/2, a quarter turn.
        t->Rotation(2 * std::atan(1.0));  // reads upwards
    }

    auto asiento = polilinea(ctx, {pt(x - 15, y), pt(x - 15, y + 30), pt(x + 15, y + 30), pt(x + 15, y)});
    if (!ctx.esModulo()) asiento->Layer("correas");
    // Width 2 is set on segments 0 to 2, the three sides of the open seat outline.
    for (int i = 0; i < 3; ++i) asiento->SetWidth(i, 2, 2);
}
