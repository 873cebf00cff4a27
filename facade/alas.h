// Stage 2 of the facade section: the flanges of a rolled column, or the
// batten plates and flange tips of a column of two channels.
#pragma once

#include <cstdint>
#include <string>

#include "facade/contexto.h"

// Flange thickness of the rolled section at INDICE of the dialog's size list
// of SERIE ("IPE", "HEA" or "HEB"); 0 for another series or an index off the list.
double espesorAlaPerfilFachada(const std::string& serie, int16_t indice);

// Batten-plate table of a "2 UPN" column, by channel size (80 to 300 in
// steps of 20): greatest spacing s, plate height h, channel flange width b.
// Another size shows "error en funcion spresilla" and gives 0.
int obtenerSeparacionPresillas(int tamano);
int obtenerAlturaPresilla(int tamano);
int obtenerAnchoAlaUpn(int tamano);

// Draws the stage and sets ctx.I. An unknown profile type shows
// "error en nombre de perfil", draws nothing and leaves I at 0.
void dibujarAlasPilarFachada(ContextoFachada& ctx);
