#include "platform/acad/file_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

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
};
[[noreturn]] void failed(int err, const char* text = nullptr) { throw Failed{err ? err : EIO, text}; }
void check(bool ok) {
    if (!ok) failed(errno);
}

// The file a descriptor holds, by a name that needs no search of its path.
std::string procPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

std::string tempName() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = ".brexo";
    for (int i = 0; i < 8; ++i) name += letters[random() % 36];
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

    Temp(int inFolder, mode_t mode) : folder(inFolder) {
        fd = Fd(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
        if (fd) return;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) failed(errno);
        for (int tries = 0;; ++tries) {
            std::string n = tempName();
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
    // Gives the complete file a short name of its own, if it has none yet.
    void nameIt() {
        for (int tries = 0; name.empty(); ++tries) {
            std::string n = tempName();
            if (::linkat(AT_FDCWD, procPath(fd.get()).c_str(), folder, n.c_str(), AT_SYMLINK_FOLLOW) == 0)
                name = std::move(n);
            else if (errno != EEXIST || tries > 100)
                failed(errno);
        }
    }
    // The file takes NAME, which must not exist.
    void linkAs(const std::string& target) {
        if (name.empty()) {
            check(::linkat(AT_FDCWD, procPath(fd.get()).c_str(), folder, target.c_str(), AT_SYMLINK_FOLLOW) ==
                  0);
            return;
        }
        check(::linkat(folder, name.c_str(), folder, target.c_str(), 0) == 0);
        ::unlinkat(folder, name.c_str(), 0);
        name.clear();
    }
    // The file replaces NAME in one step.
    void renameOver(const std::string& target) {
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
        if (length < 0 || ::fsetxattr(to, n, value.data(), static_cast<size_t>(length), 0) != 0) {
            if (mustKeep) failed(errno);
        }
    }
}

// Rewrites the file OUT with the bytes of IN, whole.
void copyInto(int in, int out) {
    std::vector<char> buffer(1 << 20);
    off_t at = 0;
    for (;;) {
        ssize_t n = ::pread(in, buffer.data(), buffer.size(), at);
        if (n < 0 && errno == EINTR) continue;
        check(n >= 0);
        if (n == 0) break;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::pwrite(out, buffer.data() + done, static_cast<size_t>(n - done), at + done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) failed(w < 0 ? errno : EIO);
            done += w;
        }
        at += n;
    }
    check(::ftruncate(out, at) == 0);
    check(::fsync(out) == 0);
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

void saveNew(const std::string& path, const std::function<void(int)>& write) {
    Place place = placeOf(path);
    Temp temp(place.folder.get(), 0666);  // the system applies the saver's umask, as to any new file
    writeInto(temp.fd.get(), write);
    temp.linkAs(place.name);  // refused if another file took the name meanwhile
    check(::fsync(place.folder.get()) == 0);
}

// TARGET holds the file opened through PATH, links followed; CREATED when
// this save made it (through a dangling link) and removes it on failure.
void saveOver(Fd target, bool created, const std::function<void(int)>& write) {
    struct stat st {};
    check(::fstat(target.get(), &st) == 0);
    if (S_ISDIR(st.st_mode)) failed(EISDIR);
    if (!S_ISREG(st.st_mode)) failed(EINVAL, "no es un archivo normal");
    const std::string self = procPath(target.get());
    if (!created && (::access(self.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0)) {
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
    struct Undo {
        int folder;
        const std::string& name;
        const decltype(stillThere)& same;
        bool armed;
        ~Undo() {
            if (armed && same()) ::unlinkat(folder, name.c_str(), 0);
        }
    } undoCreated{place.folder.get(), place.name, stillThere, created};
    if (!stillThere()) failed(ESTALE);

    Temp temp(place.folder.get(), 0600);
    if (!created) {
        keepOwner(temp.fd.get(), st);
        check(::fchmod(temp.fd.get(), st.st_mode & 07777) == 0);
        keepAttributes(self, temp.fd.get());
    } else {
        check(::fchmod(temp.fd.get(), st.st_mode & 07777) == 0);
    }
    writeInto(temp.fd.get(), write);
    if (st.st_nlink > 1 && !created) {
        // Other names share the file: it is rewritten in place, so that they
        // all see the new drawing, once a complete copy is on the disk beside
        // it: a stop while rewriting leaves that copy whole.
        temp.nameIt();
        check(::fsync(place.folder.get()) == 0);
        Fd out(::open(self.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        check(bool(out));
        copyInto(temp.fd.get(), out.get());
    } else {
        if (!stillThere()) failed(ESTALE);
        temp.renameOver(place.name);
    }
    undoCreated.armed = false;
    check(::fsync(place.folder.get()) == 0);
}

void saveOrFail(const std::string& path, const std::function<void(int)>& write) {
    // Opened as the system follows links; O_PATH reads nothing and opens no
    // device or pipe.
    Fd target(::open(path.c_str(), O_PATH | O_CLOEXEC));
    if (target) return saveOver(std::move(target), false, write);
    if (errno != ENOENT) failed(errno);
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return saveNew(path, write);
    // A dangling link: the file it names is made through it.
    Fd made(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666));
    check(bool(made));
    Fd opened(::open(procPath(made.get()).c_str(), O_PATH | O_CLOEXEC));
    check(bool(opened));
    saveOver(std::move(opened), true, write);
}

}  // namespace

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
        throw Error("No se puede guardar \"" + path + "\": " + (f.text ? f.text : reason(f.err)), 0,
                    "SaveAs");
    }
}

}  // namespace acad::files
