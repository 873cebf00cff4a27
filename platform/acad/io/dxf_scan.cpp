/*
 * Reads a DXF file through a Feed of chunks and splits it into lines with Tokens. Feed fills
 * chunks from a descriptor and keeps in used_ the chunks that live views point into. It reuses
 * spare chunks, and when destroyed hands chunks of the standard size back to a pool of at most
 * two, shared under a mutex. Tokens detects the line ending from the first line and, at the end of
 * a view, asks the Feed for more, carrying over the unfinished line.
 */
#include "platform/acad/io/dxf_scan.h"

#include <algorithm>
#include <charconv>
#include <mutex>

#include "platform/acad/state.h"

namespace acad::io {

void badLine(size_t line, const std::string& what) {
    throw Error("DXF no válido (línea " + std::to_string(line) + "): " + what, errors::kBadDrawing, "DXF");
}

LongLine::LongLine(size_t at, int c)
    : Error("DXF no válido (línea " + std::to_string(at) + "): línea demasiado larga", errors::kBadDrawing,
            "DXF"),
      line(at),
      code(c) {}

void nulBytes() {
    throw Error("El archivo no es un DXF de texto (contiene bytes nulos)", errors::kBadDrawing, "DXF");
}

namespace {

using Chunk = Feed::Chunk;

// Chunks kept from one reading to the next: memory the system hands out
// afresh costs more than the reading itself, and two chunks are what most
// readings use.
class Chunks {
public:
    static constexpr size_t kKept = 2;
    // Hands out the whole pool and leaves it empty, so two readings at once never share a chunk;
    // the later reading allocates afresh.
    static std::vector<Chunk> take() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<Chunk> out;
        out.swap(kept_);
        return out;
    }
    // Keeps only chunks of exactly size, up to kKept; larger chunks grown by more are freed with
    // the Feed.
    static void give(std::vector<Chunk>& chunks, size_t size) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& chunk : chunks)
            if (chunk.size == size && kept_.size() < kKept) kept_.push_back(std::move(chunk));
    }

private:
    static inline std::mutex mutex_;
    static inline std::vector<Chunk> kept_;
};

}  // namespace

Feed::Feed(int fd, size_t size, const std::string& path)
    : fd_(fd), left_(size), path_(path), spare_(Chunks::take()) {}

Feed::~Feed() {
    Chunks::give(used_, kChunk);
    Chunks::give(spare_, kChunk);
}

std::string_view Feed::first(bool& nul) {
    Chunk chunk = take(std::min(kChunk, left_));
    size_t n = fill(chunk, 0);
    nul = std::memchr(chunk.data.get(), 0, n) != nullptr;
    used_.push_back(std::move(chunk));
    return {used_.back().data.get(), n};
}

bool Feed::more(const char* from, size_t keep, std::string_view& out) {
    if (left_ == 0) return false;
    // The unfinished tail keep is copied to the start of a new chunk with room for at least half a
    // chunk of new bytes, so a line longer than a chunk still grows; the old chunk stays in used_
    // until releaseOlder.
    Chunk chunk = take(std::max(kChunk, keep + kChunk / 2));
    std::memcpy(chunk.data.get(), from, keep);
    size_t n = fill(chunk, keep);
    if (n == 0) {
        spare_.push_back(std::move(chunk));
        return false;
    }
    if (std::memchr(chunk.data.get() + keep, 0, n)) nulBytes();
    used_.push_back(std::move(chunk));
    out = {used_.back().data.get(), keep + n};
    return true;
}

void Feed::releaseOlder() {
    // Keeps only the newest chunk, so views into older chunks must not be used after this.
    while (used_.size() > 1) {
        spare_.push_back(std::move(used_.front()));
        used_.erase(used_.begin());
    }
}

bool Feed::restHasNul() {
    if (left_ == 0) return false;
    Chunk chunk = take(std::min(kChunk, left_));
    for (;;) {
        size_t n = fill(chunk, 0);
        if (n == 0) return false;
        if (std::memchr(chunk.data.get(), 0, n)) return true;
    }
}

Chunk Feed::take(size_t size) {
    for (size_t i = 0; i < spare_.size(); ++i)
        if (spare_[i].size >= size) {
            Chunk chunk = std::move(spare_[i]);
            spare_.erase(spare_.begin() + static_cast<std::ptrdiff_t>(i));
            return chunk;
        }
    size = std::max(size, kChunk);
    return {std::unique_ptr<char[]>(new char[size]), size};
}

namespace seams {
std::function<void(size_t)> beforeRead;
}

size_t Feed::fill(Chunk& chunk, size_t at) {
    size_t want = std::min(chunk.size - at, left_);
    if (done_ > 0 && seams::beforeRead) seams::beforeRead(done_);
    size_t n;
    try {
        n = readUpTo(fd_, chunk.data.get() + at, want, path_);
    } catch (const Error& e) {
        throw dxf::FileError{e};
    }
    // A short read is taken as the end: reading 40 of 100 wanted bytes sets left_ to 0, so more
    // and restHasNul stop.
    left_ = n < want ? 0 : left_ - n;
    done_ += n;
    return n;
}

Tokens::Tokens(std::string_view s, Feed* feed) : p_(s.data()), end_(s.data() + s.size()), feed_(feed) {
    if (s.substr(0, 3) == "\xEF\xBB\xBF") p_ += 3;  // a UTF-8 byte order mark
    // Lines end as the first one does: in "\n" (or "\r\n"), in "\r" alone,
    // as some older systems write them, or in "\n\r".
    std::string_view rest(p_, static_cast<size_t>(end_ - p_));
    // eol_ becomes '\r' only when the first '\r' is followed by something other than '\n'.
    // crFirst_ marks '\n' then '\r' endings, where each '\r' then leads the next line.
    size_t first = rest.find_first_of("\r\n");
    if (first != std::string_view::npos && rest[first] == '\r' && first + 1 < rest.size() &&
        rest[first + 1] != '\n')
        eol_ = '\r';
    crFirst_ = first != std::string_view::npos && rest[first] == '\n' && first + 1 < rest.size() &&
               rest[first + 1] == '\r';
}

void Tokens::longValue(std::string_view codeLine) const {
    codeLine = trim(codeLine);
    // With '\n\r' endings the code line starts with a stray '\r', which is dropped. A code that is
    // not a whole integer is reported as -1, at the value's line, the one after the code.
    if (crFirst_ && !codeLine.empty() && codeLine[0] == '\r') codeLine = trim(codeLine.substr(1));
    int code = 0;
    auto r = std::from_chars(codeLine.data(), codeLine.data() + codeLine.size(), code);
    if (r.ec != std::errc() || r.ptr != codeLine.data() + codeLine.size()) code = -1;
    throw LongLine(lineNo_ + 1, code);
}

void Tokens::badCode(size_t line, std::string_view code) {
    badLine(line, "código de grupo no válido \"" + std::string(code.substr(0, 20)) + "\"");
}

int Tokens::lineAtEnd(std::string_view& out) {
    // When the view is exhausted, more input is sought first, since the unterminated bytes may
    // continue in the next chunk; only when none comes are they taken as the last line.
    if (p_ >= end_) return moveOn() ? kMoved : kNone;
    if (moveOn()) return kMoved;
    out = std::string_view(p_, static_cast<size_t>(end_ - p_));
    p_ = end_;
    ++lineNo_;
    return kLine;
}

bool Tokens::moveOn() {
    std::string_view s;
    // The view restarts at last_, the start of the unfinished line, and lineNo_ goes back to
    // lastLine_ because those lines are read again.
    if (!feed_ || !feed_->more(last_, static_cast<size_t>(end_ - last_), s)) return false;
    p_ = last_ = s.data();
    end_ = s.data() + s.size();
    lineNo_ = lastLine_;
    return true;
}

}  // namespace acad::io
