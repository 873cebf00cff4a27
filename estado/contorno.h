// The outline picked for an irregular plan (ZENTARIKO and QUERSAL). Written
// only by the outline pick (kit/contorno.h); read by both irregular plans.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/acad/acad.h"

struct EstadoContorno {
    // The picked polyline, closed by the pick.
    acad::EntityPtr polilineaContorno;
    // The outline's vertices in the polyline's order: [i][0] = X, [i][1] = Y.
    // As many rows as the polyline has vertices; no fixed limit.
    int numVerticesContorno = 0;
    std::vector<std::array<double, 2>> verticesContorno;
    double xMinContorno = 0, xMaxContorno = 0;
    double yMinContorno = 0, yMaxContorno = 0;
    // |yMax - yMin|: the total that the spans of all naves reach.
    double anchoContorno = 0;

    // The per-nave dialogs of both irregular plans: 1-based number of the nave
    // being entered and the sum of the spans confirmed so far.
    int16_t numeroNave = 0;
    double sumaLucesIntroducidas = 0;
};
