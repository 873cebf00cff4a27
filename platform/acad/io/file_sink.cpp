/*
 * Writes scattered pieces at a file offset with pwritev, retrying on EINTR and advancing past
 * partial writes until every byte is down; the single-buffer form wraps its bytes as one piece.
 */
#include "platform/acad/io/file_sink.h"

#include <errno.h>

#include <algorithm>
#include <system_error>

namespace acad::io {

// Writes the COUNT pieces of IOV whole at AT.
void writeAt(int fd, iovec* iov, int count, off_t at) {
    for (;;) {
        while (count > 0 && iov->iov_len == 0) ++iov, --count;
        if (count == 0) return;
        ssize_t n = ::pwritev(fd, iov, count, at);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes would never progress, so it is thrown as EIO.
        if (n <= 0) throw std::system_error(n < 0 ? errno : EIO, std::generic_category(), "pwrite");
        at += n;
        // A short write of 10 over pieces of 4 and 8 bytes empties the first and leaves 2 bytes of
        // the second, its start moved on by 6.
        for (auto done = static_cast<size_t>(n); done > 0;) {  // what was written of the pieces
            const size_t k = std::min(done, iov->iov_len);
            iov->iov_base = static_cast<char*>(iov->iov_base) + k;
            iov->iov_len -= k;
            done -= k;
            if (iov->iov_len == 0) ++iov, --count;
        }
    }
}
void writeAt(int fd, const char* bytes, size_t count, off_t at) {
    iovec one{const_cast<char*>(bytes), count};
    writeAt(fd, &one, 1, at);
}

}  // namespace acad::io
