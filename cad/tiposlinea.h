// Making sure a linetype is loaded before it is used.
#pragma once

#include <string>

#include "estado/EstadoPrograma.h"

// The linetype file the program names; the host finds it in the program's folder.
inline constexpr const char* kArchivoTiposLinea = "acadiso.lin";

// Looks for NOMBRE among the linetypes of estado.comun.acadDoc, without
// regard to case, and loads it from kArchivoTiposLinea when none matches.
void asegurarTipoLinea(EstadoPrograma& estado, const std::string& nombre);
