// Opens a drawing and saves it under another name, as a user would with
// "Abrir" and "Guardar como": what opening says would be dropped goes to
// standard output, one "KIND<TAB>COUNT" a line.
// Usage: acad_round_trip IN.dxf OUT.dxf; exit 2 when IN is refused.
#include <cstdio>
#include <exception>

#include "platform/acad/acad.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN.dxf OUT.dxf\n", argv[0]);
        return 64;
    }
    acad::Document doc;
    try {
        doc.Open(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    for (auto& [kind, n] : doc.DroppedOnSave()) std::printf("%s\t%zu\n", kind.c_str(), n);
    try {
        doc.SaveAs(argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
