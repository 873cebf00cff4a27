// Crane items of the frame section: HEA 300 runway beams on brackets at both
// columns, the crane block drawings and the bridge girder. The irregular
// plan calls the same routines with its own section points.
#pragma once

#include <memory>
#include <string>

#include "estado/EstadoPrograma.h"
#include "estado/tipos.h"
#include "platform/acad/acad.h"
#include "zentariko/comun/seccion_estado.h"

// To be called by the plan's entry before it draws anything: when some nave
// of the building (estado.comun.numNaves, puenteGruaNave) has a crane, checks
// that the three block drawings exist. Returns the message to show for the
// first one missing ("No se encuentra el bloque de grúa ..."), or an empty
// text when all is well or no nave has a crane. Draw nothing when it is not
// empty.
std::string comprobarBloquesGrua(const EstadoPrograma& estado);

// Cross-section of an HEA 300 centred at CENTRO, flanges across y: one closed
// polyline on "grua", returned.
std::shared_ptr<acad::Polyline> dibujarPerfilHEA300(EstadoPrograma& estado, const Punto& centro);

// Near column: bracket, runway beam and "pgrua1" block, from the crane
// reference point of the column (lower end of the knee plates on its inner
// face) and Y22, the y of the web side of its outer flange. Returns the near
// ends of the bridge girder.
PuntosVigaPuente dibujarGruaLadoIzquierdo(EstadoPrograma& estado, const Punto& puntoGrua, double y22);

// Far column: bracket, runway beam and "pgrua2" block, then the bridge
// girder from VIGA (the near side's ends) with the "pgrua3" block at 0.7 of
// the span.
void dibujarGruaLadoDerecho(EstadoPrograma& estado, const Punto& puntoGrua, double y22,
                            const PuntosVigaPuente& viga, double yOrigen, double luzNave);
