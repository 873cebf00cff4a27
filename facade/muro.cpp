/*
 * Draws the masonry wall at the wall distance left of the column face and fills it solid when it
 * has height and thickness. It labels the wall and sets the sheet offset Q. It then draws the
 * column foot: two splayed lines, the floor line, four flange lines, the base plate and two floor
 * blocks.
 */
#include "facade/muro.h"

using namespace fachada_dibujo;

// Types 1 and 3 give 24, and any other type gives 74; for example, type 2 gives 74.
double calcularDesplazamientoChapa(int tipoChapa) { return tipoChapa == 1 || tipoChapa == 3 ? 24 : 74; }

void dibujarMuroFachada(ContextoFachada& ctx) {
    const auto& f = ctx.f();
    const double x0 = ctx.x0, y0 = ctx.y0;
    const double AM = f.alturaMuro, EM = f.espesorMuro, DM = f.distanciaMuro;

    // The wall spans x0 - DM to x0 - DM + EM and closes back on its first corner. For example, DM
    // = EM = 200 puts its inner face on the column face.
    const std::vector<Punto> contorno = {pt(x0 - DM + EM, y0), pt(x0 - DM + EM, y0 + AM),
                                         pt(x0 - DM, y0 + AM), pt(x0 - DM, y0), pt(x0 - DM + EM, y0)};
    polilinea(ctx, contorno, "MURO");
    // A wall of no height or no thickness has nothing to fill.
    if (AM != 0 && EM != 0) {
        // The hatch's outer loop is a second polyline built from the same corners, each given as
        // x, y, 0.
        auto relleno = ctx.doc().ModelSpace().AddHatch(0, "SOLID", true);
        acad::DoubleList xyz;
        for (const auto& v : contorno) xyz.insert(xyz.end(), {v.x, v.y, 0.0});
        auto borde = ctx.doc().ModelSpace().AddPolyline(xyz);
        relleno->AppendOuterLoop({borde});
        relleno->Layer("MURO");
        ctx.doc().Regen(0);
    }
    rotulo(ctx, {{pt(x0 - DM + 20, y0 + AM / 2), pt(x0 - 900, y0 + AM / 2)}}, "Muro de Obra",
           pt(x0 - 900, y0 + AM / 2), kAlineacionIzquierdaAbajo);

    // Set here for the later stages that read Q.
    ctx.Q = calcularDesplazamientoChapa(f.tipoChapa);

    const double C = ctx.C, I = ctx.I;
    linea(ctx, pt(x0, y0), pt(x0 - 100, y0 - 200), "ESTRUCTURA_Q2B");
    linea(ctx, pt(x0 + C, y0), pt(x0 + C + 100, y0 - 200), "ESTRUCTURA_Q2B");
    // The floor line reaches 500 beyond each side and takes colour 3 instead of its layer's
    // colour.
    linea(ctx, pt(x0 - 500, y0), pt(x0 + C + 500, y0), "ESTRUCTURA_Q2B")->Color(3);
    linea(ctx, pt(x0 + I, y0), pt(x0 + I, y0 - 200), "ESTRUCTURA_Q2B");
    linea(ctx, pt(x0 + C - I, y0), pt(x0 + C - I, y0 - 200), "ESTRUCTURA_Q2B");
    linea(ctx, pt(x0 + C - I - 10, y0), pt(x0 + C - I - 10, y0 - 200), "ESTRUCTURA_Q2B");
    // Both inner lines stand 10 towards the outer face, not mirrored.
    linea(ctx, pt(x0 + I - 10, y0), pt(x0 + I - 10, y0 - 200), "ESTRUCTURA_Q2B");
    polilinea(ctx,
              {pt(x0 - 150, y0 - 200), pt(x0 + C + 150, y0 - 200), pt(x0 + C + 150, y0 - 215),
               pt(x0 - 150, y0 - 215), pt(x0 - 150, y0 - 200)},
              "ESTRUCTURA_Q2B");

    bloque(ctx, kBloqueSuelo, pt(x0 - 100, y0 - 200), "ESTRUCTURA_Q2B");
    bloque(ctx, kBloqueSuelo, pt(x0 + C + 100, y0 - 200), "ESTRUCTURA_Q2B");
}
