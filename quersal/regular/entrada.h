// Entry of the regular QUERSAL plan: prepares the drawing, draws the
// longitudinal elevation of the module row below the plan, works out the
// size and crane class of every column line and has each nave drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "estado/EstadoPrograma.h"
#include "quersal/comun/alzado.h"
#include "quersal/comun/lineas_pilares.h"
#include "quersal/regular/nave.h"

// Size and crane class of the regular plan's column lines
// (estado.quersal.regular): calcularLineasPilaresQuersal of quersal/comun.
LineaFinalQuersal calcularLineasPilaresQuersal(EstadoPrograma& estado, int numNaves, double alturaNave);

// The 19 arguments of the call for nave I of NUMNAVES, from the column-line
// arrays and FINAL.
NaveQuersal prepararArgumentosNaveQuersal(const EstadoPrograma& estado, int numNaves, int i,
                                          double longitudModulo, double alturaNave, double alturaTexto,
                                          double cargaNieve, double longitudTotal,
                                          const LineaFinalQuersal& final);
// The same from the column-line arrays of generator PLAN.
NaveQuersal prepararArgumentosNaveQuersal(const EstadoPrograma& estado, const EstadoPlantaQuersal& plan,
                                          int numNaves, int i, double longitudModulo, double alturaNave,
                                          double alturaTexto, double cargaNieve, double longitudTotal,
                                          const LineaFinalQuersal& final);

// What the run needs before anything is drawn: the Spanish text of the first
// problem found, or "" when it can go ahead.
std::string comprobarPlantaRegularQuersal(const EstadoPrograma& estado, double numNaves,
                                          double longitudModulo, double alturaNave, double alturaTexto);

// What the entry calls per nave; empty: dibujarNaveQuersal. Tests put a
// recorder in its place.
using DibujoNaveQuersal = std::function<void(EstadoPrograma&, const NaveQuersal&)>;

// Draws the whole regular plan into estado.comun.acadDoc. Throws
// ErrorGenerador with the text of comprobarPlantaRegularQuersal before
// anything is drawn when the building cannot be drawn. OSMODE is put back
// however the run ends.
void dibujarPlantaRegularQuersal(EstadoPrograma& estado, double& numNaves, double& longitudModulo,
                                 double& alturaNave, double& alturaTexto, double& cargaNieve, double& origenY,
                                 double& longitudTotal, const DibujoNaveQuersal& dibujarNave = {});
