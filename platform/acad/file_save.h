// Saving a file so that a save that returns is on the disk, a save that fails
// or is killed leaves the old file whole and nothing else behind, and the
// file keeps what it was (permissions, group and owner, extended attributes,
// its other names). A file of several names is rewritten in place once a
// complete copy lies beside it; while it is rewritten it bears a mark that
// no drawing reader takes and that names the copy, so that a stop in the
// middle is seen under every name the file has. Only such a stop leaves
// the copy, and opening the file then says where it is.
// Two copies of the program that save or open one file at once take turns:
// a save holds the file (the file itself, whatever name reaches it) alone
// from before its copy is named until the file is the new drawing, and an
// open holds it shared while it reads, so that neither ever meets the
// other's bytes half written. The system lets go of a hold when the program
// holding it dies.
// POSIX and Linux system calls (O_TMPFILE, linkat, renameat, fallocate,
// fsync, statvfs, flock, extended attributes).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace acad::files {

// Saves PATH with the bytes WRITE puts into the descriptor it is handed (a
// new file of no size, open to read and write, at offset 0; WRITE may throw
// std::system_error for a failed write). A symbolic link is followed by the
// system when the file is opened, a dangling one to the file it names; the
// link stays a link. Throws acad::Error, "No se puede guardar …: <reason>".
void save(const std::string& path, const std::function<void(int fd)>& write);

// The reason, in Spanish, for a save that failed with the system's ERR.
std::string reason(int err);

// The most a file's first bytes take to tell whether a save left it marked.
constexpr size_t kMarkMost = 1 << 16;

// Whether the file at a path holds a whole drawing (the caller reads it).
using WholeCheck = std::function<bool(const std::string& path)>;

// Why a file whose first bytes are HEAD (at least its first kMarkMost, or
// the whole file) cannot be opened, when a save stopped while it rewrote
// the file in place: the file is not whole, and the complete drawing is
// named (or said to be gone). Empty when the file bears no such mark. The
// copy the mark names is looked for where the mark says and, when it is
// not there (the folder renamed, the disk mounted elsewhere), beside PATH,
// the name the file was opened by. A mark cut short by a drawing shorter
// than it names no copy: the copy is then looked for beside PATH
// (completeCopyOf).
std::string unfinishedSave(std::string_view head, const std::string& path = {}, const WholeCheck& whole = {});

// The complete drawing unfinishedSave names for a file whose first bytes
// are HEAD, when it is there; empty when HEAD bears no mark or the drawing
// named is not there.
std::string copyMarked(std::string_view head, const std::string& path = {}, const WholeCheck& whole = {});

// The complete drawing a save of PATH left beside it when it was stopped
// while rewriting a file of several names in place: the newest hidden copy
// of this program's saves for that name (or for the name the file has once
// links are followed), in its folder, owned by the user who asks or by the
// file's owner, and whole (WHOLE, when given, reads it); empty when there
// is none.
std::string completeCopyOf(const std::string& path, const WholeCheck& whole = {});

// A complete drawing a stopped save left beside a file, and whether it was
// last written before the file, after it, or at the same time (to the
// file system's measure).
struct CopyBeside {
    enum class Age { kOlder, kSame, kNewer };
    std::string path;
    struct timespec when {};
    Age age = Age::kSame;
};

// Once PATH was opened whole: the hidden copies completeCopyOf would take
// that hold the very bytes of the file are removed (and the removal synced),
// and the newest of those that differ and are whole (WHOLE reads it) is
// returned, for the user to be told of it; none when there is none.
std::optional<CopyBeside> copyBeside(const std::string& path, const WholeCheck& whole);

// Removes the copy at PATH, a copy the user was told of, and syncs the
// removal; false, with errno set, when it could not be removed.
bool removeCopy(const std::string& path);

// Waits until the file FD holds is held, SHARED to read it or alone to
// save it, so that two copies of the program take turns; after a while the
// wait is told (setWaitNotice). 0 once held, or where the file system
// keeps no holds; EWOULDBLOCK when another copy of the program kept it past
// the longest wait (kBusy says so). The hold lasts until FD is closed.
int holdFile(int fd, bool shared, const std::string& path);

// Why a save or an open gave up waiting for the file (holdFile).
extern const char* const kBusy;

// Who is told while an open or a save waits for another copy of the
// program: the text to show once the wait grows long, then "" when it ends.
void setWaitNotice(std::function<void(const std::string& text)> notice);

// Where the tests make a save's system calls fail. Each returns the system
// error to fail with, or 0 to go on; unset, nothing fails.
namespace seams {
// The steps of a rewrite in place, in order.
enum class Step {
    kMark,      // the mark is written over the first bytes
    kMarkSync,  // ... and synced
    kLength,    // the rest written, the file is given its new length
    kSync,      // ... and synced
    kHead,      // the first bytes are written
    kHeadSync,  // ... and synced
};
struct Faults {
    // Before each extended attribute of the old file is set on the new one.
    std::function<int(const char* name)> setAttribute;
    // Before the room for rewriting a file in place is reserved
    // (EOPNOTSUPP: as where the file system cannot reserve it).
    std::function<int()> reserve;
    // Before each write of the new drawing into the old file (all but the
    // mark and the first bytes), COUNT bytes at offset AT, which it may
    // lessen (as a write the system cuts short).
    std::function<int(off_t at, size_t& count)> rewrite;
    // Before each step of a rewrite in place.
    std::function<int(Step step)> step;
    // Before the folder is synced once a rewrite in place is done and its
    // copy removed.
    std::function<int()> copyGoneSync;
    // Set: the file system is taken as one that writes every overwritten
    // byte elsewhere (copy on write), with the bytes it returns free.
    std::function<long long()> freeSpace;
    // How long a wait for another copy of the program's hold goes untold,
    // and the longest; zero: the program's own.
    std::chrono::milliseconds waitTold{0}, waitMost{0};
};
extern Faults faults;
}  // namespace seams

}  // namespace acad::files
