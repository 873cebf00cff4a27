// Saving a file so that a save that returns is on the disk, a save that fails
// or is killed leaves the old file whole and nothing else behind, and the
// file keeps what it was (permissions, group and owner, extended attributes,
// its other names). A file of several names is rewritten in place once a
// complete copy lies beside it: only a failure or a stop in the middle of
// that rewrite leaves the copy, and then says or lets find where it is.
// POSIX and Linux system calls (O_TMPFILE, linkat, renameat, fallocate,
// fsync, extended attributes).
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace acad::files {

// Saves PATH with the bytes WRITE puts into the descriptor it is handed (a
// new file of no size, open to read and write, at offset 0; WRITE may throw
// std::system_error for a failed write). A symbolic link is followed by the
// system when the file is opened, a dangling one to the file it names; the
// link stays a link. Throws acad::Error, "No se puede guardar …: <reason>".
void save(const std::string& path, const std::function<void(int fd)>& write);

// The reason, in Spanish, for a save that failed with the system's ERR.
std::string reason(int err);

// The complete drawing a save of PATH left beside it when it was stopped
// while rewriting a file of several names in place (the file may then be
// cut short): the newest hidden copy of this program's saves for that name
// in its folder that was written whole; empty when there is none.
std::string completeCopyOf(const std::string& path);

// Where the tests make a save's system calls fail. Each returns the system
// error to fail with, or 0 to go on; unset, nothing fails.
namespace seams {
struct Faults {
    // Before each extended attribute of the old file is set on the new one.
    std::function<int(const char* name)> setAttribute;
    // Before the room for rewriting a file in place is reserved
    // (EOPNOTSUPP: as where the file system cannot reserve it).
    std::function<int()> reserve;
    // Before each write of the rewrite in place, at offset AT.
    std::function<int(off_t at)> rewrite;
};
extern Faults faults;
}  // namespace seams

}  // namespace acad::files
