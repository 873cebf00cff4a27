// Entry of the regular ZENTARIKO plan: prepares the drawing and draws every
// nave with its own values and those of its two neighbours.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "estado/EstadoPrograma.h"
#include "zentariko/comun/argumentos.h"
#include "zentariko/regular/nave.h"

// What the entry calls per nave. Empty members use the real routines; tests
// put recorders in their place to see the arguments of every call.
struct ServiciosPlantaRegular {
    std::function<int32_t(EstadoPrograma&, const AlturaLibreNave&)> calcularAlturaLibre;
    std::function<void(EstadoPrograma&, const NaveZentariko&)> dibujarNave;
};

// Everything the drawing itself checks before it draws: the above, the
// number of intermediate frames and the crane blocks. The dialog calls it
// once its chain is over, so a refusal reads as worded here.
std::string comprobarDibujoPlantaRegular(const EstadoPrograma& estado, double numNaves,
                                         int16_t numPorticosIntermedios);

// Draws the whole regular plan: linetype, set-up, free-height maximum, every
// nave, then shows the drawing whole. Throws ErrorGenerador with the text of
// comprobarDibujoPlantaRegular, before anything is drawn, when the building
// cannot be drawn.
void dibujarPlantaRegularZentariko(EstadoPrograma& estado, double& numNaves, double& alturaPortico,
                                   int16_t& numPorticosIntermedios, double& alturaTexto,
                                   bool& alturaLibreInterior, const ServiciosPlantaRegular& servicios = {});
