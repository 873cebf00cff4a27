#include "platform/acad/dxf_threads.h"

#include <algorithm>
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

// Below this many entities the threads would cost more than they save.
constexpr size_t kParallelFrom = 4096;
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
    std::exception_ptr error;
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
// slices 1..N-1 of a job on them while the caller runs slice 0.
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
        running_ = n - 1;
        lock.unlock();
        start_.notify_all();
        std::exception_ptr failure;
        try {
            f(0);
        } catch (...) {  // the others still finish before the pool is free
            failure = std::current_exception();
        }
        lock.lock();
        done_.wait(lock, [&] { return running_ == 0; });
        busy_ = false;
        f_ = nullptr;
        if (failure) std::rethrow_exception(failure);
        return true;
    }

private:
    void loop() {
        std::unique_lock<std::mutex> lock(m_);
        for (;;) {
            start_.wait(lock, [&] { return f_ && next_ < slices_; });
            unsigned slice = next_++;
            const auto* f = f_;
            lock.unlock();
            (*f)(slice);
            lock.lock();
            if (--running_ == 0) done_.notify_one();
        }
    }

    std::mutex m_;
    std::condition_variable start_, done_;
    const std::function<void(unsigned)>* f_ = nullptr;
    unsigned slices_ = 0, next_ = 0, running_ = 0;
    bool busy_ = false;
    std::vector<std::thread> threads_;
};

Pool& threadPool() {
    static Pool* p = new Pool;  // never destroyed: its threads wait until the program ends
    return *p;
}

class Team {
public:
    Team(Writer& w, const std::vector<Stretch>& stretches, const std::vector<unsigned long>& first, unsigned threads)
        : w_(w), stretches_(stretches), first_(first) {
        for (size_t p = 0; p < stretches.size();) {
            Job j{p, p, {}, nullptr, false};
            size_t weight = 0;
            while (j.to < stretches.size() && (weight < kJobWeight || j.to == j.from)) weight += stretches[j.to++].weight;
            jobs_.push_back(std::move(j));
            p = jobs_.back().to;
        }
        window_ = 2 * threads;
        threads_ = threads;
    }
    ~Team() {
        for (auto& j : jobs_) giveBack(j.text);
    }

    // Formats the jobs on the pool's threads and writes them here, in
    // order. False when the pool's threads cannot be had (nothing written).
    bool run() {
        std::exception_ptr failure;
        bool ran = threadPool().run(threads_ + 1, [&](unsigned slice) {
            if (slice > 0) return work();
            try {
                writeInOrder();
            } catch (...) {
                failure = std::current_exception();
                {
                    std::lock_guard<std::mutex> lock(m_);
                    stop_ = true;
                }
                room_.notify_all();
            }
        });
        if (failure) std::rethrow_exception(failure);
        return ran;
    }

private:
    // Hands each job's text to W's sink in order, as soon as it is ready.
    void writeInOrder() {
        for (size_t j = 0; j < jobs_.size(); ++j) {
            {
                std::unique_lock<std::mutex> lock(m_);
                awaited_ = j;
                ready_.wait(lock, [&] { return jobs_[j].done; });
                if (jobs_[j].error) std::rethrow_exception(jobs_[j].error);
            }
            for (auto& b : jobs_[j].text) w_.put({b.bytes.get(), b.used});
            giveBack(jobs_[j].text);
            bool wake;
            {
                std::lock_guard<std::mutex> lock(m_);
                written_ = j + 1;
                wake = waiting_ > 0;
            }
            // Waking a thread costs more than a job's formatting is worth
            // unless one waits for room.
            if (wake) room_.notify_one();
        }
    }

    void work() {
        Job* job = nullptr;
        Writer w(w_.doc, 0, &appendTo, &job);
        w.shareBlockNames(w_);
        for (;;) {
            size_t j;
            {
                std::unique_lock<std::mutex> lock(m_);
                ++waiting_;
                room_.wait(lock, [&] { return stop_ || next_ >= jobs_.size() || next_ < written_ + window_; });
                --waiting_;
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
            bool awaited;
            {
                std::lock_guard<std::mutex> lock(m_);
                job->error = error;
                job->done = true;
                awaited = awaited_ == j;
            }
            if (awaited) ready_.notify_one();
        }
    }

    Writer& w_;
    const std::vector<Stretch>& stretches_;
    const std::vector<unsigned long>& first_;
    std::vector<Job> jobs_;
    size_t next_ = 0, written_ = 0, window_ = 0;
    size_t awaited_ = SIZE_MAX;  // the job the writing thread waits for
    int waiting_ = 0;            // threads waiting for room
    bool stop_ = false;
    std::mutex m_;
    std::condition_variable ready_, room_;
    unsigned threads_ = 0;
};

}  // namespace

unsigned threadsFor(size_t weight) {
    return weight < kParallelFrom ? 1 : std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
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
    // The calling thread writes what the others format: one fewer formats.
    if (Team(w, stretches, first, std::max(1u, threads - 1)).run()) {
        w.next = h;
        return;
    }
    for (auto& p : stretches) p.write(w);
}

}  // namespace acad::dxf
