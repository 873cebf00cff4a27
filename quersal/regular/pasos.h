// The stages of dibujarNaveQuersal, in the order it runs them.
#pragma once

#include "estado/EstadoPrograma.h"
#include "quersal/comun/tablas.h"
#include "quersal/regular/nave.h"

// What the plan leaves for the section and the dimensions.
struct PlantaNaveQuersal {
    RepartoVano lineasBanco;   // numLineasBanco, separacionLineasBanco
    RepartoVano pilaresPinon;  // numPilaresPinon, separacionPilaresPinon
};

// Joint lines, near-line columns, overlap outlines and posts, the last
// nave's far line, the purlins of every module, the corner columns, the
// bench-beam lines and the gable posts.
PlantaNaveQuersal dibujarPlantaNaveQuersal(EstadoPrograma& estado, const NaveQuersal& nave);

// Edge lines, dimension chains, spans, column heights, gable bays and axes.
void acotarNaveQuersal(EstadoPrograma& estado, const NaveQuersal& nave, const PlantaNaveQuersal& planta,
                       double alturaPlacaCumbrera);
