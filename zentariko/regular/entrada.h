// Entry of the regular ZENTARIKO plan: prepares the drawing and draws every
// nave with its own values and those of its two neighbours.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "estado/EstadoPrograma.h"
#include "zentariko/comun/nave.h"

// Arguments of one free-height call, in the routine's order.
struct AlturaLibreNave {
    double longitudNave = 0;
    double luzNave = 0;
    double alturaPortico = 0;
    double yOrigen = 0;
    double alturaTexto = 0;
    double pendienteCubierta = 0;
    std::string puenteGrua = "No";
    std::string puenteGruaIzda = "No";
    int16_t esPrimera = 0;
    int16_t esUltima = 0;
    bool pilaresExterioresRectos = false;
};

// What the entry calls per nave. Empty members use the real routines; tests
// put recorders in their place to see the arguments of every call.
struct ServiciosPlantaRegular {
    std::function<int32_t(EstadoPrograma&, const AlturaLibreNave&)> calcularAlturaLibre;
    std::function<void(EstadoPrograma&, const NaveZentariko&)> dibujarNave;
};

// Y of the near column line of nave i of n. The drawing rounds the second
// nave's origin of a two-nave building to whole millimetres; the free-height
// calculation takes it unrounded.
double calcularYOrigenNave(const EstadoPrograma& estado, int numNaves, int i, bool paraDibujo);

// The 24 arguments of the drawing call for nave i of n.
NaveZentariko prepararArgumentosNave(const EstadoPrograma& estado, int numNaves, int i, double alturaPortico,
                                     int16_t numPorticosIntermedios, double alturaTexto,
                                     bool alturaLibreInterior);

// The arguments of the free-height call for nave i of n.
AlturaLibreNave prepararArgumentosAlturaLibre(const EstadoPrograma& estado, int numNaves, int i,
                                              double alturaPortico, double alturaTexto);

// The real free-height routine, called with the members of a: what either
// plan's entry uses when no recorder stands in for it.
int32_t calcularAlturaLibreNave(EstadoPrograma& estado, const AlturaLibreNave& a);

// Checks what the run needs before anything is drawn; the Spanish text of the
// first problem found, or "" when the run can go ahead.
std::string comprobarPlantaRegularZentariko(const EstadoPrograma& estado, double numNaves);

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
