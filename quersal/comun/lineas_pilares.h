// The column lines of a QUERSAL building: size and crane class of each line
// between and beside the naves, as both plans work them out.
#pragma once

#include <cstdint>

#include "estado/EstadoPrograma.h"

// The far edge's column line, which the arrays do not hold.
struct LineaFinalQuersal {
    int clase = 0;
    int16_t tamano = 0;
};

// Size and crane class of the column lines of NUMNAVES naves, from the
// naves' cranes (estado.comun.puenteGruaNave, estado.quersal.
// toneladasGruaNave) and height H, into the four arrays of generator PLAN
// (lines 0 to numNaves − 1; each plan keeps its own). Returns the far edge's
// class and size.
LineaFinalQuersal calcularLineasPilaresQuersal(EstadoPrograma& estado, EstadoPlantaQuersal& plan,
                                               int numNaves, double alturaNave);
