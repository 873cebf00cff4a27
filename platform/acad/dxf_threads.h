// The blocks and entities of a drawing written as a list of stretches, each
// knowing how many handles it gives: their handles are known before any is
// written, so large drawings are formatted by several threads at once and
// still come out in order, byte for byte as one thread writes them.
#pragma once

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/acad/dxf_writer.h"

namespace acad::dxf {

struct Stretch {
    std::function<void(Writer&)> write;
    size_t handles = 0;  // handles the stretch gives
    size_t weight = 1;   // entities, to share the work out
};

// A stretch gave another number of handles than it said: the drawing must be
// written again by one thread.
struct HandleCountMismatch : std::logic_error {
    HandleCountMismatch() : std::logic_error("handle count") {}
};

// Writes STRETCHES in order through W, from its next handle on; W's next handle
// then follows the last stretch's. THREADS 0 chooses by the work's size and
// the machine; 1 writes on the calling thread alone.
void writeStretches(Writer& w, const std::vector<Stretch>& stretches, unsigned threads = 0);

}  // namespace acad::dxf
