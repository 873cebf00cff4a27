// Entry of the irregular ZENTARIKO plan: prepares the drawing, works out the
// frame height for the free interior height, draws every nave inside the
// picked outline and dimensions the outline's edges.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "estado/EstadoPrograma.h"
#include "zentariko/comun/argumentos.h"
#include "zentariko/irregular/nave.h"

// What the entry calls. Empty members use the real routines; tests put
// recorders in their place.
struct ServiciosPlantaIrregular {
    std::function<int32_t(EstadoPrograma&, const AlturaLibreNave&)> calcularAlturaLibre;
    std::function<void(EstadoPrograma&, const NaveZentariko&)> dibujarNave;
};

// The arguments of the drawing call for nave i of n: the regular plan's rule
// (yOrigen from yMinContorno, the second of two naves rounded to whole mm),
// every nave spanning the outline's whole length.
NaveZentariko prepararArgumentosNaveIrregular(const EstadoPrograma& estado, int numNaves, int i,
                                              double alturaPortico, int16_t numPorticosIntermedios,
                                              double alturaTexto, bool alturaLibreInterior);

// Checks what the run needs before anything is drawn; the Spanish text of the
// first problem found, or "" when the run can go ahead.
std::string comprobarPlantaIrregularZentariko(const EstadoPrograma& estado, double numNaves,
                                              int16_t numPorticosIntermedios, double alturaTexto);

// Aligned dimension of every outline edge on "cotas", its text 9 text heights
// from the edge's midpoint on the outer side. Edges shorter than 0.01 mm (a
// last vertex repeating the first) get none.
void acotarContorno(EstadoPrograma& estado, double alturaTexto);

// Draws the whole irregular plan. Throws ErrorGenerador with the text of
// comprobarPlantaIrregularZentariko, before anything is drawn, when the
// building cannot be drawn; a failure while drawing passes on and keeps
// what was drawn.
void dibujarPlantaIrregularZentariko(EstadoPrograma& estado, double& numNaves, double& alturaPortico,
                                     int16_t& numPorticosIntermedios, double& alturaTexto,
                                     bool& alturaLibreInterior,
                                     const ServiciosPlantaIrregular& servicios = {});
