#include "platform/acad/file_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/acad/acad.h"

namespace acad::files {

namespace {

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(Fd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    Fd& operator=(Fd&& o) noexcept {
        std::swap(fd_, o.fd_);
        return *this;
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

// Why a save failed: the system's error, or a reason of our own.
struct Failed {
    int err;
    const char* text = nullptr;
    std::string note = {};  // sentences the user must read besides, after the reason
};
[[noreturn]] void failed(int err, const char* text = nullptr) { throw Failed{err ? err : EIO, text}; }
void check(bool ok) {
    if (!ok) failed(errno);
}

// The file a descriptor holds, by a name that needs no search of its path.
std::string procPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// A hidden name for the copy of the drawing to be saved as NAME, beside
// it: ".brexo", eight random letters, a dot and as much of NAME as the
// system takes, so that whoever opens NAME can find the copy a stopped save
// left.
constexpr char kCopyPrefix[] = ".brexo";
constexpr size_t kCopyRandom = 8;
constexpr size_t kCopyLead = sizeof kCopyPrefix - 1 + kCopyRandom + 1;
// NAME, or, where the copy's name would be too long, as much of it as fits
// (cut on a character's boundary) and a digest of all of it, so that two
// names alike in their first bytes never take each other's copies: the
// same part for the same name every time.
constexpr size_t kDigest = 17;  // "~" and sixteen hexadecimal digits
std::string copyPart(const std::string& name) {
    if (kCopyLead + name.size() <= NAME_MAX) return name;
    uint64_t digest = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : name) digest = (digest ^ c) * 1099511628211ull;
    char tail[kDigest + 1];
    std::snprintf(tail, sizeof tail, "~%016llx", static_cast<unsigned long long>(digest));
    size_t cut = NAME_MAX - kCopyLead - kDigest;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.substr(0, cut) + tail;
}
std::string tempName(const std::string& target) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = kCopyPrefix;
    for (size_t i = 0; i < kCopyRandom; ++i) name += letters[random() % 36];
    return name + "." + copyPart(target);
}

// Where a name lies: its folder, opened, and the name's last component.
struct Place {
    Fd folder;
    std::string name;
};

Place placeOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") failed(EISDIR);
    Fd folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    check(bool(folder));
    return {std::move(folder), std::move(name)};
}

// The drawing is written to a file of its own in the target's folder. An
// unnamed one where the file system has them: if the program dies before it
// is complete, the system discards it. Elsewhere a named one, which every
// failure removes.
struct Temp {
    Fd fd;
    std::string name;  // empty while unnamed
    int folder;
    std::string target;  // the name the drawing is saved as

    Temp(int inFolder, std::string forName, mode_t mode) : folder(inFolder), target(std::move(forName)) {
        fd = Fd(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
        if (fd) return;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) failed(errno);
        for (int tries = 0;; ++tries) {
            std::string n = tempName(target);
            fd = Fd(::openat(folder, n.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, mode));
            if (fd) {
                name = std::move(n);
                return;
            }
            if (errno != EEXIST || tries > 100) failed(errno);
        }
    }
    ~Temp() {
        if (!name.empty()) ::unlinkat(folder, name.c_str(), 0);
    }
    // The named file is removed now (the folder is then to be synced). The
    // drawing is saved by then: a copy that cannot be removed does not fail
    // the save.
    void remove() {
        if (!name.empty()) ::unlinkat(folder, name.c_str(), 0);
        name.clear();
    }
    // The named file stays where it is, whatever happens next.
    void keep() { name.clear(); }
    // Gives the complete file a short name of its own, if it has none yet.
    void nameIt() {
        for (int tries = 0; name.empty(); ++tries) {
            std::string n = tempName(target);
            if (::linkat(AT_FDCWD, procPath(fd.get()).c_str(), folder, n.c_str(), AT_SYMLINK_FOLLOW) == 0)
                name = std::move(n);
            else if (errno != EEXIST || tries > 100)
                failed(errno);
        }
    }
    // The file takes NAME, which must not exist.
    void linkAs() {
        if (name.empty()) {
            check(::linkat(AT_FDCWD, procPath(fd.get()).c_str(), folder, target.c_str(), AT_SYMLINK_FOLLOW) ==
                  0);
            return;
        }
        check(::linkat(folder, name.c_str(), folder, target.c_str(), 0) == 0);
        ::unlinkat(folder, name.c_str(), 0);
        name.clear();
    }
    // The file replaces its target in one step.
    void renameOver() {
        nameIt();
        check(::renameat(folder, name.c_str(), folder, target.c_str()) == 0);
        name.clear();
    }
};

void writeInto(int fd, const std::function<void(int)>& write) {
    try {
        write(fd);
    } catch (const std::system_error& e) {
        failed(e.code().value());
    }
    check(::fsync(fd) == 0);
}

// The group always, the owner where the saver may set it (changing the owner
// takes a privilege; the group only membership).
void keepOwner(int fd, const struct stat& st) {
    if (::fchown(fd, st.st_uid, st.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
        // Not a member of the file's group: the file takes the saver's, as a new file would.
    }
}

// Extended attributes, access lists among them ("system.posix_acl_access"),
// after the permissions, which would rewrite an access list's mask. Those of
// the system's security modules and trusted ones are the system's to set; a
// user's that cannot be copied fails the save rather than lose it.
void keepAttributes(const std::string& from, int to) {
    ssize_t size = ::listxattr(from.c_str(), nullptr, 0);
    if (size <= 0) return;
    std::vector<char> names(static_cast<size_t>(size));
    size = ::listxattr(from.c_str(), names.data(), names.size());
    if (size < 0) failed(errno);
    for (const char* n = names.data(); n < names.data() + size; n += std::strlen(n) + 1) {
        const bool mustKeep =
            std::strncmp(n, "user.", 5) == 0 || std::strncmp(n, "system.posix_acl", 16) == 0;
        ssize_t length = ::getxattr(from.c_str(), n, nullptr, 0);
        std::vector<char> value(length > 0 ? static_cast<size_t>(length) : 0);
        if (length >= 0) length = ::getxattr(from.c_str(), n, value.data(), value.size());
        int err = length < 0 ? errno : 0;
        if (!err && seams::faults.setAttribute) err = seams::faults.setAttribute(n);
        if (!err && ::fsetxattr(to, n, value.data(), static_cast<size_t>(length), 0) != 0) err = errno;
        if (err && mustKeep) failed(err);
    }
}

// Writes the N bytes at P at offset AT of FD whole; false, with errno set,
// when a write fails. WROTE tells whether any byte was written.
bool writeAt(int fd, const char* p, size_t n, off_t at, bool& wrote) {
    for (size_t done = 0; done < n;) {
        const ssize_t w = ::pwrite(fd, p + done, n - done, at + static_cast<off_t>(done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            if (w == 0) errno = EIO;
            return false;
        }
        wrote = true;
        done += static_cast<size_t>(w);
    }
    return true;
}

// Copies bytes [FROM, TO) of IN to the same place in OUT; false, with
// errno set, when a read or a write fails.
bool copyRange(int in, int out, off_t from, off_t to) {
    std::vector<char> buffer(1 << 20);
    for (off_t at = from; at < to;) {
        const size_t want = static_cast<size_t>(std::min<off_t>(to - at, static_cast<off_t>(buffer.size())));
        ssize_t n = ::pread(in, buffer.data(), want, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;  // the copy is shorter than it was
            return false;
        }
        for (ssize_t done = 0; done < n;) {
            size_t count = static_cast<size_t>(n - done);
            if (seams::faults.rewrite) {
                if (int err = seams::faults.rewrite(at + done, count)) {
                    errno = err;
                    return false;
                }
                if (count == 0 || count > static_cast<size_t>(n - done)) {
                    errno = EIO;
                    return false;
                }
            }
            ssize_t w = ::pwrite(out, buffer.data() + done, count, at + done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                if (w == 0) errno = EIO;
                return false;
            }
            done += w;
        }
        at += n;
    }
    return true;
}

// Room on the disk for LENGTH bytes of OUT, its size and bytes unchanged:
// 0 when had, EOPNOTSUPP where the file system cannot say, or why not.
int reserve(int out, off_t length) {
    if (seams::faults.reserve) {
        if (int err = seams::faults.reserve()) return err;
    }
    while (::fallocate(out, FALLOC_FL_KEEP_SIZE, 0, length) != 0) {
        if (errno == EINTR) continue;
        return errno == ENOSYS ? EOPNOTSUPP : errno;
    }
    return 0;
}

// Whether the file system of FD writes every overwritten byte elsewhere
// and lets go of the old ones only later (copy on write): the room reserved
// for a file there does not hold its overwrites.
bool copiesOnWrite(int fd) {
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0) return false;
    switch (static_cast<uint32_t>(fs.f_type)) {
        case 0x9123683eu:  // btrfs
        case 0x2fc12fc1u:  // ZFS
        case 0xca451a4eu:  // bcachefs
            return true;
        default:
            return false;
    }
}

// 0 when the disk has room to overwrite BYTES of OUT, ENOSPC when it has
// not. Only a file system that copies on write needs any: elsewhere the
// reservation holds the room.
int roomToOverwrite(int out, off_t bytes) {
    long long free = 0;
    if (seams::faults.freeSpace) {
        free = seams::faults.freeSpace();
    } else {
        // Such a file system counts what was just written (the copy) only
        // once it is committed.
        struct statvfs fs {};
        if (!copiesOnWrite(out) || ::syncfs(out) != 0 || ::fstatvfs(out, &fs) != 0) return 0;
        free = static_cast<long long>(fs.f_bavail) * static_cast<long long>(fs.f_frsize);
    }
    return free < bytes ? ENOSPC : 0;
}

// The mark a file rewritten in place bears until its last byte is written:
// a first line no drawing reader takes (no group code starts with "!"),
// then the length and the absolute name of the complete copy, so that the
// copy is found whatever name the file is opened by. It fits the file's
// first page (for any usual name), which the head of the new drawing then
// replaces in one write.
constexpr std::string_view kMarkLead = "!brexo: guardado sin terminar; el dibujo completo está en:\n";

std::string markNaming(const std::string& copy) {
    const std::string named = kMarkLead.size() + 24 + copy.size() <= kMarkMost ? copy : std::string();
    return std::string(kMarkLead) + std::to_string(named.size()) + "\n" + named + "\n";
}

// What the file's first bytes HEAD say: nothing when they bear no mark; an
// empty name when the mark is there but names no copy (cut short by a
// drawing shorter than it, or its copy's name too long); else the copy.
std::optional<std::string> markedCopy(std::string_view head) {
    if (head.empty()) return std::nullopt;
    // HEAD shorter than the lead is the whole file: all of it a mark cut short.
    if (head.size() < kMarkLead.size())
        return kMarkLead.substr(0, head.size()) == head ? std::optional<std::string>("") : std::nullopt;
    if (head.substr(0, kMarkLead.size()) != kMarkLead) return std::nullopt;
    std::string_view rest = head.substr(kMarkLead.size());
    const size_t eol = rest.find('\n');
    if (eol == std::string_view::npos || eol == 0 || eol > 5) return std::string();
    size_t length = 0;
    for (char c : rest.substr(0, eol)) {
        if (c < '0' || c > '9') return std::string();
        length = length * 10 + static_cast<size_t>(c - '0');
    }
    rest = rest.substr(eol + 1);
    if (rest.size() < length + 1 || rest[length] != '\n') return std::string();
    return std::string(rest.substr(0, length));
}

// Rewrites OUT, of OLD_SIZE bytes, with the bytes of the complete copy
// TEMP, whole. The room is had before the first old byte changes, so that a
// full disk fails the save with the old file as it was; where the file
// system cannot reserve it, the bytes past the old end are written first
// and taken away again if they do not fit. Then the mark naming the copy
// (COPY_PATH) goes over the first bytes, and is synced, before the rest of
// the new drawing is written after it and the file takes its length; the
// first bytes are written last. A stop in between leaves the file marked:
// no reader takes it for a drawing, and opening it names the copy. A
// failure after the old bytes began to change keeps the copy and says
// where it is.
void rewriteInPlace(Temp& temp, int out, off_t oldSize, const std::string& copyPath) {
    using seams::Step;
    const int in = temp.fd.get();
    struct stat st {};
    check(::fstat(in, &st) == 0);
    const off_t length = st.st_size;
    const std::string mark = markNaming(copyPath);
    const off_t markEnd = static_cast<off_t>(mark.size());
    // The mark's page is written twice; the rest once.
    if (int err = roomToOverwrite(out, length + markEnd)) failed(err);
    const int reserved = reserve(out, std::max(length, markEnd));
    if (reserved != 0 && reserved != EOPNOTSUPP) failed(reserved);
    const bool tailFirst = reserved == EOPNOTSUPP && length > oldSize;
    bool changed = false;
    const auto fail = [&](int err) {
        // Bytes past the old end, if any, go: the old bytes were never touched.
        if (!changed && tailFirst && ::ftruncate(out, oldSize) != 0) changed = true;
        if (!changed) failed(err);
        temp.keep();
        throw Failed{err ? err : EIO, nullptr,
                     ". El archivo anterior puede haber quedado dañado; el dibujo completo está en \"" +
                         copyPath + "\"."};
    };
    const auto step = [&](Step s) {
        if (!seams::faults.step) return;
        if (int err = seams::faults.step(s)) fail(err);
    };
    if (tailFirst && !copyRange(in, out, oldSize, length)) fail(errno);

    step(Step::kMark);
    if (!writeAt(out, mark.data(), mark.size(), 0, changed)) fail(errno);
    step(Step::kMarkSync);
    if (::fsync(out) != 0) fail(errno);

    // The new bytes after the mark, but those written past the old end.
    const off_t head = std::min(length, markEnd);
    const off_t rest = tailFirst ? std::min(length, std::max(oldSize, markEnd)) : length;
    if (!copyRange(in, out, head, rest)) fail(errno);
    step(Step::kLength);
    if (::ftruncate(out, length) != 0) fail(errno);
    step(Step::kSync);
    if (::fsync(out) != 0) fail(errno);

    std::string first(static_cast<size_t>(head), '\0');
    if (::pread(in, first.data(), first.size(), 0) != static_cast<ssize_t>(first.size())) fail(errno);
    step(Step::kHead);
    if (!writeAt(out, first.data(), first.size(), 0, changed)) fail(errno);
    step(Step::kHeadSync);
    if (::fsync(out) != 0) fail(errno);
}

// What the link LINK names; AT a link opened, LINK then empty.
std::string readLink(const std::string& link, int at = AT_FDCWD) {
    std::string target(4096, '\0');
    for (;;) {
        ssize_t n = ::readlinkat(at, link.c_str(), target.data(), target.size());
        if (n < 0) failed(errno);
        if (static_cast<size_t>(n) < target.size()) return target.substr(0, static_cast<size_t>(n));
        target.resize(target.size() * 2);
    }
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void saveNew(Place place, const std::function<void(int)>& write) {
    Temp temp(place.folder.get(), place.name,
              0666);  // the system applies the saver's umask, as to any new file
    writeInto(temp.fd.get(), write);
    temp.linkAs();  // refused if another file took the name meanwhile
    check(::fsync(place.folder.get()) == 0);
}

// TARGET holds the file opened through PATH, links followed.
void saveOver(Fd target, const std::function<void(int)>& write) {
    struct stat st {};
    check(::fstat(target.get(), &st) == 0);
    if (S_ISDIR(st.st_mode)) failed(EISDIR);
    if (!S_ISREG(st.st_mode)) failed(EINVAL, "no es un archivo normal");
    const std::string self = procPath(target.get());
    if (::access(self.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0) {
        if (errno == EROFS) failed(EROFS);
        failed(EACCES, "el archivo es de solo lectura");
    }
    // The folder the file lies in, found from the file opened, not from its
    // path: a link changed meanwhile cannot send the save elsewhere.
    const std::string real = readLink(self);
    if (real.empty() || real[0] != '/') failed(ESTALE);
    Place place = placeOf(real);
    const auto stillThere = [&] {
        struct stat now {};
        return ::fstatat(place.folder.get(), place.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
               now.st_dev == st.st_dev && now.st_ino == st.st_ino;
    };
    if (!stillThere()) failed(ESTALE);

    Temp temp(place.folder.get(), place.name, 0600);
    keepOwner(temp.fd.get(), st);
    check(::fchmod(temp.fd.get(), st.st_mode & 07777) == 0);
    keepAttributes(self, temp.fd.get());
    writeInto(temp.fd.get(), write);
    // The file is held alone from before the copy has a name until the file
    // is the new drawing: another copy of the program saving it waits, and
    // one opening it neither reads it half rewritten nor takes the copy for
    // one a stopped save left.
    const bool inPlace = st.st_nlink > 1;
    Fd out(::open(self.c_str(), (inPlace ? O_WRONLY : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (inPlace) check(bool(out));
    if (out) {
        if (int err = holdFile(out.get(), false, real)) failed(err, kBusy);
    }
    if (inPlace) {
        // Other names share the file: it is rewritten in place, so that they
        // all see the new drawing, once a complete copy is on the disk beside
        // it: a stop while rewriting leaves that copy whole, and the file
        // marked with its name.
        temp.nameIt();
        check(::fsync(place.folder.get()) == 0);
        struct stat now {};  // as the save held before may have left it
        check(::fstat(out.get(), &now) == 0);
        rewriteInPlace(temp, out.get(), now.st_size, folderOf(real) + "/" + temp.name);
        // The drawing is saved. The copy's removal is made to last, so that
        // a power cut does not bring it back; if that fails, a copy brought
        // back holds the file's very bytes, which opening removes.
        temp.remove();
        if (!seams::faults.copyGoneSync || seams::faults.copyGoneSync() == 0) ::fsync(place.folder.get());
        return;
    }
    if (!stillThere()) failed(ESTALE);
    temp.renameOver();
    check(::fsync(place.folder.get()) == 0);
}

// The components of PATH, the first last; a trailing slash asks for a
// folder (".").
void pushComponents(const std::string& path, std::vector<std::string>& left) {
    std::vector<std::string> parts;
    for (size_t at = 0; at < path.size();) {
        const size_t slash = std::min(path.find('/', at), path.size());
        if (slash > at) parts.push_back(path.substr(at, slash - at));
        at = slash + 1;
    }
    if (!path.empty() && path.back() == '/') parts.push_back(".");
    left.insert(left.end(), parts.rbegin(), parts.rend());
}

// Where PATH leads: the file, opened to be looked at (O_PATH, which reads
// nothing and opens no device or pipe), or, when the name is free, the
// folder it would be made in and its name there (a dangling link's file is
// made where it points). Links are followed as the system follows them,
// one component at a time, with the rule of Linux's protected links
// whatever the system is set to: a link in a folder anyone may write in
// and only owners may delete from (as /tmp) is followed only if it is the
// saver's or the folder's, so that another user's link can neither send
// the save to a file the saver may write nor make one where it points.
struct Reached {
    Fd file;
    Place free;
};

Reached follow(const std::string& path) {
    if (path.empty()) failed(EISDIR);
    Fd at(::open(path[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    check(bool(at));
    std::vector<std::string> left;
    pushComponents(path, left);
    for (int links = 0; !left.empty();) {
        const std::string name = std::move(left.back());
        left.pop_back();
        Fd next(::openat(at.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!next) {
            if (errno != ENOENT || !left.empty()) failed(errno);
            // The folder reached, by its name, and no other in its place.
            const std::string folder = readLink(procPath(at.get()));
            struct stat was {
            }, is{};
            Reached reached;
            reached.free = placeOf(folder == "/" ? "/" + name : folder + "/" + name);
            if (::fstat(at.get(), &was) != 0 || ::fstat(reached.free.folder.get(), &is) != 0 ||
                was.st_dev != is.st_dev || was.st_ino != is.st_ino)
                failed(ESTALE);
            return reached;
        }
        struct stat st {};
        check(::fstat(next.get(), &st) == 0);
        if (S_ISLNK(st.st_mode)) {
            if (++links > 40) failed(ELOOP);
            struct stat folder {};
            check(::fstat(at.get(), &folder) == 0);
            if ((folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH) && st.st_uid != ::geteuid() &&
                st.st_uid != folder.st_uid)
                failed(EACCES);
            const std::string to = readLink("", next.get());
            if (to.empty()) failed(ENOENT);
            if (to[0] == '/') {
                at = Fd(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                check(bool(at));
            }
            pushComponents(to, left);
            continue;
        }
        if (!left.empty() && !S_ISDIR(st.st_mode)) failed(ENOTDIR);
        at = std::move(next);
    }
    Reached reached;
    reached.file = std::move(at);
    return reached;
}

void saveOrFail(const std::string& path, const std::function<void(int)>& write) {
    Reached reached = follow(path);
    if (reached.file) return saveOver(std::move(reached.file), write);
    // A free name, or a dangling link: the file is made as any new file,
    // once the drawing is complete, and a link stays a link.
    saveNew(std::move(reached.free), write);
}

// A hidden copy of this program's saves beside a file.
struct Copy {
    std::string path;
    struct timespec when;
};

// The copies completeCopyOf and copyBeside look at, newest first (of two
// as new, the first by name).
std::vector<Copy> copiesOf(const std::string& path) {
    std::vector<std::string> names{path};
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        if (real != path) names.push_back(real);
        std::free(real);
    }
    struct stat file {};
    const bool known = ::stat(path.c_str(), &file) == 0;
    std::vector<Copy> found;
    std::vector<std::pair<dev_t, ino_t>> seen;
    for (const std::string& named : names) {
        const std::string folder = folderOf(named), part = copyPart(nameOf(named));
        DIR* dir = ::opendir(folder.c_str());
        if (!dir) continue;
        while (const dirent* e = ::readdir(dir)) {
            const std::string n = e->d_name;
            const size_t prefix = sizeof kCopyPrefix - 1;
            if (n.size() != kCopyLead + part.size() || n.compare(0, prefix, kCopyPrefix) != 0 ||
                n[kCopyLead - 1] != '.' || n.compare(kCopyLead, std::string::npos, part) != 0)
                continue;
            const std::string copy = (folder == "/" ? "" : folder) + "/" + n;
            // Only a copy this program finished writing, of the user who
            // asks or of the file's owner: a regular file ending as every
            // drawing it writes ends (whether it reads whole is the
            // caller's to ask: a file that merely ends so is no drawing).
            struct stat st {};
            if (::lstat(copy.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
            if (st.st_uid != ::geteuid() && !(known && st.st_uid == file.st_uid)) continue;
            if (known && st.st_dev == file.st_dev && st.st_ino == file.st_ino) continue;
            if (std::find(seen.begin(), seen.end(), std::pair{st.st_dev, st.st_ino}) != seen.end()) continue;
            static const std::string kEnd = "\n  0\nEOF\n";
            Fd fd(::open(copy.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
            if (!fd || st.st_size < static_cast<off_t>(kEnd.size())) continue;
            std::string end(kEnd.size(), '\0');
            if (::pread(fd.get(), end.data(), end.size(), st.st_size - static_cast<off_t>(end.size())) !=
                    static_cast<ssize_t>(end.size()) ||
                end != kEnd)
                continue;
            seen.emplace_back(st.st_dev, st.st_ino);
            found.push_back({copy, st.st_mtim});
        }
        ::closedir(dir);
    }
    std::sort(found.begin(), found.end(), [](const Copy& a, const Copy& b) {
        if (a.when.tv_sec != b.when.tv_sec) return a.when.tv_sec > b.when.tv_sec;
        if (a.when.tv_nsec != b.when.tv_nsec) return a.when.tv_nsec > b.when.tv_nsec;
        return a.path < b.path;
    });
    return found;
}

// Whether the files A and B hold the same bytes.
bool sameBytes(const std::string& a, const std::string& b) {
    Fd x(::open(a.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)),
        y(::open(b.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    struct stat sx {
    }, sy{};
    if (!x || !y || ::fstat(x.get(), &sx) != 0 || ::fstat(y.get(), &sy) != 0 || !S_ISREG(sx.st_mode) ||
        sx.st_size != sy.st_size)
        return false;
    std::vector<char> p(1 << 20), q(1 << 20);
    for (off_t at = 0; at < sx.st_size;) {
        const ssize_t n = ::pread(x.get(), p.data(), p.size(), at);
        if (n <= 0 || ::pread(y.get(), q.data(), static_cast<size_t>(n), at) != n ||
            std::memcmp(p.data(), q.data(), static_cast<size_t>(n)) != 0)
            return false;
        at += n;
    }
    return true;
}

}  // namespace

namespace seams {
Faults faults;
}

namespace {

std::mutex noticeMutex;
std::function<void(const std::string&)> waitNotice;

void tellWaiting(const std::string& text) {
    std::function<void(const std::string&)> notice;
    {
        std::lock_guard<std::mutex> lock(noticeMutex);
        notice = waitNotice;
    }
    if (notice) notice(text);
}

bool isRegular(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Whether COPY, named by a mark (which is the file's bytes, and may have
// been written by anyone), may be a copy this program's save of the file
// PATH left: a copy's name and, where it is, a regular file (not a link)
// of the user or of the file's owner. Nothing else is named as the complete
// drawing, offered in the file's place, or removed once that is saved.
bool mayBeCopy(const std::string& copy, const std::string& path) {
    const std::string name = nameOf(copy);
    const size_t prefix = sizeof kCopyPrefix - 1;
    if (name.size() <= kCopyLead || name.compare(0, prefix, kCopyPrefix) != 0 || name[kCopyLead - 1] != '.')
        return false;
    for (size_t i = prefix; i < kCopyLead - 1; ++i)
        if (!std::islower(static_cast<unsigned char>(name[i])) &&
            !std::isdigit(static_cast<unsigned char>(name[i])))
            return false;
    struct stat st {};
    if (::lstat(copy.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR;  // gone: said so
    if (!S_ISREG(st.st_mode)) return false;
    struct stat file {};
    return st.st_uid == ::geteuid() ||
           (!path.empty() && ::stat(path.c_str(), &file) == 0 && st.st_uid == file.st_uid);
}

// Where the copy a mark names lies now: where the mark says, or, when its
// folder was renamed or its disk mounted elsewhere, beside the file opened
// as PATH (by that name, or by the name it has once links are followed).
// Empty when what the mark names cannot be a copy.
std::string copyNow(const std::string& named, const std::string& path) {
    if (!mayBeCopy(named, path)) return {};
    if (isRegular(named) || path.empty()) return named;
    std::vector<std::string> folders{folderOf(path)};
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        folders.push_back(folderOf(real));
        std::free(real);
    }
    for (const std::string& folder : folders) {
        const std::string beside = (folder == "/" ? "" : folder) + "/" + nameOf(named);
        if (isRegular(beside) && mayBeCopy(beside, path)) return beside;
    }
    return named;
}

bool later(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

}  // namespace

const char* const kBusy =
    "otra copia del programa está guardando o abriendo este dibujo y no ha terminado; inténtelo de nuevo "
    "cuando termine";

void setWaitNotice(std::function<void(const std::string& text)> notice) {
    std::lock_guard<std::mutex> lock(noticeMutex);
    waitNotice = std::move(notice);
}

int holdFile(int fd, bool shared, const std::string& path) {
    using std::chrono::milliseconds;
    const milliseconds told = seams::faults.waitTold.count() ? seams::faults.waitTold : milliseconds(1000);
    const milliseconds most = seams::faults.waitMost.count() ? seams::faults.waitMost : milliseconds(120000);
    const auto start = std::chrono::steady_clock::now();
    const std::string text =
        "Esperando a que otra copia del programa termine de guardar o de abrir \"" + nameOf(path) + "\"…";
    bool telling = false;
    milliseconds pause(1);
    int result = 0;
    for (;;) {
        if (::flock(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0) break;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) break;  // a file system without holds: as before there were any
        const auto waited = std::chrono::steady_clock::now() - start;
        if (waited >= most) {
            result = EWOULDBLOCK;
            break;
        }
        // Told again at every try, so that a window showing it stays drawn.
        if (waited >= told) {
            telling = true;
            tellWaiting(text);
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, milliseconds(50));
    }
    if (telling) tellWaiting("");
    return result;
}

namespace {
// The copy a mark names (MARKED), where it lies now; for a mark that names
// none, the complete copy beside PATH.
std::string copyOfMark(const std::string& marked, const std::string& path, const WholeCheck& whole) {
    return !marked.empty() ? copyNow(marked, path)
           : path.empty()  ? std::string()
                           : completeCopyOf(path, whole);
}
}  // namespace

std::string copyMarked(std::string_view head, const std::string& path, const WholeCheck& whole) {
    const std::optional<std::string> marked = markedCopy(head);
    if (!marked) return {};
    const std::string copy = copyOfMark(*marked, path, whole);
    return isRegular(copy) ? copy : std::string();
}

std::string unfinishedSave(std::string_view head, const std::string& path, const WholeCheck& whole) {
    const std::optional<std::string> marked = markedCopy(head);
    if (!marked) return {};
    const std::string said = "un guardado se detuvo mientras reescribía el archivo, que no está entero";
    const std::string copy = copyOfMark(*marked, path, whole);
    if (copy.empty()) return said;
    if (isRegular(copy)) return said + "; el dibujo completo está en \"" + copy + "\"";
    return said + "; el dibujo completo estaba en \"" + copy + "\", que ya no existe";
}

std::string completeCopyOf(const std::string& path, const WholeCheck& whole) {
    for (const Copy& c : copiesOf(path))
        if (!whole || whole(c.path)) return c.path;
    return {};
}

std::optional<CopyBeside> copyBeside(const std::string& path, const WholeCheck& whole) {
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) return std::nullopt;
    std::optional<CopyBeside> told;
    // Whole is asked only of the copy to be told of: the others are like
    // the file, which was just read whole, or older than that one.
    for (const Copy& c : copiesOf(path)) {
        if (sameBytes(path, c.path)) {
            // The save that left it finished writing the file: nothing is
            // lost with it.
            removeCopy(c.path);
            continue;
        }
        if (told || (whole && !whole(c.path))) continue;
        using Age = CopyBeside::Age;
        told = CopyBeside{c.path, c.when,
                          later(c.when, file.st_mtim)   ? Age::kNewer
                          : later(file.st_mtim, c.when) ? Age::kOlder
                                                        : Age::kSame};
    }
    return told;
}

bool removeCopy(const std::string& path) {
    if (::unlink(path.c_str()) != 0) return false;
    // The removal lasts as a save does.
    Fd folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder) ::fsync(folder.get());
    return true;
}

std::string reason(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT:
            return "no queda espacio en el disco (o se ha agotado la cuota del usuario)";
        case EACCES:
        case EPERM:
            return "no tiene permiso para escribir en esa carpeta o en ese archivo";
        case EROFS:
            return "el disco o la carpeta son de solo lectura";
        case ENOENT:
        case ENOTDIR:
            return "la carpeta no existe";
        case ENAMETOOLONG:
            return "el nombre del archivo es demasiado largo";
        case EIO:
            return "error de entrada/salida en el disco";
        case EFBIG:
            return "el archivo es más grande de lo que admite el disco";
        case ELOOP:
            return "hay demasiados enlaces simbólicos en el camino";
        case EISDIR:
            return "es una carpeta, no un archivo";
        case EEXIST:
            return "otro programa ha creado un archivo con ese nombre mientras se guardaba";
        case ESTALE:
            return "el archivo ha cambiado de sitio mientras se guardaba";
        case EBUSY:
            return "el sistema tiene el archivo o la carpeta en uso (por ejemplo, montados sobre otro sitio)";
        default:
            return "error del sistema (código " + std::to_string(err) + ")";
    }
}

void save(const std::string& path, const std::function<void(int)>& write) {
    try {
        saveOrFail(path, write);
    } catch (const Failed& f) {
        throw Error("No se puede guardar \"" + path + "\": " + (f.text ? f.text : reason(f.err)) + f.note, 0,
                    "SaveAs");
    }
}

}  // namespace acad::files
