/*
 * Gives the drawing tests a few shared tools: run a shell command and capture what it prints,
 * audit saved drawings with an external Python script, make a scratch folder for each test, and
 * read or write whole files. The audit runs through shell. The scratch folder takes the name of
 * the running gtest test, or "acad" when called outside one.
 */
#include "tests/acad/test_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace acadtest {

int shell(const std::string& command, std::string* out) {
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return -1;
    std::string text;
    std::array<char, 4096> buf{};
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) text.append(buf.data(), n);
    const int status = ::pclose(p);
    if (out) *out = text;
    // A command ended by a signal reports -1, the same as one popen could not start.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string auditDxf(const std::string& path) { return auditDxf(std::vector<std::string>{path}); }

std::string auditDxf(const std::vector<std::string>& paths) {
    std::string cmd = "/usr/bin/python3 " BREXO_SOURCE_DIR "/tests/tools/audit_dxf.py";
    for (auto& p : paths) cmd += " '" + p + "'";
    cmd += " 2>&1";
    std::string out;
    const int rc = shell(cmd, &out);
    // A failing run that printed nothing still returns text, so a caller checking for an empty
    // report never mistakes it for a pass.
    if (rc != 0 && out.empty()) out = "audit failed with status " + std::to_string(rc);
    return rc == 0 ? std::string() : out;
}

std::string scratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "acad";
    // Typed and parameterized test names contain '/', which would otherwise add a folder level.
    for (char& c : name)
        if (c == '/') c = '_';
    std::string dir = "/tmp/acad_tests_" + std::to_string(::getpid()) + "_" + name;
    std::string cmd = "rm -rf '" + dir + "' && mkdir -p '" + dir + "'";
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot create " << dir;
    return dir;
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
}

std::string readText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace acadtest
