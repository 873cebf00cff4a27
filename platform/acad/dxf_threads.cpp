#include "platform/acad/dxf_threads.h"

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

#include "platform/acad/io/pool.h"

namespace acad::dxf {

namespace {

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

// Every thread formats jobs; whichever thread finishes the job next in
// order hands it on, with the finished jobs after it, while the others go
// on formatting. One thread at a time writes, in order: a file takes the
// text of one writer at a time anyway, and takes it fastest in long runs
// (several threads writing to one file at once only wait for each other).
// Nobody waits to be woken to write, and at most WINDOW jobs' text is held
// at a time.
class Team {
public:
    Team(Writer& w, const std::vector<Stretch>& stretches, const std::vector<unsigned long>& first,
         unsigned threads)
        : w_(w), stretches_(stretches), first_(first) {
        for (size_t p = 0; p < stretches.size();) {
            Job j{p, p, {}, false};
            size_t weight = 0;
            while (j.to < stretches.size() && (weight < kJobWeight || j.to == j.from))
                weight += stretches[j.to++].weight;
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
        bool ran = io::runOnThreads(threads_, [&](unsigned) { work(); });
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
    size_t written_ = 0;  // jobs written, counted from the first
    int sleeping_ = 0;    // threads asleep waiting for room
    bool writing_ = false, stop_ = false;
    std::exception_ptr failure_;
    std::mutex m_;
    std::condition_variable room_;
    unsigned threads_ = 0;
};

}  // namespace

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
    if (threads == 0) threads = io::threadsFor(weight);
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
