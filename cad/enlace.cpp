#include "cad/enlace.h"

std::shared_ptr<acad::Document> obtenerDocumentoActivo(const std::string& progId) {
    return acad::registry::GetObject(progId)->ActiveDocument();
}

void conectarConAplicacion(EstadoComun& estado) {
    // A missing application or drawing is no reason to stop the menu from
    // opening: each failed try just leaves its reference as it was.
    for (const char* progId : kProgIdsAplicacion) {
        try {
            estado.acadDoc = obtenerDocumentoActivo(progId);
        } catch (const std::exception&) {
        }
    }
    for (const char* progId : kProgIdsAplicacion) {
        try {
            estado.acadDoc2 = obtenerDocumentoActivo(progId);
        } catch (const std::exception&) {
        }
    }
    for (const char* progId : kProgIdsAplicacion) {
        try {
            estado.acadApp = acad::registry::GetObject(progId);
        } catch (const std::exception&) {
        }
    }
}
