#include "platform/acad/io/pool.h"

#include <sched.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace acad::io {

namespace {

// Below this many entities the threads would cost more than they save;
// above, one thread more for each so many.
constexpr size_t kParallelFrom = 1024;
constexpr size_t kWeightPerThread = 512;

// Threads kept for the whole run of the program: a save starts none. Runs
// slices 1..N-1 of a job on them while the caller runs slice 0 and then
// whichever they have not taken yet. Between jobs they sleep: a thread
// watching for work would take a processor from the user's own work.
class Pool {
public:
    // False (nothing run) when another save has the threads or they cannot
    // be had: the caller then works alone.
    bool run(unsigned n, const std::function<void(unsigned)>& f) {
        std::unique_lock<std::mutex> lock(m_);
        if (busy_) return false;
        try {
            while (threads_.size() + 1 < n) threads_.emplace_back([this] { loop(); });
        } catch (const std::system_error&) {
            return false;
        }
        busy_ = true;
        f_ = &f;
        slices_ = n;
        next_ = 1;
        running_.store(n - 1);
        // Sleeping threads are woken.
        const bool wake = firstToWake(n - 1);
        lock.unlock();
        if (wake) start_.notify_one();
        std::exception_ptr failure;
        // Slice 0, then any slice no thread has taken yet: a thread slow to
        // wake would otherwise hold the job up long after the work is done.
        for (unsigned slice = 0;;) {
            try {
                f(slice);
            } catch (...) {  // the others still finish before the pool is free
                if (!failure) failure = std::current_exception();
            }
            if (slice != 0) running_.fetch_sub(1);
            lock.lock();
            slice = next_ < slices_ ? next_++ : 0;
            lock.unlock();
            if (slice == 0) break;
        }
        lock.lock();
        done_.wait(lock, [&] { return running_.load() == 0; });
        busy_ = false;
        f_ = nullptr;
        if (failure) std::rethrow_exception(failure);
        return true;
    }

private:
    void loop() {
        std::unique_lock<std::mutex> lock(m_);
        for (;;) {
            while (!(f_ && next_ < slices_)) {
                ++sleeping_;
                start_.wait(lock);
                --sleeping_;
            }
            wakeMore(lock);
            if (!(f_ && next_ < slices_)) continue;
            unsigned slice = next_++;
            const auto* f = f_;
            lock.unlock();
            (*f)(slice);
            lock.lock();
            if (running_.fetch_sub(1) == 1) done_.notify_one();
        }
    }
    // Under the lock: whether there is a sleeping thread to wake, the
    // first of up to N. They are woken as a tree, each woken thread waking
    // two more: waking a thread costs its waker tens of microseconds here,
    // which one waker would pay for every one.
    bool firstToWake(unsigned n) {
        const unsigned sleepers = std::min(sleeping_, n);
        toWake_ = sleepers > 0 ? sleepers - 1 : 0;
        return sleepers > 0;
    }
    // Under the lock: a woken thread wakes up to two of those still to be
    // woken.
    void wakeMore(std::unique_lock<std::mutex>& lock) {
        unsigned k = std::min(toWake_, 2u);
        if (k == 0) return;
        toWake_ -= k;
        lock.unlock();
        while (k-- > 0) start_.notify_one();
        lock.lock();
    }

    std::mutex m_;
    std::condition_variable start_, done_;
    const std::function<void(unsigned)>* f_ = nullptr;
    unsigned slices_ = 0, next_ = 0;
    unsigned sleeping_ = 0;  // threads asleep, waiting on start_
    unsigned toWake_ = 0;    // of them, to be woken by those woken first
    std::atomic<unsigned> running_{0};
    bool busy_ = false;
    std::vector<std::thread> threads_;
};

Pool& threadPool() {
    static Pool* p = new Pool;  // never destroyed: its threads wait until the program ends
    return *p;
}

}  // namespace

bool runOnThreads(unsigned n, const std::function<void(unsigned)>& f) { return threadPool().run(n, f); }

void Later::run(std::function<void()> task, Time notBefore) {
    std::unique_lock<std::mutex> lock(m_);
    if (!started_) {
        try {
            std::thread([this] { loop(); }).detach();
            started_ = true;
        } catch (const std::system_error&) {  // no thread to be had: here, now
            lock.unlock();
            task();
            return;
        }
    }
    waiting_.emplace_back(notBefore, std::move(task));
    lock.unlock();
    more_.notify_one();
}

void Later::loop() {
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
        more_.wait(lock, [&] { return !waiting_.empty(); });
        auto [notBefore, task] = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        std::this_thread::sleep_until(notBefore);
        task();
        task = nullptr;  // what it holds is let go of here, not under the lock
        lock.lock();
    }
}

void releaseLater(std::shared_ptr<void> what) {
    static Later* releases = new Later;  // never destroyed: its thread waits until the program ends
    releases->run([what = std::move(what)]() mutable { what.reset(); });
}

Processors processorsNow() {
    Processors p;
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    p.online = online > 0 ? static_cast<unsigned>(online) : std::max(std::thread::hardware_concurrency(), 1u);
    cpu_set_t set;
    CPU_ZERO(&set);
    p.allowed =
        ::sched_getaffinity(0, sizeof set, &set) == 0 ? static_cast<unsigned>(CPU_COUNT(&set)) : p.online;
    p.quota = cpuQuota();
    double load[1] = {0};
    if (seams::load)
        load[0] = seams::load();
    else if (::getloadavg(load, 1) != 1)
        load[0] = 0;
    if (load[0] > 0) p.load = load[0];
    return p;
}

namespace seams {
std::function<double()> load;
}

double cpuQuota(const std::string& root, const std::string& self) {
    std::ifstream groups(self);
    std::string group;
    for (std::string line; std::getline(groups, line);)
        if (line.compare(0, 3, "0::") == 0) group = line.substr(3);
    if (group.empty() || group[0] != '/' || group.find("/..") != std::string::npos) return 0;
    // The tightest bound of the group and of those above it.
    double quota = 0;
    for (std::string at = group;;) {
        std::ifstream max(root + (at == "/" ? "" : at) + "/cpu.max");
        std::string limit;
        double period = 0;
        if (max >> limit >> period && limit != "max" && period > 0) {
            char* end = nullptr;
            const double granted = std::strtod(limit.c_str(), &end) / period;
            if (end && *end == '\0' && granted > 0 && (quota == 0 || granted < quota)) quota = granted;
        }
        if (at == "/") break;
        const auto slash = at.find_last_of('/');
        at = slash == 0 ? "/" : at.substr(0, slash);
    }
    return quota;
}

// The processors this program may run on (its affinity, bounded by its
// control group's quota), less those the machine's other work keeps busy:
// its load beyond what the processors this program may not run on take.
// Threads beyond them would only wait for a processor, and take it from
// the user's other programs.
unsigned threadsFor(size_t weight, const Processors& p) {
    if (weight < kParallelFrom) return 1;
    unsigned usable = std::max(p.allowed, 1u);
    if (p.quota > 0) usable = std::min(usable, static_cast<unsigned>(std::max(std::ceil(p.quota), 1.0)));
    const unsigned elsewhere = p.online > p.allowed ? p.online - p.allowed : 0;
    const double busyHere = std::max(p.load - elsewhere, 0.0);
    const unsigned processors = std::max(usable - std::min(usable, static_cast<unsigned>(busyHere)), 1u);
    // One processor is left to the system, which copies the text written
    // into its cache: the writing thread must not wait for a processor while
    // the others format ahead of it.
    const auto most = std::clamp(processors > 2 ? processors - 1 : processors, 1u, 8u);
    return static_cast<unsigned>(std::clamp<size_t>(weight / kWeightPerThread, 1, most));
}

unsigned threadsFor(size_t weight) {
    return weight < kParallelFrom ? 1 : threadsFor(weight, processorsNow());
}

void eachSlice(size_t n, unsigned threads, const std::function<void(size_t, size_t)>& f) {
    threads = static_cast<unsigned>(std::clamp<size_t>(std::min<size_t>(threads, n), 1, 64));
    if (threads == 1) return f(0, n);
    std::vector<std::exception_ptr> errors(threads);
    bool ran = threadPool().run(threads, [&](unsigned t) {
        try {
            f(n * t / threads, n * (t + 1) / threads);
        } catch (...) {
            errors[t] = std::current_exception();
        }
    });
    if (!ran) return f(0, n);
    for (auto& e : errors)
        if (e) std::rethrow_exception(e);
}

void eachPiece(size_t n, unsigned threads, const std::function<void(unsigned, size_t)>& f) {
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    eachSlice(threads, threads, [&](size_t first, size_t end) {
        for (size_t t = first; t < end; ++t) {
            try {
                for (size_t i; !failed.load(std::memory_order_relaxed) &&
                               (i = next.fetch_add(1, std::memory_order_relaxed)) < n;)
                    f(static_cast<unsigned>(t), i);
            } catch (...) {
                failed = true;
                throw;
            }
        }
    });
}

}  // namespace acad::io
