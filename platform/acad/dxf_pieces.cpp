/*
 * Writes a list of pieces through a Writer, either in order on the calling thread or as
 * weight-bounded jobs that worker threads format into strings. The calling thread then hands those
 * strings on strictly in job order. Each piece's first handle is worked out beforehand, so a job
 * starts numbering where sequential writing would. Workers never run more than a window of jobs
 * ahead of the writing thread, and emptied strings go back to them through a pool guarded by one
 * mutex.
 */
#include "platform/acad/dxf_pieces.h"

#include <algorithm>
#include <cstdint>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

namespace acad::dxf {

namespace {

// Below this many entities the threads would cost more than they save.
constexpr size_t kParallelFrom = 4096;
// Entities one thread formats at a time.
constexpr size_t kJobWeight = 1024;

// One contiguous run of pieces. A worker sets text, error and done, and run() reads them, always
// under the team's mutex.
struct Job {
    size_t from, to;  // pieces [from, to)
    std::string text;
    std::exception_ptr error;
    bool done = false;
};

// TEXT is the address of a worker's `target` pointer, so repointing target for each job redirects
// output without building a new Writer.
void appendTo(void* text, const char* bytes, size_t count) {
    static_cast<std::string*>(*static_cast<std::string**>(text))->append(bytes, count);
}

class Team {
public:
    Team(Writer& w, const std::vector<Piece>& pieces, const std::vector<unsigned long>& first, unsigned threads)
        : w_(w), pieces_(pieces), first_(first) {
        // Packs pieces greedily. For example, weights 600, 600, 600 give jobs [0,2) with weight
        // 1200 and [2,3). A piece heavier than kJobWeight still becomes a job of its own.
        for (size_t p = 0; p < pieces.size();) {
            Job j{p, p, {}, nullptr, false};
            size_t weight = 0;
            while (j.to < pieces.size() && (weight < kJobWeight || j.to == j.from)) weight += pieces[j.to++].weight;
            jobs_.push_back(std::move(j));
            p = jobs_.back().to;
        }
        // Bounds how far workers run ahead: with 2 threads the window is 8, so job 8 may start
        // only once job 0 is written and written_ is 1.
        window_ = 4 * threads;
        for (unsigned t = 0; t < threads; ++t) workers_.emplace_back([this] { work(); });
    }
    // Also runs when run() rethrows a job's error, so waiting workers see stop_ and return before
    // being joined.
    ~Team() {
        {
            std::lock_guard<std::mutex> lock(m_);
            stop_ = true;
        }
        room_.notify_all();
        for (auto& t : workers_) t.join();
    }

    // Hands each job's text to W's sink in order, as soon as it is ready.
    void run() {
        for (size_t j = 0; j < jobs_.size(); ++j) {
            std::string text;
            {
                std::unique_lock<std::mutex> lock(m_);
                // Set under the lock before waiting, so a worker that finishes job j later sees it
                // and notifies. A job finished earlier is caught by the wait's predicate.
                awaited_ = j;
                ready_.wait(lock, [&] { return jobs_[j].done; });
                if (jobs_[j].error) std::rethrow_exception(jobs_[j].error);
                text = std::move(jobs_[j].text);
            }
            w_.put(text);
            text.clear();
            bool wake;
            {
                std::lock_guard<std::mutex> lock(m_);
                spare_.push_back(std::move(text));
                written_ = j + 1;
                wake = waiting_ > 0;
            }
            // Waking a thread costs more than a job's formatting is worth
            // unless one waits for room.
            if (wake) room_.notify_one();
        }
    }

private:
    void work() {
        std::string* target = nullptr;
        Writer w(w_.doc, 0, &appendTo, &target);
        w.shareBlockNames(w_);
        for (;;) {
            size_t j;
            std::string text;
            {
                std::unique_lock<std::mutex> lock(m_);
                ++waiting_;
                room_.wait(lock, [&] { return stop_ || next_ >= jobs_.size() || next_ < written_ + window_; });
                --waiting_;
                if (stop_ || next_ >= jobs_.size()) return;
                j = next_++;
                if (!spare_.empty()) {
                    text = std::move(spare_.back());
                    spare_.pop_back();
                }
            }
            std::exception_ptr error;
            try {
                target = &text;
                const Job& job = jobs_[j];
                // Starts numbering at this job's first piece's handle. The check below fails the
                // job when its pieces' declared handle counts disagree with what they wrote.
                w.next = first_[job.from];
                for (size_t p = job.from; p < job.to; ++p) pieces_[p].write(w);
                w.flush();
                if (w.next != first_[job.to]) throw HandleCountMismatch();
            } catch (...) {
                error = std::current_exception();
                w.discard();
            }
            bool awaited;
            {
                std::lock_guard<std::mutex> lock(m_);
                jobs_[j].text = std::move(text);
                jobs_[j].error = error;
                jobs_[j].done = true;
                awaited = awaited_ == j;
            }
            if (awaited) ready_.notify_one();
        }
    }

    Writer& w_;
    const std::vector<Piece>& pieces_;
    const std::vector<unsigned long>& first_;
    std::vector<Job> jobs_;
    std::vector<std::string> spare_;  // texts already written, kept for their room
    size_t next_ = 0, written_ = 0, window_ = 0;
    size_t awaited_ = SIZE_MAX;  // the job the writing thread waits for
    int waiting_ = 0;            // threads waiting for room
    bool stop_ = false;
    std::mutex m_;
    std::condition_variable ready_, room_;
    std::vector<std::thread> workers_;  // last: started once the rest is set
};

}  // namespace

void writePieces(Writer& w, const std::vector<Piece>& pieces, unsigned threads) {
    // first[i] is the handle sequential writing would give piece i. With w.next 10 and handle
    // counts 2 and 3, first is {10, 12, 15}.
    std::vector<unsigned long> first(pieces.size() + 1);
    unsigned long h = w.next;
    size_t weight = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        first[i] = h;
        h += pieces[i].handles;
        weight += pieces[i].weight;
    }
    first[pieces.size()] = h;
    if (threads == 0)
        threads = weight < kParallelFrom ? 1 : std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    if (threads <= 1) {
        // Alone, handles are given in order whatever the counts say.
        for (auto& p : pieces) p.write(w);
        return;
    }
    w.flush();
    Team(w, pieces, first, threads).run();
    // Leaves W numbering as if every piece had been written through it.
    w.next = h;
}

}  // namespace acad::dxf
