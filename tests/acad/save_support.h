// What the save's tests share: saving raw text as the program saves, what
// opening a file gives, the hidden copies a save leaves, the save's faults.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/acad/acad.h"
#include "platform/acad/file_save.h"
#include "tests/acad/test_support.h"

namespace savetest {

using namespace acad;

inline std::vector<std::string> listing(const std::string& dir) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Saves TEXT as PATH as the program saves a drawing; what the save said
// ("" when it saved).
inline std::string saveWith(const std::string& path, const std::string& text) {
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

// What opening PATH gives: the refusal, or none and what the user is told
// on opening of a newer drawing left beside it.
struct Opened {
    std::string refused, told;
};
inline Opened openFile(const std::string& path) {
    Opened o;
    try {
        Document d;
        d.Open(path);
        o.told = d.UnfinishedSaveText();
    } catch (const Error& e) {
        o.refused = e.what();
    }
    return o;
}

inline std::string openSays(const std::string& path) {
    try {
        Document d;
        d.Open(path);
    } catch (const Error& e) {
        return e.what();
    }
    return {};
}

// The test's faults are taken away whatever the test does.
struct Faults {
    files::seams::Faults& operator*() { return files::seams::faults; }
    ~Faults() { files::seams::faults = {}; }
};

// The hidden copies of this program's saves in DIR.
inline std::vector<std::string> copiesIn(const std::string& dir) {
    std::vector<std::string> found;
    for (const std::string& n : listing(dir))
        if (n.rfind(".brexo", 0) == 0) found.push_back(dir + "/" + n);
    return found;
}

// The text of a drawing of N lines from X0 on, as the program writes it.
inline std::string drawingText(const std::string& dir, int n, double x0) {
    Document d;
    for (int i = 0; i < n; ++i) d.ModelSpace().AddLine({x0 + i, 0, 0}, {x0 + i, 1, 0});
    const std::string side = dir + "/aparte.dxf";
    d.SaveAs(side);
    const std::string text = acadtest::readText(side);
    std::filesystem::remove(side);
    return text;
}

// The date a copy is told with, as the user reads it.
inline std::string toldDate(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return "?";
    struct tm t {};
    char when[64];
    ::localtime_r(&st.st_mtim.tv_sec, &t);
    std::strftime(when, sizeof when, "%d/%m/%Y a las %H:%M:%S", &t);
    return when;
}

// FILE last written SECONDS_AGO.
inline void aged(const std::string& file, time_t secondsAgo) {
    const struct timespec when[2] = {{::time(nullptr) - secondsAgo, 0}, {::time(nullptr) - secondsAgo, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), when, AT_SYMLINK_NOFOLLOW), 0);
}

inline const std::string kHelper = BREXO_SAVE_HELPER;

using acadtest::shell;

// The save helper saves 2000 entities as TARGET under strace, which writes
// the system calls CALLS to LOG; LINES gets them. False when the run failed.
// The leak checker cannot run under a tracer: off for the traced save alone.
inline bool tracedSave(const std::string& calls, const std::string& target, const std::string& log,
                       std::vector<std::string>& lines) {
    if (shell("ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" strace -f -e trace=" + calls + " -o '" + log +
              "' '" + kHelper + "' 2000 '" + target + "'") != 0)
        return false;
    std::ifstream in(log);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    if (std::getenv("BREXO_SHOW_TRACE")) std::system(("cat '" + log + "'").c_str());
    std::filesystem::remove(log);
    return true;
}

class Save : public ::testing::Test {
protected:
    void SetUp() override { dir = acadtest::scratchDir(); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    std::string dir;
};

}  // namespace savetest
