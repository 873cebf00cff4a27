/*
 * Adds lines and heavy polylines to the context's model space and passes each one through anotar
 * to the collector. The layered overloads draw first and set the layer afterwards.
 */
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

std::shared_ptr<acad::Polyline> polilinea(const ContextoDibujo& ctx, const std::vector<Punto>& vertices) {
    acad::DoubleList xyz;
    xyz.reserve(vertices.size() * 3);
    for (const auto& v : vertices) {
        xyz.push_back(v.x);
        xyz.push_back(v.y);
        // AddPolyline takes flat x,y,z coordinates, so each point becomes x,y,0.
        xyz.push_back(0);
    }
    return ctx.anotar(ctx.ms().AddPolyline(xyz));
}

std::shared_ptr<acad::Polyline> polilinea(const ContextoDibujo& ctx, const std::vector<Punto>& vertices,
                                          const std::string& capa) {
    auto p = polilinea(ctx, vertices);
    p->Layer(capa);
    return p;
}
