// A drawing file's text as group-code pairs, read from memory or from the
// file a chunk at a time. Gained: lines are found eight bytes at a time and
// group codes read by hand, values stay views into the text (no copy a
// pair), and a large file is read 4 MiB at a time into chunks used again
// (kept, two of them, from one reading to the next), so a large drawing
// never takes fresh memory for its whole file. Tested by
// tests/acad/test_dxf.cpp (MalformedDxf: a table of broken files, a line too
// long among them; GroupCodesReadWhateverTheirPadding;
// NumbersAreReadAsTheNearestDouble; LargeFilesReadAsWhenReadWhole: pairs,
// long texts and Windows line ends across chunks, faults as when read whole;
// WindowsLineEndsAndAByteOrderMarkAreRead), tests/acad/test_limits.cpp
// (LinesEndingInCarriageReturnsAloneOpen,
// LinesEndingInALineFeedAndACarriageReturnOpen; ValuesAtTheLimitsSaveAndOpen:
// the longest line; LinesTooLongForAFileNameWhatHoldsThem), and the reader's
// fuzz target (tests/fuzz).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/acad/limits.h"

namespace acad::io {

// One group code and its value, a view into the text read.
struct Pair {
    int code = 0;
    std::string_view value;
    size_t line = 0;
};

// Throws the acad::Error of a drawing file faulty at LINE.
[[noreturn]] void badLine(size_t line, const std::string& what);
// Throws the acad::Error of a file that holds null bytes (not a text file).
[[noreturn]] void nulBytes();

// A line longer than the longest a drawing holds, at LINE: the value of
// group code CODE (-1: a group code's own line). The reader names what
// holds it; caught nowhere else, it says no more than that.
struct LongLine : Error {
    LongLine(size_t line, int code);
    size_t line;
    int code;
};

[[gnu::always_inline]] inline std::string_view trim(std::string_view s) {
    // Most values have nothing to cut.
    if (!s.empty() && static_cast<unsigned char>(s.front()) > ' ' &&
        static_cast<unsigned char>(s.back()) > ' ')
        return s;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The end of the line starting at P: the next EOL ('\n', or '\r' in files
// whose lines end in it alone) before END, or END. Lines are mostly a few
// bytes long, so eight are tested at a time in place of a library call per
// line.
[[gnu::always_inline]] inline const char* lineEnd(const char* p, const char* end, char eol) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
        const uint64_t eols = kOnes * static_cast<unsigned char>(eol);
        while (end - p >= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            uint64_t x = w ^ eols;
            // The lowest byte of X that is zero has its high bit set here
            // (higher bytes may be marked falsely, never lower ones).
            uint64_t hit = (x - kOnes) & ~x & kHigh;
            if (hit) return p + (std::countr_zero(hit) >> 3);
            p += 8;
        }
    }
    while (p < end && *p != eol) ++p;
    return p;
}

// A drawing file read chunk by chunk: the pair being read when a chunk runs
// out moves to the start of the next, and chunks the parser is done with
// are used again, so a large drawing never takes room (fresh memory, which
// costs more than the reading) for its whole file at once. A fault reading
// the file is a dxf::FileError.
namespace seams {
// Where the tests hold a reading: before each read of a drawing file past
// its first chunk, with how much of the file was read.
extern std::function<void(size_t done)> beforeRead;
}  // namespace seams

class Feed {
public:
    static constexpr size_t kChunk = 4 << 20;

    // FD, open on PATH, has SIZE bytes to read (POSIX read); both outlive
    // the feed.
    Feed(int fd, size_t size, const std::string& path);
    ~Feed();
    Feed(const Feed&) = delete;
    Feed& operator=(const Feed&) = delete;

    // The first chunk; NUL: it holds a null byte.
    std::string_view first(bool& nul);
    // The KEEP bytes from FROM, then what follows them in the file, in a
    // chunk of their own; false when the file has no more (nothing moves).
    bool more(const char* from, size_t keep, std::string_view& out);
    bool done() const { return left_ == 0; }
    // Every chunk but the last may be used again.
    void release() {
        if (used_.size() > 1) releaseOlder();
    }
    // What the file holds after what was read: whether it has a null byte.
    bool restHasNul();

    // Room for a chunk of a file.
    struct Chunk {
        std::unique_ptr<char[]> data;
        size_t size = 0;
    };

private:
    void releaseOlder();
    Chunk take(size_t size);
    // Reads into CHUNK after its first AT bytes; how many came.
    size_t fill(Chunk& chunk, size_t at);

    int fd_;
    size_t left_;      // bytes of the file not read yet, at most
    size_t done_ = 0;  // bytes of the file read
    const std::string& path_;
    std::vector<Chunk> spare_, used_;
};

// The pairs of a drawing's text, checked as they come: a group code that is
// not a number in range, a line too long or a file that ends in a pair is an
// acad::Error naming the line.
class Tokens {
public:
    // FEED, when given, brings what follows S in the file.
    explicit Tokens(std::string_view s, Feed* feed = nullptr);

    // The next pair; false at the end of the data.
    bool next(Pair& p) {
        last_ = p_;
        lastLine_ = lineNo_;
        std::string_view codeLine, valueLine;
        for (;;) {
            int got = line(codeLine);
            if (got == kNone) return false;
            if (got == kMoved) continue;
            if (got == kLong) [[unlikely]]
                throw LongLine(lineNo_ + 1, -1);
            got = line(valueLine);
            if (got == kMoved) continue;
            if (got == kNone)
                badLine(lineNo_, "el archivo termina tras un código de grupo (archivo truncado)");
            if (got == kLong) [[unlikely]]
                longValue(codeLine);
            break;
        }
        size_t at = lineNo_ - 1;
        codeLine = trim(codeLine);
        // Lines that end in a line feed and a carriage return (in that
        // order) leave the return at the start of the next.
        if (crFirst_) [[unlikely]] {
            if (!codeLine.empty() && codeLine[0] == '\r') codeLine = trim(codeLine.substr(1));
            if (!valueLine.empty() && valueLine[0] == '\r') valueLine.remove_prefix(1);
        }
        // Digits after an optional minus, read by hand: this runs once a line.
        const char* d = codeLine.data() + (!codeLine.empty() && codeLine[0] == '-');
        const char* end = codeLine.data() + codeLine.size();
        int code = 0;
        bool ok = d < end;
        for (; ok && d < end; ++d) {
            ok = *d >= '0' && *d <= '9' && code < 100000;
            code = code * 10 + (*d - '0');
        }
        if (!codeLine.empty() && codeLine[0] == '-') code = -code;
        if (!ok || code < -5 || code > 1071) badCode(at, codeLine);
        // The value's start and size apart: the view as a whole would be
        // read back from where its halves were just stored, which stalls.
        const char* value = valueLine.data();
        size_t size = valueLine.size();
        if (size != 0 && value[size - 1] == '\r') --size;
        p.code = code;
        p.value = std::string_view(value, size);
        p.line = at;
        return true;
    }
    Pair need() {
        Pair p;
        if (!next(p)) badLine(lineNo_, "el archivo termina antes de tiempo (archivo truncado)");
        return p;
    }
    // The pair just read comes again from the next call: it is read again,
    // which costs less than keeping a copy of every pair.
    void pushBack() {
        p_ = last_;
        lineNo_ = lastLine_;
    }
    size_t lineNo() const { return lineNo_; }
    // The pairs read so far are no longer looked at (but the last, which
    // may come again).
    void release() {
        if (feed_) feed_->release();
    }

private:
    static constexpr int kNone = 0, kLine = 1, kMoved = 2, kLong = 3;
    [[noreturn]] static void badCode(size_t line, std::string_view code);
    // The value after the group code CODELINE is too long.
    [[noreturn]] void longValue(std::string_view codeLine) const;
    // The next line into OUT (kLine); kNone at the end of the data; kMoved
    // when the pair being read moved to a new chunk of the file, to be read
    // again from its start; kLong when it is longer than a file's lines.
    static constexpr size_t kLongest = limits::kLongestLine;
    int line(std::string_view& out) {
        if (p_ < end_) {
            const char* nl =
                lineEnd(p_, static_cast<size_t>(end_ - p_) > kLongest + 1 ? p_ + kLongest + 1 : end_, eol_);
            if (static_cast<size_t>(nl - p_) > kLongest) [[unlikely]]
                return kLong;
            if (nl != end_) {
                out = std::string_view(p_, static_cast<size_t>(nl - p_));
                p_ = nl + 1;
                ++lineNo_;
                return kLine;
            }
        }
        return lineAtEnd(out);
    }
    // A line that reaches the end of what is in memory: the last of the
    // file, or one to read again in the next chunk.
    [[gnu::noinline]] int lineAtEnd(std::string_view& out);
    // The pair begun at LAST_ and what follows it in the file, in a new
    // chunk; false when the file has no more.
    bool moveOn();
    const char* p_;
    const char* end_;
    Feed* feed_;
    char eol_ = '\n';
    bool crFirst_ = false;  // lines end in "\n\r"
    const char* last_ = nullptr;
    size_t lineNo_ = 0, lastLine_ = 0;
};

// V when it is a plain decimal ("-12.5", "400.0", "7") of at most 15
// digits, as most numbers in a drawing are: the digits as an integer and the
// power of ten are exact doubles, so their quotient is the double nearest the
// decimal, the one from_chars gives. False for anything else.
inline bool plainDecimal(std::string_view v, double& out) {
    static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = v.data();
    const char* end = p + v.size();
    bool negative = p < end && *p == '-';
    p += negative;
    if (p == end || *p < '0' || *p > '9') return false;
    uint64_t digits = 0;
    int count = 0, decimals = -1;
    for (; p < end; ++p) {
        if (*p >= '0' && *p <= '9') {
            digits = digits * 10 + static_cast<uint64_t>(*p - '0');
            if (++count > 15) return false;
            if (decimals >= 0) ++decimals;
        } else if (*p == '.' && decimals < 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    double d = static_cast<double>(digits) / kTens[decimals < 0 ? 0 : decimals];
    out = negative ? -d : d;
    return true;
}

}  // namespace acad::io
