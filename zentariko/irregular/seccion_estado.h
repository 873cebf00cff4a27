// What the steps of one irregular nave's frame section hand to each other:
// the section's key points puntosSeccion (P0 to P40) and lines
// lineasSeccion, the crane reference puntoGrua, the girder ends the near
// crane side leaves for the far one (extremoLineaGruaIzda and
// extremoVigaGruaIzda: vigaPuente), the ground line's near end
// (extremoSueloIzda: puntoSueloIzda), the purlin depth cantoCorrea and the
// ridge ends of the near cladding band (extremoCubiertaIzda and
// extremoCubiertaSuperiorIzda: s1Cumbrera, s1pCumbrera).
//
// The irregular plan draws the same frame section as the regular one, so it
// keeps the same record; iniciarSeccionIrregular (seccion.h) places it
// beside the picked outline. One instance lives for one nave drawing.
#pragma once

#include "zentariko/comun/seccion_estado.h"

using EstadoSeccionIrregular = EstadoSeccionNave;
