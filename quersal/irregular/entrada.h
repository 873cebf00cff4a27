// Entry of the irregular QUERSAL plan: the regular plan's elevation and
// column lines moved to the picked outline's least corner, the joint lines,
// purlins, edge dimensions and columns of the whole outline, then each nave.
#pragma once

#include <string>

#include "estado/EstadoPrograma.h"
#include "quersal/comun/alzado.h"
#include "quersal/comun/lineas_pilares.h"
#include "quersal/regular/entrada.h"

// What the run needs before anything is drawn: the Spanish text of the first
// problem found, or "" when it can go ahead.
std::string comprobarPlantaIrregularQuersal(const EstadoPrograma& estado, double numNaves,
                                            double longitudModulo, double alturaNave, double alturaTexto);

// Draws the whole irregular plan into estado.comun.acadDoc from the outline
// (estado.contorno), the naves (estado.comun.lucesNave, puenteGruaNave,
// estado.quersal.toneladasGruaNave) and the module row of estado.quersal.
// Throws ErrorGenerador with the text of comprobarPlantaIrregularQuersal
// before anything is drawn when the building cannot be drawn. OSMODE is put
// back however the run ends. LONGITUDTOTAL is left as the naves leave it
// (the outline's X extent).
void dibujarPlantaIrregularQuersal(EstadoPrograma& estado, double& numNaves, double& longitudModulo,
                                   double& alturaNave, double& alturaTexto, double& cargaNieve,
                                   double& origenY, double& longitudTotal,
                                   const DibujoNaveQuersal& dibujarNave = {});
