#include "cad/enlace.h"

std::shared_ptr<acad::Document> obtenerDocumentoActivo(const std::string& progId) {
    return acad::registry::GetObject(progId)->ActiveDocument();
}

void conectarCon(std::span<const char* const> progIds, std::shared_ptr<acad::Document>& doc,
                 std::shared_ptr<acad::Document>& doc2, std::shared_ptr<acad::Application>& app) {
    // Asking each name once gives what asking it for each reference in turn
    // would; most names are not registered, and are passed over without an
    // error raised for each.
    for (const char* progId : progIds) {
        auto answer = acad::registry::Find(progId);
        if (!answer) continue;
        app = answer;
        try {
            auto active = answer->ActiveDocument();
            doc = active;
            doc2 = active;
        } catch (const std::exception&) {  // no drawing open there
        }
    }
}

void conectarConAplicacion(EstadoComun& estado) {
    // A missing application or drawing is no reason to stop the menu from
    // opening: each failed try just leaves its reference as it was.
    conectarCon(kProgIdsAplicacion, estado.acadDoc, estado.acadDoc2, estado.acadApp);
}
