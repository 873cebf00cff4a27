// Writing a drawing's text to its file. Gained: the system takes long
// writes aligned on 64 KiB into its cache up to twice as fast as short or
// unaligned ones, so the text is handed on in whole units at offsets that
// are multiples of them, by POSIX pwritev. Tested through every save (tests/acad/test_dxf.cpp,
// test_dxf_threads.cpp: files of any length hold the text whole).
#pragma once

#include <sys/types.h>
#include <sys/uio.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace acad::io {

// Writes the COUNT pieces of IOV whole at AT (they are used up); throws
// std::system_error when the file takes no more.
void writeAt(int fd, iovec* iov, int count, off_t at);
void writeAt(int fd, const char* bytes, size_t count, off_t at);

// Writes what it is handed in order, in whole units of 64 KiB at offsets that
// are multiples of it, keeping what does not fill one until more comes: the
// system takes long aligned writes into its cache up to twice as fast as
// short or unaligned ones. finish() writes what is left, and the last bytes.
class FileSink {
public:
    explicit FileSink(int fd) : fd_(fd) {}
    static void put(void* self, const char* bytes, size_t count) {
        static_cast<FileSink*>(self)->put(bytes, count);
    }
    // Writes what is kept, then LAST.
    void finish(std::string_view last) {
        iovec iov[2] = {{kept_, keptCount_}, {const_cast<char*>(last.data()), last.size()}};
        writeAt(fd_, iov, 2, at_);
        at_ += static_cast<off_t>(keptCount_ + last.size());
        keptCount_ = 0;
    }

private:
    static constexpr size_t kUnit = 1 << 16;
    void put(const char* bytes, size_t count) {
        if (keptCount_ + count < kUnit) {
            std::memcpy(kept_ + keptCount_, bytes, count);
            keptCount_ += count;
            return;
        }
        const size_t now = (keptCount_ + count) / kUnit * kUnit - keptCount_;  // of BYTES
        iovec iov[2] = {{kept_, keptCount_}, {const_cast<char*>(bytes), now}};
        const int first = keptCount_ == 0 ? 1 : 0;
        writeAt(fd_, iov + first, 2 - first, at_);
        at_ += static_cast<off_t>(keptCount_ + now);
        keptCount_ = count - now;
        std::memcpy(kept_, bytes + now, keptCount_);
    }

    // Kept for the thread's next save: fresh memory costs the system more
    // than a small file's writing.
    static char* keptUnit() {
        thread_local std::unique_ptr<char[]> unit(new char[kUnit]);
        return unit.get();
    }

    int fd_;
    off_t at_ = 0;
    char* kept_ = keptUnit();
    size_t keptCount_ = 0;
};

}  // namespace acad::io
