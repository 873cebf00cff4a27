#include "kit/dibujo.h"

std::shared_ptr<acad::Line> linea(const ContextoDibujo& ctx, const Punto& a, const Punto& b) {
    return ctx.anotar(ctx.ms().AddLine(dibujo::ap(a), dibujo::ap(b)));
}

std::shared_ptr<acad::Line> linea(const ContextoDibujo& ctx, const Punto& a, const Punto& b,
                                  const std::string& capa) {
    auto l = linea(ctx, a, b);
    l->Layer(capa);
    return l;
}
