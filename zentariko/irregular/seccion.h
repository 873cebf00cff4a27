// The transverse section of an irregular nave's portal frame, drawn beside
// the picked outline (stage 5 of the nave drawing): the near half with the
// near crane side, the near roof slope and the near column foot; then the
// far half with the far crane side, the far roof slope with the ridge cap,
// the ground line, the span dimension and, for the last nave, the far column
// foot. Purlins are also drawn in plan, cut by the outline.
//
// The section, its crane items, feet, ground line and span dimension are the
// ZENTARIKO section routines (zentariko/comun/) drawn at the outline's origin:
// the eave level lies at xMinContorno + longitudMaxima + 50 text heights and
// the nave's near column axis at yMinContorno + yOrigen. Two things differ
// from the regular plan: the near haunch-end plate's two joining lines go to
// layer "0", and the plan purlins are cut by the outline.
//
// Every routine here takes the nave's arguments as the irregular nave
// drawing has them: NaveZentariko with yOrigen measured from yMinContorno,
// alturaPortico the height the nave is drawn with (alturaPorticoCalculada
// when alturaLibreInterior is set), luzNave, alturaTexto, esPrimera,
// esUltima, puenteGrua ("Si" for a crane), pendienteCubierta (a fraction)
// and alturaLibreInterior; the other members are not read. They read
// estado.contorno (xMinContorno, yMinContorno, polilineaContorno),
// estado.zentariko.longitudMaxima and the section rows seccionNave,
// seccionIzda and seccionDcha that the nave drawing's first stage chose.
#pragma once

#include <cstdint>
#include <string>

#include "estado/EstadoPrograma.h"
#include "zentariko/comun/nave.h"
#include "zentariko/irregular/seccion_estado.h"

// The text to show when the frame section cannot be drawn with this roof
// slope (a fraction), or "" when it can. The section's roof lines need a
// slope above 0; the entry asks this before anything is drawn.
std::string comprobarPendienteSeccion(double pendienteCubierta);

// The whole section of one nave, both halves in order. REGLAS are the flags
// of the nave drawing's first stage (rectoIzda, rectoDcha, and hayNaveIzda /
// hayNaveDcha for pilarInteriorIzda / pilarInteriorDcha). Raises acad::Error
// with comprobarPendienteSeccion's text, drawing nothing, for a slope that is
// not above 0. The crane blocks must have been checked by the entry
// (comprobarBloquesGrua, zentariko/comun/grua.h).
void dibujarSeccionPorticoIrregular(EstadoPrograma& estado, const NaveZentariko& nave,
                                    const ReglasColumnas& reglas);

// ---- The steps of dibujarSeccionPorticoIrregular, for callers and tests
// that need them one by one.

// A fresh section record for one nave, placed beside the outline.
EstadoSeccionIrregular iniciarSeccionIrregular(EstadoPrograma& estado, const ReglasColumnas& reglas);

// Near half, then dibujarGruaLadoIzquierdo (crane naves),
// dibujarCorreasFaldonIzquierdo and dibujarDetallePilarIzquierdoIrregular.
void dibujarSeccionIzquierdaIrregular(EstadoPrograma& estado, const NaveZentariko& nave,
                                      EstadoSeccionIrregular& sec);
// Far half, then dibujarGruaLadoDerechoIrregular (crane naves),
// dibujarCorreasFaldonDerecho and acotarLuzYDetallePilarDerechoIrregular.
void dibujarSeccionDerechaIrregular(EstadoPrograma& estado, const NaveZentariko& nave,
                                    EstadoSeccionIrregular& sec);

// Near roof slope: sets sec.cantoCorrea and the near band's ridge ends.
void dibujarCorreasFaldonIzquierdo(EstadoPrograma& estado, const NaveZentariko& nave,
                                   EstadoSeccionIrregular& sec);
// Far roof slope and ridge cap; after the near slope of the same nave.
void dibujarCorreasFaldonDerecho(EstadoPrograma& estado, const NaveZentariko& nave,
                                 EstadoSeccionIrregular& sec);

// A purlin in plan at ordinate Y: the line along X from xMinContorno +
// ANCHOALA / 2 to xMinContorno + longitudMaxima - ANCHOALA / 2, cut by the
// outline; one line on "correas" for each stretch inside it.
void dibujarCorreaEnPlantaIrregular(EstadoPrograma& estado, double y, double anchoAla);

// The far crane side (after dibujarGruaLadoIzquierdo of the same nave).
void dibujarGruaLadoDerechoIrregular(EstadoPrograma& estado, EstadoSeccionIrregular& sec, double yOrigen,
                                     double luzNave);
// The near column foot; leaves the ground line's near end.
void dibujarDetallePilarIzquierdoIrregular(EstadoPrograma& estado, EstadoSeccionIrregular& sec,
                                           double yOrigen, double luzNave);
// Ground line, span dimension and, when ESULTIMA is 1, the far column foot.
void acotarLuzYDetallePilarDerechoIrregular(EstadoPrograma& estado, EstadoSeccionIrregular& sec,
                                            double yOrigen, double luzNave, int16_t esUltima,
                                            double alturaTexto);
