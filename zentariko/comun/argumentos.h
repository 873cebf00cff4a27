// What both ZENTARIKO plans' entries work out per nave before they draw it:
// its near column line, the arguments of its drawing and of its free-height
// call, and the building's first checks.
#pragma once

#include <cstdint>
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
