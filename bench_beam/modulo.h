// The bench-beam module drawer of the QUERSAL plans: one module (skylight
// and blind half-module, IPE 160, sheet roof, false ceiling, no turn, no
// dimensions or texts) drawn at the origin, moved to its place, mirrored on
// request, and its key measures returned.
#pragma once

#include <cstdint>

#include "estado/EstadoPrograma.h"
#include "estado/tipos.h"

// LONGITUDNOMINAL sets the ridge height ((L / 2)·tan 24.5 degrees);
// SEMIMODULOLUCERNARIO and SEMIMODULOCIEGO the two halves; ORIENTACION 1
// mirrors the module about its centre line, so it starts with its blind
// half; TIPOMODULO 0 draws both halves, 1 the skylight half, 2 the blind half
// with the ridge plate; any other value draws nothing. ESCALAFALSOTECHO is the
// linetype scale of the dashed ceiling lines (the plan's text height / 10).
//
// The module's slope set and points are its own (estado.banco.modulo): a
// stand-alone bench beam's values are not touched. The record's fields of a
// half that is not drawn keep the values of the last module that drew it.
//
// The drawer keeps its own list of the entities it makes and moves, mirrors
// and deletes only those: no group is created, and the drawing's groups and
// their members are left alone. A failure propagates with what was drawn
// left in place.
ModuloVigaBanco dibujarModuloVigaBanco(EstadoPrograma& estado, double longitudNominal,
                                       const Punto& puntoInsercionModulo, double semimoduloLucernario,
                                       double semimoduloCiego, int16_t orientacion, int tipoModulo,
                                       double escalaFalsoTecho);

// Whether the drawer draws a skylight half of SEMIMODULOLUCERNARIO, in a
// module of LONGITUDNOMINAL, the right way up: the half has to reach 100 mm
// past the skylight's corner, as the stand-alone beam requires, else its
// chords cross. A half of 0 has no skylight to draw.
bool semimoduloLucernarioDibujable(double longitudNominal, double semimoduloLucernario);
