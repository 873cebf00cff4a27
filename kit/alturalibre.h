// The frame height that gives a nave the free interior height typed by the user.
#pragma once

#include <cstdint>
#include <string>

#include "estado/EstadoPrograma.h"

// ALTURAPORTICO is the typed free interior height: the clear height from the
// ground to the underside of the knee at the inner side of the near column.
// Returns the frame height (top of the rafter at the column's outer face),
// rounded half to even. longitudNave and esUltima are not read; puenteGruaIzda
// only when esPrimera is 0. The column shared with the previous nave keeps
// this nave's own section row, and its crane depth follows luzNave.
//
// Leaves in estado.zentariko the rows it used (seccionNave, seccionDcha,
// seccionIzda) and sets estado.comun.pi. A tapered knee draws one temporary
// line in estado.comun.acadDoc and deletes it; the drawing is left as found.
// A roof slope of 0 or below raises acad::Error (there is no knee to build).
int32_t calcularAlturaLibrePortico(EstadoPrograma& estado, double longitudNave, double luzNave,
                                   double alturaPortico, double yOrigen, double alturaTexto,
                                   double pendienteCubierta, const std::string& puenteGrua,
                                   const std::string& puenteGruaIzda, int16_t esPrimera, int16_t esUltima,
                                   bool pilaresExterioresRectos);
