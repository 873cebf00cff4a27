// One nave of the regular QUERSAL plan: its plan, its transverse section to
// the right of the plan, and its dimensions and axes.
#pragma once

#include <cstdint>

#include "estado/EstadoPrograma.h"
#include "quersal/comun/seccion.h"
#include "quersal/comun/tablas.h"

// The arguments of dibujarNaveQuersal, in their order. Flags count as true
// only when they equal 1. Crane classes: 0 none, 1 crane only in the nave
// after the line (+Y), 2 only in the nave before it (−Y), 3 both; the far
// edge of the last nave is 0 or 1.
struct NaveQuersal {
    int16_t numModulos = 0;
    double longitudModulo = 0;
    double luzNave = 0;
    double alturaNave = 0;
    double alturaTexto = 0;
    double cargaNieve = 0;
    double origenYNave = 0;  // Y of the near column line
    int esUltimaNave = 0;
    int esPrimeraNave = 0;
    double claseGruaInicio = 0;  // near column line
    double claseGruaFin = 0;     // far column line
    int16_t tamanoPilarInicio = 0;
    int16_t tamanoPilarFin = 0;
    int16_t orientacion = 0;
    double desplazamientoNave = 0;
    double desplazamientoNaveAnterior = 0;  // 0 for the first nave
    double longitudTotal = 0;
    double longitudNave = 0;
    double longitudNaveAnterior = 0;  // 0 for the first nave
};

// Draws the nave into estado.comun.acadDoc's model space. Reads the module
// row of estado.quersal (semimodulosLucernario, semimodulosCiegos,
// modulosVigaBanco) and the last module's record estado.quersal.regular.
// vigaRedActual; writes estado.comun.pi.
//
// A nave whose span is not above 0 is skipped (nothing drawn). A height
// outside kAlturaNaveMinimaQuersal..kAlturaNaveMaximaQuersal, more modules
// than the row holds, or a text height not above 0 raise ErrorGenerador before
// anything is drawn.
void dibujarNaveQuersal(EstadoPrograma& estado, const NaveQuersal& nave);

// The same with the 19 arguments spelled out, in the order of NaveQuersal.
void dibujarNaveQuersal(EstadoPrograma& estado, int16_t numModulos, double longitudModulo, double luzNave,
                        double alturaNave, double alturaTexto, double cargaNieve, double origenYNave,
                        int esUltimaNave, int esPrimeraNave, double claseGruaInicio, double claseGruaFin,
                        int16_t tamanoPilarInicio, int16_t tamanoPilarFin, int16_t orientacion,
                        double desplazamientoNave, double desplazamientoNaveAnterior, double longitudTotal,
                        double longitudNave, double longitudNaveAnterior);

// The refusals of both QUERSAL nave routines (ErrorGenerador), raised before
// anything of the nave is drawn: a height outside kAlturaNaveMinimaQuersal..
// kAlturaNaveMaximaQuersal, more modules than the row holds, a text height
// not above 0.
void comprobarNaveQuersal(const NaveQuersal& nave);

// What the transverse section reads of the nave's arguments, with the
// bench-beam lines its plan worked out.
NaveSeccionQuersal seccionDeNaveQuersal(const NaveQuersal& nave, const RepartoVano& lineasBanco);
