/*
 * Thin wrappers over ModelSpace that build every point with z = 0. They return the new entity so
 * callers can set its layer, colour or linetype, and cota sets the dimension layer itself.
 */
#include "quersal/comun/dibujo.h"

namespace quersal_dibujo {

std::shared_ptr<acad::Line> linea(acad::ModelSpace& ms, double x1, double y1, double x2, double y2) {
    return ms.AddLine({x1, y1, 0}, {x2, y2, 0});
}

std::shared_ptr<acad::Polyline> contorno(acad::ModelSpace& ms, const std::array<acad::Point, 4>& v) {
    acad::DoubleList xyz;
    // Five vertices of three coordinates each make 15 doubles.
    xyz.reserve(15);
    // i runs 0..4, and i % 4 maps the fifth vertex back to v[0], which closes the outline.
    for (int i = 0; i <= 4; ++i) {
        const auto& p = v[i % 4];
        xyz.insert(xyz.end(), {p.x, p.y, 0.0});
    }
    return ms.AddPolyline(xyz);
}

std::shared_ptr<acad::Polyline> rectangulo(acad::ModelSpace& ms, double x1, double x2, double y1, double y2) {
    return contorno(ms, {{{x1, y1, 0}, {x2, y1, 0}, {x2, y2, 0}, {x1, y2, 0}}});
}

std::shared_ptr<acad::DimAligned> cota(acad::ModelSpace& ms, acad::Point a, acad::Point b, acad::Point t) {
    auto d = ms.AddDimAligned(a, b, t);
    d->Layer("cotas");
    return d;
}

}  // namespace quersal_dibujo
