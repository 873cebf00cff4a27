#include "cad/enlace.h"

std::shared_ptr<acad::Document> obtenerDocumentoActivo(const std::string& progId) {
    return acad::registry::GetObject(progId)->ActiveDocument();
}

void conectarConAutocad(EstadoComun& estado) {
    // A missing application or drawing is no reason to stop the menu from
    // opening: each failed try just leaves its reference as it was.
    for (const char* progId : kProgIdsAutocad) {
        try {
            estado.acadDoc = obtenerDocumentoActivo(progId);
        } catch (const std::exception&) {
        }
    }
    for (const char* progId : kProgIdsAutocad) {
        try {
            estado.acadDoc2 = obtenerDocumentoActivo(progId);
        } catch (const std::exception&) {
        }
    }
    for (const char* progId : kProgIdsAutocad) {
        try {
            estado.acadApp = acad::registry::GetObject(progId);
        } catch (const std::exception&) {
        }
    }
}
