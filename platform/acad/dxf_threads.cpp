#include "platform/acad/dxf_threads.h"

#include <sched.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>


namespace acad::dxf {

namespace {

// Below this many entities the threads would cost more than they save;
// above, one thread more for each so many.
constexpr size_t kParallelFrom = 1024;
constexpr size_t kWeightPerThread = 512;
// Entities one thread formats at a time.
constexpr size_t kJobWeight = 512;

// Formatted text travels in blocks of one size, kept from one save to the
// next: fresh memory costs the system more than the formatting of it, and
// threads asking for it at once wait for each other.
constexpr size_t kBlock = 1 << 18;
constexpr size_t kBlocksKept = 64;

struct Block {
    std::unique_ptr<char[]> bytes;
    size_t used = 0;
};

class BlockPool {
public:
    Block take() {
        std::lock_guard<std::mutex> lock(m_);
        if (free_.empty()) return {std::unique_ptr<char[]>(new char[kBlock]), 0};
        Block b{std::move(free_.back()), 0};
        free_.pop_back();
        return b;
    }
    void give(Block& b) {
        std::lock_guard<std::mutex> lock(m_);
        if (free_.size() < kBlocksKept) free_.push_back(std::move(b.bytes));
        b.bytes.reset();
    }

private:
    std::mutex m_;
    std::vector<std::unique_ptr<char[]>> free_;
};

BlockPool& pool() {
    static BlockPool* p = new BlockPool;  // never destroyed: threads may outlive main's statics
    return *p;
}

struct Job {
    size_t from, to;  // stretches [from, to)
    std::vector<Block> text;
    bool done = false;
};

void appendTo(void* job, const char* bytes, size_t count) {
    auto& text = (*static_cast<Job**>(job))->text;
    while (count > 0) {
        if (text.empty() || text.back().used == kBlock) text.push_back(pool().take());
        Block& b = text.back();
        size_t n = std::min(count, kBlock - b.used);
        std::memcpy(b.bytes.get() + b.used, bytes, n);
        b.used += n;
        bytes += n;
        count -= n;
    }
}

void giveBack(std::vector<Block>& text) {
    for (auto& b : text) pool().give(b);
    text.clear();
}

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
    unsigned sleeping_ = 0;   // threads asleep, waiting on start_
    unsigned toWake_ = 0;     // of them, to be woken by those woken first
    std::atomic<unsigned> running_{0};
    bool busy_ = false;
    std::vector<std::thread> threads_;
};

Pool& threadPool() {
    static Pool* p = new Pool;  // never destroyed: its threads wait until the program ends
    return *p;
}

// Every thread formats jobs; whichever thread finishes the job next in
// order hands it on, with the finished jobs after it, while the others go
// on formatting. One thread at a time writes, in order: a file takes the
// text of one writer at a time anyway, and takes it fastest in long runs
// (several threads writing to one file at once only wait for each other).
// Nobody waits to be woken to write, and at most WINDOW jobs' text is held
// at a time.
class Team {
public:
    Team(Writer& w, const std::vector<Stretch>& stretches, const std::vector<unsigned long>& first, unsigned threads)
        : w_(w), stretches_(stretches), first_(first) {
        for (size_t p = 0; p < stretches.size();) {
            Job j{p, p, {}, false};
            size_t weight = 0;
            while (j.to < stretches.size() && (weight < kJobWeight || j.to == j.from)) weight += stretches[j.to++].weight;
            jobs_.push_back(std::move(j));
            p = jobs_.back().to;
        }
        window_ = kWindowPerThread * threads;
        threads_ = threads;
    }
    ~Team() {
        for (auto& j : jobs_) giveBack(j.text);
    }

    // Formats and writes the jobs on the pool's threads, the calling one
    // among them. False when the pool's threads cannot be had (nothing
    // written).
    bool run() {
        bool ran = threadPool().run(threads_, [&](unsigned) { work(); });
        if (failure_) std::rethrow_exception(failure_);
        return ran;
    }

private:
    // Held text of at most this many jobs per thread: enough that the
    // threads seldom wait for room while a slow job holds the writing up
    // (each wait costs a sleep and a wake-up), little enough that a large
    // drawing's text is never held whole.
    static constexpr size_t kWindowPerThread = 16;

    void work() {
        try {
            formatAndWrite();
        } catch (...) {  // no room for a writer: the others stop too
            std::lock_guard<std::mutex> lock(m_);
            fail(std::current_exception());
        }
    }
    void formatAndWrite() {
        Job* job = nullptr;
        Writer w(w_.doc, 0, &appendTo, &job);
        w.shareBlockNames(w_);
        for (;;) {
            size_t j;
            {
                std::unique_lock<std::mutex> lock(m_);
                auto mayTake = [&] { return stop_ || next_ >= jobs_.size() || next_ < written_ + window_; };
                if (!mayTake()) {
                    ++sleeping_;
                    room_.wait(lock, mayTake);
                    --sleeping_;
                }
                if (stop_ || next_ >= jobs_.size()) return;
                j = next_++;
                job = &jobs_[j];
            }
            std::exception_ptr error;
            try {
                w.next = first_[job->from];
                for (size_t p = job->from; p < job->to; ++p) stretches_[p].write(w);
                w.flush();
                if (w.next != first_[job->to]) throw HandleCountMismatch();
            } catch (...) {
                error = std::current_exception();
                w.discard();
            }
            std::unique_lock<std::mutex> lock(m_);
            job->done = true;
            if (error) {
                fail(error);
                return;
            }
            if (writing_) continue;  // the writing thread will find it done
            writeReady(lock);
        }
    }

    // Under the lock: writes the finished jobs next in the file, letting the
    // lock go while their text goes to the sink.
    void writeReady(std::unique_lock<std::mutex>& lock) {
        writing_ = true;
        while (!stop_ && written_ < jobs_.size() && jobs_[written_].done) {
            Job& j = jobs_[written_];
            lock.unlock();
            std::exception_ptr error;
            try {
                for (auto& b : j.text) w_.put({b.bytes.get(), b.used});
            } catch (...) {
                error = std::current_exception();
            }
            giveBack(j.text);
            lock.lock();
            if (error) {
                writing_ = false;
                fail(error);
                return;
            }
            ++written_;
            // Threads asleep for room are woken all at once when there is
            // room for each of them (or nothing left to take): waking one
            // costs the waker tens of microseconds here, which would slow
            // the writing down if it were paid for every job written.
            if (sleeping_ > 0 && (next_ >= jobs_.size() || written_ + window_ >= next_ + sleeping_)) {
                lock.unlock();
                room_.notify_all();
                lock.lock();
            }
        }
        writing_ = false;
    }

    // Under the lock: the first failure stops everyone.
    void fail(std::exception_ptr error) {
        if (!failure_) failure_ = error;
        stop_ = true;
        room_.notify_all();
    }

    Writer& w_;
    const std::vector<Stretch>& stretches_;
    const std::vector<unsigned long>& first_;
    std::vector<Job> jobs_;
    size_t next_ = 0, window_ = 0;
    size_t written_ = 0;           // jobs written, counted from the first
    int sleeping_ = 0;  // threads asleep waiting for room
    bool writing_ = false, stop_ = false;
    std::exception_ptr failure_;
    std::mutex m_;
    std::condition_variable room_;
    unsigned threads_ = 0;
};

}  // namespace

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

// The processors this program may run on, less those the machine's other
// work keeps busy (its load over the last minute): threads beyond them would
// only wait for a processor, and take it from the user's other programs.
unsigned freeProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    unsigned processors = ::sched_getaffinity(0, sizeof set, &set) == 0 ? static_cast<unsigned>(CPU_COUNT(&set))
                                                                        : std::thread::hardware_concurrency();
    double load[1] = {0};
    if (::getloadavg(load, 1) == 1 && load[0] > 0)
        processors -= std::min(processors, static_cast<unsigned>(load[0]));
    return std::max(processors, 1u);
}

unsigned threadsFor(size_t weight) {
    if (weight < kParallelFrom) return 1;
    // One processor is left to the system, which copies the text written
    // into its cache: the writing thread must not wait for a processor while
    // the others format ahead of it.
    const unsigned processors = freeProcessors();
    const auto most = std::clamp(processors > 2 ? processors - 1 : processors, 1u, 8u);
    return static_cast<unsigned>(std::clamp<size_t>(weight / kWeightPerThread, 1, most));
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

void writeStretches(Writer& w, const std::vector<Stretch>& stretches, unsigned threads) {
    std::vector<unsigned long> first(stretches.size() + 1);
    unsigned long h = w.next;
    size_t weight = 0;
    for (size_t i = 0; i < stretches.size(); ++i) {
        first[i] = h;
        h += stretches[i].handles;
        weight += stretches[i].weight;
    }
    first[stretches.size()] = h;
    if (threads == 0) threads = threadsFor(weight);
    if (threads <= 1) {
        // Alone, handles are given in order whatever the counts say.
        for (auto& p : stretches) p.write(w);
        return;
    }
    w.flush();
    if (Team(w, stretches, first, threads).run()) {
        w.next = h;
        return;
    }
    for (auto& p : stretches) p.write(w);
}

}  // namespace acad::dxf
