/*
 * Shared helpers of the bench-beam routines: dimensions and texts go through the context's anotar
 * before they are styled, values become whole-number text, and layers are made active by name.
 */
#include "bench_beam/contexto.h"

#include <cmath>
#include <cstdio>

namespace banco_dibujo {

void cota(const ContextoVigaBanco& ctx, const Punto& a, const Punto& b, const Punto& textoEn) {
    auto d = ctx.anotar(ctx.ms().AddDimAligned(ap(a), ap(b), ap(textoEn)));
    d->Layer("cotas");
}

std::shared_ptr<acad::Text> texto(const ContextoVigaBanco& ctx, const std::string& s, const Punto& p,
                                  double h, int alineacion, double rotacion) {
    auto t = ctx.anotar(ctx.ms().AddText(s, ap(p), h));
    t->Height(h);
    t->Alignment(alineacion);
    // For any alignment other than left, the text is placed by its alignment point, so that point
    // is set after the alignment.
    t->TextAlignmentPoint(ap(p));
    t->Rotation(rotacion);
    t->Color(4);
    return t;
}

std::string enteroTexto(double v) {
    double r = std::nearbyint(v);  // default rounding: a half to the even neighbour
    // -0.3 rounds to -0, which compares equal to 0, so this stores +0 and prints "0".
    if (r == 0) r = 0;             // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", r);
    return buf;
}

void activarCapa(const ContextoVigaBanco& ctx, const std::string& nombre) {
    auto& doc = ctx.doc();
    doc.ActiveLayer(doc.Layers().Item(nombre));
}

}  // namespace banco_dibujo
