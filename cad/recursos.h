// Files the program brings with it (block drawings, linetypes).
#pragma once

#include <string>

// NOMBRE in the program's folder: joined as a path would join them, without
// building one (the section asks it at every block it inserts). Leading "\"
// or "/" only say the name is relative to that folder and are dropped.
std::string rutaRecurso(const std::string& nombre);
