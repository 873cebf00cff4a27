// Small drawing helpers of the QUERSAL plans: every point they make has z = 0.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/acad/acad.h"

namespace quersal_dibujo {

// A line from (x1, y1) to (x2, y2) on the current layer.
std::shared_ptr<acad::Line> linea(acad::ModelSpace& ms, double x1, double y1, double x2, double y2);

// A closed outline through the four vertices, the first repeated as the
// fifth, on the current layer.
std::shared_ptr<acad::Polyline> contorno(acad::ModelSpace& ms, const std::array<acad::Point, 4>& v);

// The rectangle x1..x2 by y1..y2: (x1, y1), (x2, y1), (x2, y2), (x1, y2),
// (x1, y1).
std::shared_ptr<acad::Polyline> rectangulo(acad::ModelSpace& ms, double x1, double x2, double y1, double y2);

// An aligned dimension from a to b with its text at t, on "cotas".
std::shared_ptr<acad::DimAligned> cota(acad::ModelSpace& ms, acad::Point a, acad::Point b, acad::Point t);

}  // namespace quersal_dibujo
