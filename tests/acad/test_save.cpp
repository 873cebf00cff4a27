// What a save leaves on the disk: the drawing under its name once the save
// returns, the old drawing whole when it fails or is killed, no temporary
// file either way, and the file as it was (owner, group, attributes, other
// names, links).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include "platform/acad/acad.h"
#include "platform/acad/file_save.h"
#include "tests/acad/save_support.h"
#include "tests/acad/test_support.h"

using namespace acad;
using namespace savetest;

// The order trusted editors keep: the new text is synced before it takes the
// name, and the folder is synced after, before the save returns; for a new
// file and for one replaced alike. Watched from outside with strace.
TEST_F(Save, SyncsTheFileThenTheNameBeforeReturning) {
    if (shell("strace -o /dev/null true 2>/dev/null") != 0) GTEST_SKIP() << "strace cannot trace here";
    for (bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "replacing" : "new");
        const std::string target = path("plano.dxf"), log = path("trace.log");
        if (!replacing) std::filesystem::remove(target);
        std::vector<std::string> lines;
        ASSERT_TRUE(tracedSave("openat,fsync,fdatasync,linkat,renameat,renameat2", target, log, lines));
        std::smatch m;
        std::string folderFd, tempFd;
        for (auto& l : lines) {
            if (std::regex_search(
                    l, m, std::regex("openat\\(AT_FDCWD, \"" + dir + "\", .*O_DIRECTORY.*\\) = (\\d+)")))
                folderFd = m[1];
            if (std::regex_search(l, m, std::regex("openat\\((\\d+), \"\\.\", .*O_TMPFILE.*\\) = (\\d+)")) &&
                m[1] == folderFd)
                tempFd = m[2];
        }
        ASSERT_FALSE(folderFd.empty());
        ASSERT_FALSE(tempFd.empty()) << "no unnamed temporary in the target's folder";
        auto at = [&](const std::string& pattern, size_t from) {
            for (size_t i = from; i < lines.size(); ++i)
                if (std::regex_search(lines[i], std::regex(pattern))) return i;
            return lines.size();
        };
        const size_t synced = at("fsync\\(" + tempFd + "\\)\\s+= 0", 0);
        const size_t named = at("(linkat|renameat2?)\\(.*\"plano\\.dxf\".*\\)\\s+= 0", 0);
        const size_t folderSynced = at("fsync\\(" + folderFd + "\\)\\s+= 0", named);
        EXPECT_LT(synced, named);
        EXPECT_LT(named, lines.size());
        EXPECT_LT(folderSynced, lines.size()) << "the folder is not synced after the name is given";
        EXPECT_EQ(listing(dir), std::vector<std::string>{"plano.dxf"});
    }
}

// A file of several names is rewritten in place in this order: the file
// held, the copy named and the folder synced; the mark over the first bytes,
// synced; the rest of the drawing and the file's length, synced; only then
// the first bytes over the mark, synced; the copy removed and the folder
// synced. Were the length's sync left out, a power cut could put the first
// bytes on the disk before the rest: a damaged drawing that opens as whole.
TEST_F(Save, SyncsEachStepOfARewriteInPlace) {
    if (shell("strace -o /dev/null true 2>/dev/null") != 0) GTEST_SKIP() << "strace cannot trace here";
    const std::string target = path("plano.dxf"), other = path("otro.dxf"), log = path("trace.log");
    ASSERT_EQ(shell("'" + kHelper + "' 10 '" + target + "'"), 0);
    ASSERT_EQ(::link(target.c_str(), other.c_str()), 0);
    std::vector<std::string> lines;
    ASSERT_TRUE(tracedSave("openat,linkat,unlinkat,flock,pwrite64,ftruncate,fsync", target, log, lines));
    std::string folder, out;
    std::vector<std::string> steps;
    std::smatch m;
    for (const std::string& l : lines) {
        if (std::regex_search(l, m,
                              std::regex("openat\\(AT_FDCWD, \"" + dir + "\", .*O_DIRECTORY.*\\) = (\\d+)")))
            folder = m[1];
        if (std::regex_search(
                l, m, std::regex("openat\\(AT_FDCWD, \"/proc/self/fd/\\d+\", O_WRONLY.*\\) = (\\d+)")))
            out = m[1];
        if (out.empty()) continue;
        std::string step;
        if (std::regex_search(l, m, std::regex("flock\\(" + out + ", LOCK_EX.*\\)\\s+= 0")))
            step = "held";
        else if (std::regex_search(l, std::regex("unlinkat\\(" + folder + ", \"\\.brexo.*\\) = 0")))
            step = "gone";
        else if (std::regex_search(l,
                                   std::regex("linkat\\(.*\"\\.brexo[a-z0-9]{8}\\.plano\\.dxf\".*\\) = 0")))
            step = "named";
        else if (std::regex_search(l, std::regex("fsync\\(" + folder + "\\)\\s+= 0")))
            step = "folder synced";
        else if (std::regex_search(l, std::regex("fsync\\(" + out + "\\)\\s+= 0")))
            step = "synced";
        else if (std::regex_search(l, std::regex("ftruncate\\(" + out + ", \\d+\\)\\s+= 0")))
            step = "length";
        else if (std::regex_search(l, m,
                                   std::regex("pwrite64\\(" + out + ", \"(.*), \\d+, (\\d+)\\)\\s+= \\d+")))
            step = m[2] != "0" ? "rest" : std::string(m[1]).rfind("!brexo", 0) == 0 ? "mark" : "first bytes";
        // Where the room cannot be reserved, bytes past the old end go first.
        if (!step.empty() && !(step == "rest" && !steps.empty() && steps.back() == "rest"))
            steps.push_back(step);
    }
    const auto mark = std::find(steps.begin(), steps.end(), "mark");
    if (mark != steps.begin() && mark != steps.end() && *(mark - 1) == "rest") steps.erase(mark - 1);
    EXPECT_EQ(steps,
              (std::vector<std::string>{"held", "named", "folder synced", "mark", "synced", "rest", "length",
                                        "synced", "first bytes", "synced", "gone", "folder synced"}));
    EXPECT_EQ(acadtest::readText(other), acadtest::readText(target));
    EXPECT_EQ(listing(dir), (std::vector<std::string>{"otro.dxf", "plano.dxf"}));
}

// A save killed at any moment leaves the old drawing or the new one, whole,
// and nothing else in the folder but, rarely, a complete copy that opening
// names.
TEST_F(Save, AKilledSaveLeavesTheOldOrTheNewDrawingAndNoTemporary) {
    const std::string target = path("plano.dxf"), fresh = path("nuevo/plano.dxf");
    std::filesystem::create_directory(path("nuevo"));
    auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(shell("'" + kHelper + "' 200000 '" + fresh + "'"), 0);
    const auto whole = std::chrono::steady_clock::now() - t0;
    const std::string newBytes = acadtest::readText(fresh);
    std::filesystem::remove_all(path("nuevo"));
    ASSERT_EQ(shell("'" + kHelper + "' 10 '" + target + "'"), 0);
    const std::string oldBytes = acadtest::readText(target);
    std::mt19937 random(12345);
    int sawOld = 0, sawNew = 0;
    // Twelve rounds, fewer where a save is slow (under the sanitizers).
    const int rounds = std::clamp(static_cast<int>(std::chrono::seconds(20) / whole), 3, 12);
    for (int round = 0; round < rounds; ++round) {
        const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(whole) *
                          std::uniform_real_distribution<double>(0.05, 1.1)(random);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::execl(kHelper.c_str(), kHelper.c_str(), "200000", target.c_str(), (char*)nullptr);
            ::_exit(127);
        }
        std::this_thread::sleep_for(wait);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Killed between the naming of the complete copy and its renaming
        // over the file (a system call's time, longer on a busy disk): the
        // copy is left beside the old drawing, and opening the file names it.
        std::vector<std::string> names = listing(dir);
        if (names.size() == 2 && names[0].rfind(".brexo", 0) == 0) {
            const std::string copy = path(names[0]);
            EXPECT_EQ(acadtest::readText(copy), newBytes) << "round " << round;
            EXPECT_NE(openFile(target).told.find(copy), std::string::npos) << "round " << round;
            std::filesystem::remove(copy);
            names = listing(dir);
        }
        EXPECT_EQ(names, std::vector<std::string>{"plano.dxf"}) << "round " << round;
        const std::string now = acadtest::readText(target);
        ASSERT_TRUE(now == oldBytes || now == newBytes)
            << "round " << round << ": " << now.size() << " bytes";
        (now == oldBytes ? sawOld : sawNew)++;
        if (now == newBytes) acadtest::writeText(target, oldBytes);
    }
    EXPECT_GT(sawOld, 0);
}

// Saving over a file keeps its owner and group, its extended attributes and
// its other names (all names see the new drawing).
TEST_F(Save, KeepsOwnerGroupAttributesAndOtherNames) {
    const std::string p = path("plano.dxf");
    acadtest::writeText(p, "viejo");
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(p.c_str(), 1234, 5678), 0);
    }
    const bool attributes = ::setxattr(p.c_str(), "user.proyecto", "nave 7", 6, 0) == 0;
    ASSERT_EQ(::chmod(p.c_str(), 0640), 0);
    EXPECT_EQ(saveWith(p, "nuevo"), "");
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 1234u);
        EXPECT_EQ(st.st_gid, 5678u);
    }
    if (attributes) {
        char value[16] = {};
        EXPECT_EQ(::getxattr(p.c_str(), "user.proyecto", value, sizeof value), 6);
        EXPECT_STREQ(value, "nave 7");
    }

    ASSERT_EQ(::link(p.c_str(), path("otro_nombre.dxf").c_str()), 0);
    struct stat before {};
    ASSERT_EQ(::stat(p.c_str(), &before), 0);
    EXPECT_EQ(saveWith(p, "tercero"), "");
    EXPECT_EQ(acadtest::readText(path("otro_nombre.dxf")), "tercero");
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_ino, before.st_ino);
    EXPECT_EQ(st.st_nlink, 2u);
    EXPECT_EQ(listing(dir), (std::vector<std::string>{"otro_nombre.dxf", "plano.dxf"}));
}

// Links are followed by the system when the file is opened: a dangling link
// saves to the file it names and stays a link; a link re-pointed while the
// drawing is written does not send it elsewhere, and a file replaced by a
// link meanwhile is not written through.
TEST_F(Save, LinksAreFollowedWhenTheFileIsOpened) {
    ASSERT_EQ(::symlink("destino.dxf", path("enlace.dxf").c_str()), 0);
    EXPECT_EQ(saveWith(path("enlace.dxf"), "por el enlace"), "");
    EXPECT_EQ(acadtest::readText(path("destino.dxf")), "por el enlace");
    struct stat st {};
    ASSERT_EQ(::lstat(path("enlace.dxf").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    acadtest::writeText(path("otro.dxf"), "otro");
    const std::string message = [&] {
        try {
            files::save(path("enlace.dxf"), [&](int fd) {
                std::filesystem::remove(path("enlace.dxf"));
                EXPECT_EQ(::symlink("otro.dxf", path("enlace.dxf").c_str()), 0);
                ASSERT_EQ(::write(fd, "nuevo", 5), 5);
            });
        } catch (const Error& e) {
            return std::string(e.what());
        }
        return std::string();
    }();
    EXPECT_EQ(message, "");
    EXPECT_EQ(acadtest::readText(path("destino.dxf")), "nuevo");
    EXPECT_EQ(acadtest::readText(path("otro.dxf")), "otro");

    const std::string replaced = [&] {
        try {
            files::save(path("destino.dxf"), [&](int) {
                std::filesystem::remove(path("destino.dxf"));
                EXPECT_EQ(::symlink("otro.dxf", path("destino.dxf").c_str()), 0);
            });
        } catch (const Error& e) {
            return std::string(e.what());
        }
        return std::string();
    }();
    EXPECT_NE(replaced.find("ha cambiado"), std::string::npos) << replaced;
    EXPECT_EQ(acadtest::readText(path("otro.dxf")), "otro");
}

// A failed save says why, in Spanish, keeps the old drawing and leaves no
// temporary file. Disk full and read-only file systems are made with small
// mounts where the tests may mount; a user without rights where they run as
// the superuser.
TEST_F(Save, AFailedSaveSaysWhy) {
    acadtest::writeText(path("viejo.dxf"), "viejo");
    struct Case {
        std::string target, says;
    };
    std::vector<Case> cases = {
        {path("no_existe/plano.dxf"), "la carpeta no existe"},
        {path(std::string(300, 'n') + ".dxf"), "el nombre del archivo es demasiado largo"},
        {path("viejo.dxf/plano.dxf"), "la carpeta no existe"},
        {path(""), "es una carpeta, no un archivo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const std::string said = saveWith(c.target, "nuevo");
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }

    const std::string full = path("lleno"), readOnly = path("solo_lectura");
    std::filesystem::create_directory(full);
    std::filesystem::create_directory(readOnly);
    if (::mount("tmpfs", full.c_str(), "tmpfs", 0, "size=64k") == 0) {
        acadtest::writeText(full + "/viejo.dxf", "viejo");
        const std::string said = saveWith(full + "/viejo.dxf", std::string(1 << 20, 'x'));
        EXPECT_NE(said.find("no queda espacio en el disco"), std::string::npos) << said;
        EXPECT_EQ(acadtest::readText(full + "/viejo.dxf"), "viejo");
        EXPECT_EQ(listing(full), std::vector<std::string>{"viejo.dxf"});
        ::umount(full.c_str());
        ASSERT_EQ(::mount("tmpfs", readOnly.c_str(), "tmpfs", MS_RDONLY, "size=64k"), 0);
        const std::string ro = saveWith(readOnly + "/plano.dxf", "nuevo");
        EXPECT_NE(ro.find("solo lectura"), std::string::npos) << ro;
        ::umount(readOnly.c_str());
        // A file mounted over another's name cannot be replaced: said in Spanish.
        const std::string mounted = path("montado.dxf"), source = path("origen.dxf");
        acadtest::writeText(mounted, "viejo");
        acadtest::writeText(source, "origen");
        ASSERT_EQ(::mount(source.c_str(), mounted.c_str(), nullptr, MS_BIND, nullptr), 0);
        const std::string busy = saveWith(mounted, "nuevo");
        ::umount(mounted.c_str());
        EXPECT_EQ(busy,
                  "No se puede guardar \"" + mounted +
                      "\": el sistema tiene el archivo o la carpeta en uso (por ejemplo, montados sobre "
                      "otro sitio)");
        EXPECT_EQ(acadtest::readText(source), "origen");
        std::filesystem::remove(mounted);
        std::filesystem::remove(source);
    } else {
        std::printf("disk full and read-only: not tried, mounting is not allowed here\n");
    }

    if (::geteuid() == 0) {
        ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
        std::string out;
        EXPECT_EQ(shell("'" + kHelper + "' 5 '" + path("viejo.dxf") + "' 65534", &out), 1);
        EXPECT_NE(out.find("el archivo es de solo lectura"), std::string::npos) << out;
        EXPECT_EQ(shell("'" + kHelper + "' 5 '" + path("nuevo.dxf") + "' 65534", &out), 1);
        EXPECT_NE(out.find("no tiene permiso para escribir"), std::string::npos) << out;
    }
    EXPECT_EQ(acadtest::readText(path("viejo.dxf")), "viejo");
    EXPECT_EQ(listing(dir), (std::vector<std::string>{"lleno", "solo_lectura", "viejo.dxf"}));
}

namespace {

// A drawing of N lines, as the program saves it.
void saveLines(const std::string& path, int n) {
    Document d;
    for (int i = 0; i < n; ++i) d.ModelSpace().AddLine({1.0 * i, 0, 0}, {1.0 * i, 1, 0});
    d.SaveAs(path);
}

std::string saveLinesSays(const std::string& path, int n) {
    try {
        saveLines(path, n);
    } catch (const Error& e) {
        return e.what();
    }
    return {};
}

}  // namespace

// A drawing of several names is rewritten in place: when the disk cannot
// hold the new drawing twice, the save fails before the old bytes change,
// whether the file system reserves the room or not, and leaves nothing
// behind.
TEST_F(Save, AFullDiskFailsTheRewriteInPlaceWithTheOldDrawingWhole) {
    const std::string small = path("pequeno");
    std::filesystem::create_directory(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=3m") != 0)
        GTEST_SKIP() << "mounting is not allowed here";
    struct Case {
        const char* name;
        int reserve;  // what reserving the room gives
    } cases[] = {{"con reserva", 0}, {"sin reserva", EOPNOTSUPP}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Faults faults;
        (*faults).reserve = [&] { return c.reserve; };
        const std::string p = small + "/plano.dxf", other = small + "/otro_nombre.dxf";
        ASSERT_EQ(saveLinesSays(p, 10), "");
        ASSERT_EQ(::link(p.c_str(), other.c_str()), 0);
        const std::string old = acadtest::readText(p);
        const std::string said = saveLinesSays(p, 15000);
        EXPECT_NE(said.find("no queda espacio en el disco"), std::string::npos) << said;
        EXPECT_EQ(said.find("dañado"), std::string::npos) << said;
        EXPECT_EQ(acadtest::readText(p), old);
        EXPECT_EQ(acadtest::readText(other), old);
        EXPECT_EQ(openSays(other), "");
        EXPECT_EQ(listing(small), (std::vector<std::string>{"otro_nombre.dxf", "plano.dxf"}));
        std::filesystem::remove(p);
        std::filesystem::remove(other);
    }
    ::umount(small.c_str());
}

// A rewrite in place that fails after the old bytes began to change keeps
// the complete drawing beside the file and says where; opening the file
// left marked names that copy. A file that cannot be read names only a
// complete copy of this program's saves of that file.
TEST_F(Save, ARewriteStoppedHalfwayKeepsTheCompleteDrawingAndOpeningNamesIt) {
    const std::string p = path("plano.dxf"), other = path("otro_nombre.dxf");
    ASSERT_EQ(saveLinesSays(p, 10), "");
    ASSERT_EQ(::link(p.c_str(), other.c_str()), 0);
    {
        Faults faults;
        (*faults).rewrite = [](off_t at, size_t&) { return at > 100000 ? EIO : 0; };
        const std::string said = saveLinesSays(p, 15000);
        EXPECT_NE(said.find("error de entrada/salida"), std::string::npos) << said;
        EXPECT_NE(said.find("El archivo anterior puede haber quedado dañado"), std::string::npos) << said;
        const std::regex copyNamed("\"(" + dir + "/\\.brexo[a-z0-9]{8}\\.plano\\.dxf)\"\\.$");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(said, m, copyNamed)) << said;
        const std::string copy = m[1];
        Document whole;
        whole.Open(copy);
        EXPECT_EQ(whole.ModelSpace().Count(), 15000);

        for (const std::string& name : {p, other}) {
            const std::string opening = openSays(name);
            EXPECT_EQ(opening, "No se puede abrir \"" + name +
                                   "\": un guardado se detuvo mientras reescribía el archivo, que no está "
                                   "entero; el dibujo completo está en \"" +
                                   copy + "\"");
        }
    }

    // Not named: a copy cut short, one of another file, one not of this
    // program's saves.
    const std::string cut = path("roto.dxf");
    acadtest::writeText(cut, "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n");
    acadtest::writeText(path(".brexoabcd1234.roto.dxf"), "  0\nSECTION\n  2\nENTITIES\n");
    acadtest::writeText(path(".brexoabcd1234.otro.dxf"), "  0\nEOF\n");
    acadtest::writeText(path(".copia.roto.dxf"), "  0\nEOF\n");
    acadtest::writeText(path(".brexoabcd12.roto.dxf"), "  0\nEOF\n");
    const std::string opening = openSays(cut);
    EXPECT_NE(opening.find("archivo truncado"), std::string::npos) << opening;
    EXPECT_EQ(opening.find("dibujo completo"), std::string::npos) << opening;
}

// A save through a dangling link makes the file the link names only once
// the drawing is complete: a save that fails or is killed leaves no empty
// file there.
TEST_F(Save, ADanglingLinksFileIsMadeOnlyWhenTheDrawingIsComplete) {
    std::filesystem::create_directory(path("sub"));
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // link, what it names
        std::string made;                                        // the file the save makes
    } cases[] = {
        {"relativo", {{"enlace.dxf", "destino.dxf"}}, "destino.dxf"},
        {"absoluto", {{"enlace.dxf", path("destino.dxf")}}, "destino.dxf"},
        {"cadena", {{"enlace.dxf", "sub/medio.dxf"}, {"sub/medio.dxf", "final.dxf"}}, "sub/final.dxf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& [link, to] : c.links) ASSERT_EQ(::symlink(to.c_str(), path(link).c_str()), 0);
        const std::string made = path(c.made);
        // Failing while it writes: nothing made.
        std::string said;
        try {
            files::save(path("enlace.dxf"), [&](int fd) {
                EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(made)));
                ASSERT_EQ(::write(fd, "mitad", 5), 5);
                throw std::system_error(ENOSPC, std::generic_category());
            });
        } catch (const Error& e) {
            said = e.what();
        }
        EXPECT_NE(said.find("no queda espacio"), std::string::npos) << said;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(made)));
        // Saved: the file named holds the drawing, the links stay links.
        EXPECT_EQ(saveWith(path("enlace.dxf"), "por el enlace"), "");
        EXPECT_EQ(acadtest::readText(made), "por el enlace");
        for (auto& [link, to] : c.links) {
            EXPECT_TRUE(std::filesystem::is_symlink(path(link)));
            std::filesystem::remove(path(link));
        }
        std::filesystem::remove(made);
    }

    // Another user's link in a folder anyone may write in (as /tmp) is not
    // followed to make a file, whatever the system is set to.
    if (::geteuid() == 0) {
        const std::string shared = path("comun");
        std::filesystem::create_directory(shared);
        ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
        ASSERT_EQ(::symlink("destino.dxf", (shared + "/enlace.dxf").c_str()), 0);
        ASSERT_EQ(::lchown((shared + "/enlace.dxf").c_str(), 1234, 1234), 0);
        const std::string said = saveWith(shared + "/enlace.dxf", "ajeno");
        EXPECT_NE(said.find("no tiene permiso"), std::string::npos) << said;
        EXPECT_FALSE(std::filesystem::exists(shared + "/destino.dxf"));
        std::filesystem::remove_all(shared);
    }

    // Killed while it writes: no empty file where the link points.
    ASSERT_EQ(::symlink("destino.dxf", path("enlace.dxf").c_str()), 0);
    for (int round = 0; round < 3; ++round) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const std::string link = path("enlace.dxf");
            ::execl(kHelper.c_str(), kHelper.c_str(), "200000", link.c_str(), (char*)nullptr);
            ::_exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 30 * round));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (std::filesystem::exists(path("destino.dxf"))) {
            EXPECT_GT(std::filesystem::file_size(path("destino.dxf")), 0u) << "round " << round;
            EXPECT_EQ(openSays(path("destino.dxf")), "") << "round " << round;
            std::filesystem::remove(path("destino.dxf"));
        }
        EXPECT_EQ(listing(dir), (std::vector<std::string>{"enlace.dxf", "sub"})) << "round " << round;
    }
}

// Saved over a file of several names, the complete copy rewritten from is
// removed before the save returns, and the removal is synced as the rest:
// a power cut then does not bring it back.
TEST_F(Save, TheCopyOfARewriteInPlaceIsRemovedForGood) {
    if (shell("strace -o /dev/null true 2>/dev/null") != 0) GTEST_SKIP() << "strace cannot trace here";
    const std::string target = path("plano.dxf"), log = path("trace.log");
    ASSERT_EQ(saveLinesSays(target, 10), "");
    ASSERT_EQ(::link(target.c_str(), path("otro_nombre.dxf").c_str()), 0);
    std::vector<std::string> lines;
    ASSERT_TRUE(tracedSave("openat,fsync,unlinkat,linkat", target, log, lines));
    std::smatch m;
    std::string folderFd;
    size_t removed = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (std::regex_search(lines[i], m,
                              std::regex("openat\\(AT_FDCWD, \"" + dir + "\", .*O_DIRECTORY.*\\) = (\\d+)")))
            folderFd = m[1];
        if (!folderFd.empty() && std::regex_search(lines[i], std::regex("unlinkat\\(" + folderFd +
                                                                        ", \"\\.brexo[^\"]*\", 0\\)\\s+= 0")))
            removed = i;
    }
    ASSERT_LT(removed, lines.size()) << "the copy was not removed";
    bool synced = false;
    for (size_t i = removed; i < lines.size(); ++i)
        synced = synced || std::regex_search(lines[i], std::regex("fsync\\(" + folderFd + "\\)\\s+= 0"));
    EXPECT_TRUE(synced) << "the folder is not synced after the copy is removed";
    EXPECT_EQ(listing(dir), (std::vector<std::string>{"otro_nombre.dxf", "plano.dxf"}));
    EXPECT_EQ(openSays(path("otro_nombre.dxf")), "");
}

// An extended attribute of the user's that cannot be copied fails the save
// rather than lose it; one of the system's (its security modules', trusted
// ones) is the system's to set, and does not.
TEST_F(Save, AnAttributeThatCannotBeCopiedFailsTheSaveOnlyIfItIsTheUsers) {
    struct Case {
        const char* attribute;
        bool fails;
    } cases[] = {{"user.proyecto", true}, {"security.brexo_prueba", false}, {"trusted.brexo_prueba", false}};
    const std::string p = path("plano.dxf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        std::filesystem::remove(p);
        acadtest::writeText(p, "viejo");
        if (::setxattr(p.c_str(), c.attribute, "nave 7", 6, 0) != 0) {
            std::printf("%s: not tried, the file system or the user cannot set it\n", c.attribute);
            continue;
        }
        Faults faults;
        (*faults).setAttribute = [&](const char* name) {
            return std::string(name) == c.attribute ? ENOTSUP : 0;
        };
        const std::string said = saveWith(p, "nuevo");
        if (c.fails) {
            EXPECT_NE(said.find("No se puede guardar"), std::string::npos) << said;
            EXPECT_EQ(acadtest::readText(p), "viejo");
            char value[16] = {};
            EXPECT_EQ(::getxattr(p.c_str(), c.attribute, value, sizeof value), 6);
        } else {
            EXPECT_EQ(said, "");
            EXPECT_EQ(acadtest::readText(p), "nuevo");
        }
        EXPECT_EQ(listing(dir), std::vector<std::string>{"plano.dxf"});
    }
}

namespace {

// Drawings shorter than the mark a rewrite in place puts over a file.
const std::string kShortOld = "999\nantes\n  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n";
const std::string kShortNew = "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n";

}  // namespace

// A rewrite in place stopped anywhere (before any of its steps, after any
// byte of the new drawing written over the old) leaves under every name of
// the file (its own, another hard link, a symbolic link) the old drawing,
// the new one, or a file that opening refuses naming the complete copy:
// never a mix that opens, never a refusal without the copy. So too where the
// room cannot be reserved (the bytes past the old end are written first),
// and with drawings shorter than the mark.
TEST_F(Save, ARewriteStoppedAnywhereLeavesTheOldTheNewOrARefusalNamingTheCopy) {
    using files::seams::Step;
    // On a small memory disk where the tests may mount one: a hundred saves
    // then wait for no disk.
    const std::string at = path("disco");
    std::filesystem::create_directory(at);
    const bool mounted = ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=16m") == 0;
    struct Unmount {
        const std::string& at;
        bool mounted;
        ~Unmount() {
            if (mounted) ::umount(at.c_str());
        }
    } unmount{at, mounted};
    const std::string p = at + "/plano.dxf", other = at + "/otro_nombre.dxf", link = at + "/enlace.dxf";
    const std::string older = drawingText(dir, 800, 0.25), newer = drawingText(dir, 1000, 0.75);
    ASSERT_NE(older.size(), newer.size());
    struct Case {
        const char* name;
        const std::string &old, &now;
        int reserve;
        size_t points;  // stops after so many bytes, spread over the new drawing
    } cases[] = {
        {"con reserva", older, newer, 0, 14},
        {"sin reserva", older, newer, EOPNOTSUPP, 6},
        {"nuevo más corto que la marca", older, kShortNew, 0, 0},
        {"viejo más corto que la marca", kShortOld, newer, 0, 3},
        {"viejo más corto que la marca, sin reserva", kShortOld, newer, EOPNOTSUPP, 3},
    };
    struct Stop {
        std::optional<Step> step;
        size_t bytes = 0;  // else: after this many bytes written over the old ones
    };

    for (const Case& c : cases) {
        std::vector<Stop> stops;
        for (Step s :
             {Step::kMark, Step::kMarkSync, Step::kLength, Step::kSync, Step::kHead, Step::kHeadSync})
            stops.push_back({s});
        for (size_t i = 0; i < c.points; ++i)
            stops.push_back({std::nullopt, c.now.size() * (2 * i + 1) / (2 * c.points)});
        for (const Stop& stop : stops) {
            SCOPED_TRACE(std::string(c.name) + (stop.step
                                                    ? ", paso " + std::to_string(int(*stop.step))
                                                    : ", a los " + std::to_string(stop.bytes) + " bytes"));
            for (const std::string& n : listing(at)) std::filesystem::remove(at + "/" + n);
            acadtest::writeText(p, c.old);
            ASSERT_EQ(::link(p.c_str(), other.c_str()), 0);
            ASSERT_EQ(::symlink("plano.dxf", link.c_str()), 0);
            std::string said;
            {
                Faults faults;
                (*faults).reserve = [&] { return c.reserve; };
                size_t budget = stop.bytes;
                if (stop.step)
                    (*faults).step = [&](Step s) { return s == *stop.step ? EIO : 0; };
                else
                    (*faults).rewrite = [&](off_t, size_t& count) {
                        if (budget == 0) return EIO;
                        count = std::min(count, budget);
                        budget -= count;
                        return 0;
                    };
                said = saveWith(p, c.now);
            }
            const std::string left = acadtest::readText(p);
            const std::vector<std::string> copies = copiesIn(at);
            const bool whole = left == c.old || left == c.now;
            if (left == c.old) {
                EXPECT_EQ(said.find("dañado"), std::string::npos) << said;
                EXPECT_EQ(copies, std::vector<std::string>{});
            } else if (!whole) {
                EXPECT_NE(said.find("dañado"), std::string::npos) << said;
                ASSERT_EQ(copies.size(), 1u);
                EXPECT_EQ(acadtest::readText(copies[0]), c.now);
            }
            for (const std::string& name : {link, other, p}) {
                SCOPED_TRACE(name);
                const Opened o = openFile(name);
                if (whole) {
                    EXPECT_EQ(o.refused, "");
                    EXPECT_EQ(o.told, "");
                } else if (&c.now == &kShortNew && name == other) {
                    // The mark cut short by the new drawing names no copy: it
                    // is looked for by the name opened.
                    EXPECT_NE(o.refused.find("un guardado se detuvo mientras reescribía el archivo"),
                              std::string::npos)
                        << o.refused;
                } else {
                    EXPECT_NE(o.refused.find("el dibujo completo está en \"" + copies[0] + "\""),
                              std::string::npos)
                        << o.refused;
                }
            }
            // A copy like the file is gone once the file is opened.
            if (whole) {
                EXPECT_EQ(copiesIn(at), std::vector<std::string>{});
            }
        }
    }
}

// A file of a name too long for a copy to carry whole: the copy carries as
// much of it as fits, cut between characters, and a digest of the whole
// name, and is found by that name; a
// stopped rewrite is refused naming the copy under every name of the file.
TEST_F(Save, TheCopyOfALongNameCarriesWhatFitsAndIsFoundUnderEveryName) {
    std::string name = "a";
    while (name.size() < 247) name += "ñ";
    name += ".dxf";  // 251 bytes, its 240th in the middle of a character
    const std::string p = path(name), other = path("corto.dxf"), link = path("enlace.dxf");
    acadtest::writeText(p, drawingText(dir, 10, 0));
    ASSERT_EQ(::link(p.c_str(), other.c_str()), 0);
    ASSERT_EQ(::symlink(name.c_str(), link.c_str()), 0);
    const std::string newer = drawingText(dir, 20, 0);
    {
        Faults faults;
        (*faults).step = [](files::seams::Step s) { return s == files::seams::Step::kHead ? EIO : 0; };
        EXPECT_NE(saveWith(p, newer).find("dañado"), std::string::npos);
    }
    const std::vector<std::string> copies = copiesIn(dir);
    ASSERT_EQ(copies.size(), 1u);
    const std::string copy = copies[0].substr(dir.size() + 1);
    EXPECT_EQ(copy.size(), 255u) << copy;
    EXPECT_EQ(copy.substr(15, 223), name.substr(0, 223));
    EXPECT_TRUE(std::regex_match(copy.substr(15 + 223), std::regex("~[0-9a-f]{16}"))) << copy;
    EXPECT_EQ(acadtest::readText(copies[0]), newer);
    EXPECT_EQ(files::completeCopyOf(p), copies[0]);
    EXPECT_EQ(files::completeCopyOf(link), copies[0]);
    for (const std::string& n : {p, other, link}) {
        const std::string said = openSays(n);
        EXPECT_NE(said.find("el dibujo completo está en \"" + copies[0] + "\""), std::string::npos) << said;
    }
    // Once the copy is gone, opening says so.
    std::filesystem::remove(copies[0]);
    const std::string gone = openSays(other);
    EXPECT_NE(gone.find("el dibujo completo estaba en \"" + copies[0] + "\", que ya no existe"),
              std::string::npos)
        << gone;
}

// Opening a drawing with copies a stopped save left beside it: those with
// the file's very bytes are removed; of those that differ, the newest is
// named to the user, or, when the file cannot be read, in the refusal.
// Only copies of the user who opens or of the file's owner are taken.
TEST_F(Save, OpeningRemovesCopiesLikeTheFileAndNamesTheNewestThatDiffers) {
    const std::string p = path("plano.dxf");
    const std::string drawing = drawingText(dir, 10, 0), a = drawingText(dir, 11, 0),
                      b = drawingText(dir, 12, 0);
    // Of two, the newer: made first or second, first or second by name.
    for (bool newerFirst : {true, false}) {
        SCOPED_TRACE(newerFirst ? "la más reciente primero" : "la más reciente después");
        for (const std::string& n : listing(dir)) std::filesystem::remove(path(n));
        acadtest::writeText(p, drawing);
        aged(p, 50);
        const std::string same = path(".brexoaaaaaaaa.plano.dxf"), first = path(".brexobbbbbbbb.plano.dxf"),
                          second = path(".brexocccccccc.plano.dxf");
        acadtest::writeText(same, drawing);
        acadtest::writeText(first, a);
        acadtest::writeText(second, b);
        aged(first, newerFirst ? 10 : 100);
        aged(second, newerFirst ? 100 : 10);
        const std::string newest = newerFirst ? first : second;
        const Opened o = openFile(p);
        EXPECT_EQ(o.refused, "");
        EXPECT_EQ(o.told,
                  "Un guardado que no terminó dejó junto a este dibujo otro completo más reciente que este, "
                  "guardado el " +
                      toldDate(newest) + ": \"" + newest + "\"");
        EXPECT_FALSE(std::filesystem::exists(same));
        EXPECT_TRUE(std::filesystem::exists(first) && std::filesystem::exists(second));
        // The file unreadable: the refusal names the newest.
        EXPECT_EQ(files::completeCopyOf(p), newest);
        acadtest::writeText(p, "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n");
        const std::string said = openSays(p);
        EXPECT_NE(said.find("dejó junto a él el dibujo completo: \"" + newest + "\""), std::string::npos)
            << said;
    }

    if (::geteuid() != 0) return;
    // Another user's copies are neither named nor removed; the file's
    // owner's are.
    struct Case {
        const char* name;
        uid_t file, copy;
        bool taken;
    } cases[] = {
        {"del que abre", 0, 0, true},
        {"de otro usuario", 0, 1234, false},
        {"del dueño del archivo", 1234, 1234, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& n : listing(dir)) std::filesystem::remove(path(n));
        acadtest::writeText(p, drawing);
        const std::string same = path(".brexoaaaaaaaa.plano.dxf"), differs = path(".brexobbbbbbbb.plano.dxf");
        acadtest::writeText(same, drawing);
        acadtest::writeText(differs, a);
        ASSERT_EQ(::chown(p.c_str(), c.file, c.file), 0);
        ASSERT_EQ(::chown(same.c_str(), c.copy, c.copy), 0);
        ASSERT_EQ(::chown(differs.c_str(), c.copy, c.copy), 0);
        const Opened o = openFile(p);
        EXPECT_EQ(o.refused, "");
        EXPECT_EQ(o.told.find(differs) != std::string::npos, c.taken) << o.told;
        EXPECT_EQ(std::filesystem::exists(same), !c.taken);
    }
}

// On a file system that copies on write, overwriting the old bytes takes
// room the reservation does not hold: a disk without room for the whole new
// drawing fails the save before the first old byte changes, with the plain
// reason and nothing left behind. Through the seam everywhere, and on a
// small btrfs disk where the tests may make one.
TEST_F(Save, ACopyOnWriteDiskWithoutRoomForTheOverwriteFailsBeforeTheFirstByte) {
    const std::string p = path("plano.dxf"), other = path("otro_nombre.dxf");
    const std::string older = drawingText(dir, 50, 0), newer = drawingText(dir, 60, 0);
    acadtest::writeText(p, older);
    ASSERT_EQ(::link(p.c_str(), other.c_str()), 0);
    for (bool room : {false, true}) {
        SCOPED_TRACE(room ? "con sitio" : "sin sitio");
        Faults faults;
        (*faults).freeSpace = [&] { return static_cast<long long>(newer.size()) + (room ? 8192 : -1); };
        (*faults).rewrite = [&](off_t, size_t&) {
            if (!room) ADD_FAILURE() << "an old byte changes";
            return 0;
        };
        const std::string said = saveWith(p, newer);
        EXPECT_EQ(said, room ? "" : "No se puede guardar \"" + p + "\": " + files::reason(ENOSPC)) << said;
        EXPECT_EQ(acadtest::readText(other), room ? newer : older);
        EXPECT_EQ(listing(dir), (std::vector<std::string>{"otro_nombre.dxf", "plano.dxf"}));
    }

    // A small btrfs disk, where the tests may make and mount one: a drawing
    // of 4 MB on a disk of 16, the new one as large, has room for the copy
    // but not for the overwrite; a smaller one has room for both.
    const std::string image = path("btrfs.img"), disk = path("btrfs");
    std::filesystem::create_directory(disk);
    if (shell("command -v mkfs.btrfs >/dev/null && truncate -s 16M '" + image +
              "' && mkfs.btrfs -q -f --mixed '" + image + "' >/dev/null 2>&1 && mount -o loop '" + image +
              "' '" + disk + "' 2>/dev/null") != 0) {
        std::printf("btrfs: not tried, the tests cannot make or mount it here\n");
        return;
    }
    struct Unmount {
        const std::string& at;
        ~Unmount() { ::umount(at.c_str()); }
    } unmount{disk};
    const std::string q = disk + "/plano.dxf", r = disk + "/otro_nombre.dxf";
    const std::string old(4 << 20, 'v');
    acadtest::writeText(q, old);
    ASSERT_EQ(::link(q.c_str(), r.c_str()), 0);
    const std::string large(4 << 20, 'n'), small(1 << 20, 'p');
    EXPECT_EQ(saveWith(q, large), "No se puede guardar \"" + q + "\": " + files::reason(ENOSPC));
    EXPECT_TRUE(acadtest::readText(q) == old && acadtest::readText(r) == old);
    EXPECT_EQ(listing(disk), (std::vector<std::string>{"otro_nombre.dxf", "plano.dxf"}));
    EXPECT_EQ(saveWith(q, small), "");
    EXPECT_TRUE(acadtest::readText(q) == small && acadtest::readText(r) == small);
    EXPECT_EQ(listing(disk), (std::vector<std::string>{"otro_nombre.dxf", "plano.dxf"}));
}

// Every reason is said in Spanish: the system's errors a save meets by name,
// any other by its number, never in the system's English words.
TEST(SaveReasons, AreSpanishWithTheNumberOfAnErrorNotNamed) {
    EXPECT_EQ(files::reason(EBUSY),
              "el sistema tiene el archivo o la carpeta en uso (por ejemplo, montados sobre otro sitio)");
    EXPECT_EQ(files::reason(ENOLINK), "error del sistema (código " + std::to_string(ENOLINK) + ")");
    for (int err = 1; err < 134; ++err)
        EXPECT_EQ(files::reason(err).find(std::strerror(err)), std::string::npos) << files::reason(err);
}

// A drawing saved under a new name is made as any new file: 0666 less the
// saver's umask, so that a colleague in a shared folder can open it.
TEST_F(Save, ADrawingSavedUnderANewNameTakesTheSaversUmask) {
    for (mode_t mask : {022, 002, 027, 077}) {
        SCOPED_TRACE(mask);
        const std::string p = path("nuevo.dxf");
        std::filesystem::remove(p);
        const mode_t before = ::umask(mask);
        const std::string said = saveWith(p, "nuevo");
        ::umask(before);
        EXPECT_EQ(said, "");
        struct stat st {};
        ASSERT_EQ(::stat(p.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
    }
}

// Links are followed as the system's protected links are, whatever it is set
// to: in a folder anyone may write in and only owners may delete from (as
// /tmp), another user's link that is not the folder owner's is not
// followed, wherever it stands in the path or its chain of links, to a file
// that exists or to make one; the saver's own, the folder owner's, or one in
// a folder without that bit are.
TEST_F(Save, AnotherUsersLinkInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's link takes the superuser to make";
    struct Link {
        std::string at, to;
        uid_t owner;
    };
    struct Case {
        const char* name;
        mode_t mode;  // of the shared folder "comun"
        uid_t folderOwner;
        std::vector<Link> links;
        std::string saved, reached;
        bool followed;
    } cases[] = {
        {"ajeno, a un archivo",
         01777,
         0,
         {{"comun/enlace.dxf", "../destino.dxf", 1234}},
         "comun/enlace.dxf",
         "destino.dxf",
         false},
        {"ajeno, a un nombre libre",
         01777,
         0,
         {{"comun/enlace.dxf", "../libre.dxf", 1234}},
         "comun/enlace.dxf",
         "libre.dxf",
         false},
        {"ajeno, en la cadena",
         01777,
         0,
         {{"mio.dxf", "comun/enlace.dxf", 0}, {"comun/enlace.dxf", "../destino.dxf", 1234}},
         "mio.dxf",
         "destino.dxf",
         false},
        {"ajeno, como carpeta del camino",
         01777,
         0,
         {{"comun/sub", "../carpeta", 1234}},
         "comun/sub/plano.dxf",
         "carpeta/plano.dxf",
         false},
        {"del que guarda",
         01777,
         0,
         {{"comun/enlace.dxf", "../destino.dxf", 0}},
         "comun/enlace.dxf",
         "destino.dxf",
         true},
        {"del dueño de la carpeta",
         01777,
         1234,
         {{"comun/enlace.dxf", "../destino.dxf", 1234}},
         "comun/enlace.dxf",
         "destino.dxf",
         true},
        {"en una carpeta sin el bit",
         0777,
         0,
         {{"comun/enlace.dxf", "../destino.dxf", 1234}},
         "comun/enlace.dxf",
         "destino.dxf",
         true},
    };
    std::filesystem::create_directory(path("carpeta"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(path("comun"));
        std::filesystem::remove(path("mio.dxf"));
        std::filesystem::remove(path("libre.dxf"));
        std::filesystem::create_directory(path("comun"));
        ASSERT_EQ(::chmod(path("comun").c_str(), c.mode), 0);
        ASSERT_EQ(::chown(path("comun").c_str(), c.folderOwner, c.folderOwner), 0);
        acadtest::writeText(path("destino.dxf"), "suyo");
        acadtest::writeText(path("carpeta/plano.dxf"), "suyo");
        for (const Link& l : c.links) {
            ASSERT_EQ(::symlink(l.to.c_str(), path(l.at).c_str()), 0);
            ASSERT_EQ(::lchown(path(l.at).c_str(), l.owner, l.owner), 0);
        }
        const std::string said = saveWith(path(c.saved), "nuevo");
        if (c.followed) {
            EXPECT_EQ(said, "");
            EXPECT_EQ(acadtest::readText(path(c.reached)), "nuevo");
        } else {
            EXPECT_NE(said.find("no tiene permiso"), std::string::npos) << said;
            EXPECT_EQ(acadtest::readText(path(c.reached)), c.reached == "libre.dxf" ? "" : "suyo");
            EXPECT_EQ(std::filesystem::exists(path(c.reached)), c.reached != "libre.dxf");
        }
        for (const Link& l : c.links) EXPECT_TRUE(std::filesystem::is_symlink(path(l.at)));
    }
}
