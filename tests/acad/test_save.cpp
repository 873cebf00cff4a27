// What a save leaves on the disk: the drawing under its name once the save
// returns, the old drawing whole when it fails or is killed, no temporary
// file either way, and the file as it was (owner, group, attributes, other
// names, links).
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
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include "platform/acad/acad.h"
#include "platform/acad/file_save.h"
#include "tests/acad/test_support.h"

using namespace acad;

namespace {

const std::string kHelper = BREXO_SAVE_HELPER;

using acadtest::shell;

std::vector<std::string> listing(const std::string& dir) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string saveWith(const std::string& path, const std::string& text) {
    try {
        files::save(path, [&](int fd) {
            for (size_t done = 0; done < text.size();) {
                ssize_t n = ::write(fd, text.data() + done, text.size() - done);
                if (n <= 0) throw std::system_error(n < 0 ? errno : EIO, std::generic_category());
                done += static_cast<size_t>(n);
            }
        });
    } catch (const Error& e) {
        return e.what();
    }
    return {};
}

class Save : public ::testing::Test {
protected:
    void SetUp() override { dir = acadtest::scratchDir(); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    std::string dir;
};

}  // namespace

// The order trusted editors keep: the new text is synced before it takes the
// name, and the folder is synced after, before the save returns; for a new
// file and for one replaced alike. Watched from outside with strace.
TEST_F(Save, SyncsTheFileThenTheNameBeforeReturning) {
    if (shell("strace -o /dev/null true 2>/dev/null") != 0) GTEST_SKIP() << "strace cannot trace here";
    for (bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "replacing" : "new");
        const std::string target = path("plano.dxf"), log = path("trace.log");
        if (!replacing) std::filesystem::remove(target);
        // The leak checker cannot run under a tracer: off for the traced save alone.
        ASSERT_EQ(shell("ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" strace -f -e "
                        "trace=openat,fsync,fdatasync,linkat,renameat,renameat2 -o '" +
                        log + "' '" + kHelper + "' 2000 '" + target + "'"),
                  0);
        std::ifstream in(log);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        if (std::getenv("BREXO_SHOW_TRACE")) std::system(("cat '" + log + "'").c_str());
        std::filesystem::remove(log);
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

// A save killed at any moment leaves the old drawing or the new one, whole,
// and nothing else in the folder.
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
        EXPECT_EQ(listing(dir), std::vector<std::string>{"plano.dxf"}) << "round " << round;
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
