// The stages of the irregular QUERSAL plan that run once over the whole
// picked outline, before the naves: the module joint lines and purlins cut
// by the outline, then the outline's edge dimensions and its columns.
#pragma once

#include "estado/EstadoPrograma.h"

// Joint line and purlins of every module of the row, each drawn only where
// it lies inside estado.contorno.polilineaContorno. Module k starts at
// xMinContorno plus the half-modules before it; orientacion 1 mirrors each
// module about its centre. Stores each joint's X in
// estado.quersal.xJuntasModulo. Reads the records modulosVigaBanco[1..n].
void dibujarJuntasYCorreasContorno(EstadoPrograma& estado);

// One aligned dimension per outline edge, its text 9·alturaTexto from the
// edge on the outer side; an edge shorter than 0.01 mm (a repeated vertex)
// gets none.
void acotarContornoQuersal(EstadoPrograma& estado, double alturaTexto);

// A 120 × t column on every vertex, and 200 × t columns turned along every
// edge: one where a joint line crosses it (strictly between its ends) and
// evenly spaced ones between, never more than 6000 apart. t is the size of
// column line 0 (estado.quersal.irregular.tamanoPilarLinea[0]).
void dibujarPilaresContornoQuersal(EstadoPrograma& estado);
