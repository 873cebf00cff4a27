/*
 * Loads a linetype into the drawing only when no loaded linetype has the same name, case ignored,
 * so asking twice loads it once.
 */
#include "cad/tiposlinea.h"

#include <algorithm>
#include <cctype>

#include "kit/geometria.h"

namespace {
// Sizes are compared first, so std::equal never reads past the end of b.
bool igualesSinMayusculas(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}
}  // namespace

void asegurarTipoLinea(EstadoPrograma& estado, const std::string& nombre) {
    auto& tipos = documentoDibujo(estado).Linetypes();
    for (int i = 0; i < tipos.Count(); ++i)
        if (igualesSinMayusculas(tipos.Item(i)->Name(), nombre)) return;
    tipos.Load(nombre, kArchivoTiposLinea);
}
