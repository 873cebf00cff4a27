// Threads kept for the whole run of the program, for the work that pays
// for them: a large drawing's save is formatted by several threads while
// one writes it (a 100,000-entity save: 23 ms on eight processors, 33 ms on
// one), its extents surveyed in slices, and memory let go of off the user's
// way. They sleep between jobs, and no more of them work than there are
// processors free to this process (Linux's sched_getaffinity, its control
// group's cpu.max, and the machine's load, glibc's getloadavg). Tested
// by tests/acad/test_dxf_threads.cpp (every slice and piece once, failures
// reach the caller, two saves at once), in CI also under ThreadSanitizer.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace acad::io {

// Runs F(0) on the calling thread and F(1)..F(N-1) on the kept threads,
// the caller taking any slice no thread has begun; returns once all are
// done, rethrowing the first failure. False (nothing run) when another job
// has the threads or none can be had: the caller then works alone.
bool runOnThreads(unsigned n, const std::function<void(unsigned)>& f);

// The threads work of WEIGHT entities is worth: 1 for small drawings, and no
// more than the processors free.
unsigned threadsFor(size_t weight);

// What the choice of threads weighs.
struct Processors {
    unsigned allowed = 1;  // those this process may run on (its affinity)
    double quota = 0;      // the processors' time its control group grants, in processors; 0: no bound
    unsigned online = 1;   // the machine's
    double load = 0;       // the machine's load over the last minute
};
// Now, as the system tells them.
Processors processorsNow();
// Where the tests set the machine's load that processorsNow reports;
// unset, the system's (getloadavg).
namespace seams {
extern std::function<double()> load;
}
// As threadsFor(WEIGHT), with the processors given.
unsigned threadsFor(size_t weight, const Processors& p);
// The processors' time granted by the cgroup v2 control group this process
// is in (the "cpu.max" of it and every group above it under ROOT, the group
// read from SELF as /proc/self/cgroup tells it), in processors; 0 when
// nothing bounds it.
double cpuQuota(const std::string& root = "/sys/fs/cgroup", const std::string& self = "/proc/self/cgroup");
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

}  // namespace acad::io
