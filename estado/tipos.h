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

// What the bench-beam module drawer returns for one module: 13 values in
// the module's own coordinates (x from the foot of its skylight face, before
// any move or mirror), lengths in mm, the blind slope in radians. The
// accessors name the fields in record order.
struct ModuloVigaBanco {
    std::array<double, 13> valores{};

    double& xFinCordonLucernario() { return valores[0]; }
    double xFinCordonLucernario() const { return valores[0]; }
    double& xInicioCordonCubierta() { return valores[1]; }
    double xInicioCordonCubierta() const { return valores[1]; }
    double& xFinCordonCubierta() { return valores[2]; }
    double xFinCordonCubierta() const { return valores[2]; }
    double& xInicioCordonCiego() { return valores[3]; }
    double xInicioCordonCiego() const { return valores[3]; }
    double& xFinCordonCiego() { return valores[4]; }
    double xFinCordonCiego() const { return valores[4]; }
    double& longitudCordonLucernario() { return valores[5]; }
    double longitudCordonLucernario() const { return valores[5]; }
    double& longitudCordonCubierta() { return valores[6]; }
    double longitudCordonCubierta() const { return valores[6]; }
    double& longitudCordonCiego() { return valores[7]; }
    double longitudCordonCiego() const { return valores[7]; }
    double& xPrimeraCorreaLucernario() { return valores[8]; }
    double xPrimeraCorreaLucernario() const { return valores[8]; }
    double& xSegundaCorreaLucernario() { return valores[9]; }
    double xSegundaCorreaLucernario() const { return valores[9]; }
    double& yBase() { return valores[10]; }
    double yBase() const { return valores[10]; }
    double& yPlacaCumbrera() { return valores[11]; }
    double yPlacaCumbrera() const { return valores[11]; }
    double& anguloCiego() { return valores[12]; }
    double anguloCiego() const { return valores[12]; }
};
