#include "platform/acad/file_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>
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
// it: ".brexo", eight random letters, a dot and NAME, so that whoever
// opens NAME can find the copy a stopped save left; the name alone where
// the whole would be too long for the system.
constexpr char kCopyPrefix[] = ".brexo";
constexpr size_t kCopyRandom = 8;
std::string tempName(const std::string& target) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = kCopyPrefix;
    for (size_t i = 0; i < kCopyRandom; ++i) name += letters[random() % 36];
    if (name.size() + 1 + target.size() <= NAME_MAX) name += "." + target;
    return name;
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

// Copies bytes [FROM, TO) of IN to the same place in OUT; false, with
// errno set, when a write fails.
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
            if (seams::faults.rewrite) {
                if (int err = seams::faults.rewrite(at + done)) {
                    errno = err;
                    return false;
                }
            }
            ssize_t w = ::pwrite(out, buffer.data() + done, static_cast<size_t>(n - done), at + done);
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

// Rewrites OUT, of OLD_SIZE bytes, with the bytes of the complete copy
// TEMP, whole. The room is had before the first old byte changes, so that a
// full disk fails the save with the old file as it was; where the file
// system cannot reserve it, the bytes past the old end are written first
// and taken away again if they do not fit. A failure after the old bytes
// began to change keeps the copy and says where it is.
void rewriteInPlace(Temp& temp, int out, off_t oldSize, const std::string& copyPath) {
    const int in = temp.fd.get();
    struct stat st {};
    check(::fstat(in, &st) == 0);
    const off_t length = st.st_size;
    const int reserved = reserve(out, length);
    if (reserved != 0 && reserved != EOPNOTSUPP) failed(reserved);
    bool changed = false;
    const auto fail = [&](int err) {
        if (!changed) failed(err);
        temp.keep();
        throw Failed{err ? err : EIO, nullptr,
                     ". El archivo anterior puede haber quedado dañado; el dibujo completo está en \"" +
                         copyPath + "\"."};
    };
    if (reserved == EOPNOTSUPP && length > oldSize && !copyRange(in, out, oldSize, length)) {
        const int err = errno;
        // Its old length back: the old bytes were never touched.
        changed = ::ftruncate(out, oldSize) != 0;
        fail(err);
    }
    const off_t head = reserved == EOPNOTSUPP ? std::min(length, oldSize) : length;
    changed = true;
    if (!copyRange(in, out, 0, head)) fail(errno);
    if (::ftruncate(out, length) != 0) fail(errno);
    if (::fsync(out) != 0) fail(errno);
}

std::string readLink(const std::string& link) {
    std::string target(4096, '\0');
    for (;;) {
        ssize_t n = ::readlink(link.c_str(), target.data(), target.size());
        if (n < 0) failed(errno);
        if (static_cast<size_t>(n) < target.size()) return target.substr(0, static_cast<size_t>(n));
        target.resize(target.size() * 2);
    }
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

void saveNew(const std::string& path, const std::function<void(int)>& write) {
    Place place = placeOf(path);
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
    if (st.st_nlink > 1) {
        // Other names share the file: it is rewritten in place, so that they
        // all see the new drawing, once a complete copy is on the disk beside
        // it: a stop while rewriting leaves that copy whole, and whoever
        // opens the file is told where it is (completeCopyOf).
        temp.nameIt();
        check(::fsync(place.folder.get()) == 0);
        Fd out(::open(self.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        check(bool(out));
        rewriteInPlace(temp, out.get(), st.st_size, folderOf(real) + "/" + temp.name);
        // The copy's removal is made to last as the save does: a power cut
        // must not bring it back.
        temp.remove();
    } else {
        if (!stillThere()) failed(ESTALE);
        temp.renameOver();
    }
    check(::fsync(place.folder.get()) == 0);
}

// The file a dangling link names, through as many links as the system
// follows; empty when PATH is no dangling link. As Linux's protected
// links, whatever the system is set to: one in a folder anyone may write
// in and only owners may delete from (as /tmp) is followed only if it is
// the saver's or the folder's, so that another user's link cannot make the
// saver create a file where it points.
std::string danglingTarget(const std::string& path) {
    std::string at = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat link {
        }, folder{};
        if (::lstat(at.c_str(), &link) != 0) return hops > 0 && errno == ENOENT ? at : std::string();
        if (!S_ISLNK(link.st_mode)) return {};
        check(::stat(folderOf(at).c_str(), &folder) == 0);
        if ((folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH) && link.st_uid != ::geteuid() &&
            link.st_uid != folder.st_uid)
            failed(EACCES);
        std::string to = readLink(at);
        if (to.empty()) failed(ENOENT);
        at = to[0] == '/' ? to : folderOf(at) + "/" + to;
    }
    failed(ELOOP);
}

void saveOrFail(const std::string& path, const std::function<void(int)>& write) {
    // Opened as the system follows links; O_PATH reads nothing and opens no
    // device or pipe.
    Fd target(::open(path.c_str(), O_PATH | O_CLOEXEC));
    if (target) return saveOver(std::move(target), write);
    if (errno != ENOENT) failed(errno);
    // A dangling link: the file it names is made as any new file, once the
    // drawing is complete, and the link stays a link.
    const std::string named = danglingTarget(path);
    saveNew(named.empty() ? path : named, write);
}

}  // namespace

namespace seams {
Faults faults;
}

std::string completeCopyOf(const std::string& path) {
    const std::string folder = folderOf(path);
    const auto slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t prefix = sizeof kCopyPrefix - 1;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return {};
    std::string found;
    struct timespec newest {};
    while (const dirent* e = ::readdir(dir)) {
        const std::string n = e->d_name;
        if (n.size() != prefix + kCopyRandom + 1 + name.size() || n.compare(0, prefix, kCopyPrefix) != 0 ||
            n[prefix + kCopyRandom] != '.' ||
            n.compare(prefix + kCopyRandom + 1, std::string::npos, name) != 0)
            continue;
        const std::string copy = folder + "/" + n;
        // Only a copy this program finished writing: a regular file ending
        // as every drawing it writes ends.
        struct stat st {};
        if (::lstat(copy.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        static const std::string kEnd = "\n  0\nEOF\n";
        Fd fd(::open(copy.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (!fd || st.st_size < static_cast<off_t>(kEnd.size())) continue;
        std::string end(kEnd.size(), '\0');
        if (::pread(fd.get(), end.data(), end.size(), st.st_size - static_cast<off_t>(end.size())) !=
                static_cast<ssize_t>(end.size()) ||
            end != kEnd)
            continue;
        if (found.empty() || st.st_mtim.tv_sec > newest.tv_sec ||
            (st.st_mtim.tv_sec == newest.tv_sec && st.st_mtim.tv_nsec > newest.tv_nsec)) {
            found = copy;
            newest = st.st_mtim;
        }
    }
    ::closedir(dir);
    return found;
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
        default:
            return std::string("error del sistema (") + std::strerror(err) + ")";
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
