// One nave of the irregular QUERSAL plan: its first column-line axis and the
// bench-beam lines clipped to the picked outline, its transverse section in
// the outline's frame, and its dimensions and axes.
#pragma once

#include <cstdint>

#include "estado/EstadoPrograma.h"
#include "quersal/regular/nave.h"

// Draws nave NAVE (the same 19 arguments as the regular nave; origenYNave is
// measured from yMinContorno) into estado.comun.acadDoc's model space. Reads
// the outline (estado.contorno), the module row of estado.quersal and the
// last module's record estado.quersal.irregular.vigaRedActual; writes
// estado.comun.pi, and nave.longitudTotal, which becomes the outline's X
// extent (xMaxContorno − xMinContorno), as the section places itself.
//
// A nave whose span is not above 0 is skipped (nothing drawn, nothing
// written). The refusals of comprobarNaveQuersal are raised before anything
// of the nave is drawn.
void dibujarNaveIrregularQuersal(EstadoPrograma& estado, NaveQuersal& nave);

// The same with the 19 arguments spelled out, in the order of NaveQuersal;
// LONGITUDTOTAL is written as above.
void dibujarNaveIrregularQuersal(EstadoPrograma& estado, int16_t numModulos, double longitudModulo,
                                 double luzNave, double alturaNave, double alturaTexto, double cargaNieve,
                                 double origenYNave, int esUltimaNave, int esPrimeraNave,
                                 double claseGruaInicio, double claseGruaFin, int16_t tamanoPilarInicio,
                                 int16_t tamanoPilarFin, int16_t orientacion, double desplazamientoNave,
                                 double desplazamientoNaveAnterior, double& longitudTotal,
                                 double longitudNave, double longitudNaveAnterior);
