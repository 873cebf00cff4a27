/*
 * Checks the depth against the four sizes, lays out ten vertices from PUNTO, adds them as one
 * polyline to the drawing's model space, rounds its four corners with bulges and puts it on
 * "correas".
 */
#include "kit/correa.h"

#include "kit/geometria.h"
#include "kit/mensajes.h"
#include "kit/numeros.h"

std::shared_ptr<acad::Polyline> dibujarSeccionCorrea(EstadoPrograma& estado, double canto,
                                                     const Punto& punto) {
    if (canto != 200 && canto != 225 && canto != 250 && canto != 300) {
        mostrarAviso(kMensajeValorIncorrecto);
        return nullptr;
    }
    // Offsets are in mm from PUNTO: with canto 200 at (0,0), the web runs at y 0 from x -5 to
    // -195, and the far flange stands at x -200.
    const double a = canto, x0 = punto.x, y0 = punto.y;
    // Lip, corner, flange, corner, web, corner, flange, corner, lip.
    const double xy[10][2] = {
        {x0 - 19, y0 + 70},    {x0 - 5, y0 + 70},      {x0, y0 + 65},    {x0, y0 + 5},
        {x0 - 5, y0},          {x0 - a + 5, y0},       {x0 - a, y0 + 5}, {x0 - a, y0 + 65},
        {x0 - a + 5, y0 + 70}, {x0 - a + 19, y0 + 70},
    };
    acad::DoubleList vertices;
    for (const auto& v : xy) {
        vertices.push_back(v[0]);
        vertices.push_back(v[1]);
        vertices.push_back(0);
    }
    // documentoDibujo raises acad::Error when no drawing is open.
    auto correa = documentoDibujo(estado).ModelSpace().AddPolyline(vertices);
    // Quarter circles of radius 5, turning clockwise.
    for (int vertice : {1, 3, 5, 7}) correa->SetBulge(vertice, -0.41421356);
    correa->Layer("correas");
    return correa;
}
