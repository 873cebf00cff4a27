// Files the program brings with it, found in its folder.
#include <gtest/gtest.h>

#include <string>

#include "cad/recursos.h"
#include "platform/acad/acad.h"

namespace {

// Joined as a filesystem path joins them, whatever the folder's end; the
// leading bars of a block literal dropped.
TEST(Recursos, RutaComoLaUneUnCamino) {
    const std::string antes = acad::ResourceFolder();
    struct Caso {
        const char* carpeta;
        const char* nombre;
        const char* ruta;
    };
    for (const Caso& c : {Caso{"/opt/brexo", "suelo.dwg", "/opt/brexo/suelo.dwg"},
                          Caso{"/opt/brexo/", "suelo.dwg", "/opt/brexo/suelo.dwg"},
                          Caso{"/opt/brexo", "\\suelo.dwg", "/opt/brexo/suelo.dwg"},
                          Caso{"/opt/brexo", "\\/\\caso41.dwg", "/opt/brexo/caso41.dwg"},
                          Caso{"/", "pgrua1.dxf", "/pgrua1.dxf"}, Caso{"", "\\pgrua1.dxf", "pgrua1.dxf"},
                          Caso{"/opt/brexo", "", "/opt/brexo/"}, Caso{"/opt/brexo", "\\", "/opt/brexo/"}}) {
        acad::SetResourceFolder(c.carpeta);
        EXPECT_EQ(rutaRecurso(c.nombre), c.ruta) << c.carpeta << " + " << c.nombre;
    }
    acad::SetResourceFolder(antes);
}

}  // namespace
