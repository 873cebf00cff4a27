// The blocks and entities of a drawing written as a list of stretches, each
// knowing how many handles it gives: their handles are known before any is
// written, so large drawings are formatted by several threads at once and
// still come out in order, byte for byte as one thread writes them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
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

// The threads work of WEIGHT entities is worth: 1 for small drawings, and no
// more than the processors free.
unsigned threadsFor(size_t weight);
// Calls F(begin, end) on THREADS slices of [0, N), on as many threads (the
// calling one among them); returns once all are done, rethrowing the first
// failure.
void eachSlice(size_t n, unsigned threads, const std::function<void(size_t, size_t)>& f);
// Calls F(thread, piece) for every piece of [0, N), THREADS threads taking
// the next piece as they become free, so pieces of unequal work keep them
// all busy; THREAD (below THREADS) tells whose variables to use. Returns
// once all are done, rethrowing the first failure (pieces not yet taken are
// then left).
void eachPiece(size_t n, unsigned threads, const std::function<void(unsigned, size_t)>& f);

// Tasks done one after another on a thread of their own, kept for the
// program's run (starting a thread costs more than a small save): whoever
// hands one on does not wait for it. A task given a time is not begun
// before it (nor are the ones after it). When no thread can be had, a task
// is done at once by whoever hands it on.
class Later {
public:
    using Time = std::chrono::steady_clock::time_point;
    void run(std::function<void()> task, Time notBefore = {});

private:
    void loop();

    std::mutex m_;
    std::condition_variable more_;
    std::deque<std::pair<Time, std::function<void()>>> waiting_;
    bool started_ = false;
};

// Lets go of WHAT on a thread kept for the purpose, one after another: a
// save does not wait for its temporary entities' memory to be given back,
// and threads that made them do not queue to give it back at once.
void releaseLater(std::shared_ptr<void> what);

}  // namespace acad::dxf
