// Fuzz target of the DXF reader: any bytes either read into a drawing or give
// an acad::Error; a drawing that reads is saved (the reader lets in nothing the
// writer refuses), and what is saved reads again (the writer never writes what
// the reader refuses).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/acad/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    acad::Document doc;
    try {
        acad::dxf::read(bytes, doc);
    } catch (const acad::Error&) {
        return 0;
    }
    // What the reader lets in is within the limits the writer keeps: a
    // drawing of this size that opens also saves.
    std::string saved;
    try {
        saved = acad::dxf::write(doc);
    } catch (const acad::Error&) {
        std::abort();
    }
    acad::Document again;
    try {
        acad::dxf::read(saved, again);
    } catch (const acad::Error& e) {
        // A saved drawing the reader refuses is a fault of the writer.
        std::abort();
    }
    return 0;
}
