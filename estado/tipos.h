// Record types shared by the generators.
#pragma once

#include <array>

struct Punto {
    double x = 0, y = 0, z = 0;
};

// A line y = pendiente·x + ordenada; `angulo` in radians. The intersection
// routine returns x and y in the first two fields.
struct DatosRecta {
    double pendiente = 0, ordenada = 0, angulo = 0;
};

// One row of the portal-frame section table, whole millimetres: for the
// column, the haunch and the rafter, in that order, (depth at the start,
// depth at the end, web thickness, flange width, flange thickness).
using SeccionesPortico = std::array<int, 15>;

// What the bench-beam module drawer returns for one module.
struct ModuloVigaBanco {
    std::array<double, 13> valores{};
};
