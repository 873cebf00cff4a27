// Saves a drawing of N lines to PATH as the program saves, for the tests that
// watch a save from outside: its system calls, a kill while it saves, a save
// by a user without rights. Prints the error and exits 1 when the save fails.
// Usage: save_helper N PATH [UID]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/acad/acad.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: save_helper N PATH [UID]\n");
        return 2;
    }
    if (argc > 3) {
        const auto id = static_cast<uid_t>(std::atoi(argv[3]));
        if (::setgid(id) != 0 || ::setuid(id) != 0) return 2;
    }
    acad::Document d;
    const int n = std::atoi(argv[1]);
    for (int i = 0; i < n; ++i) d.ModelSpace().AddLine({1.0 * i, 0, 0}, {1.0 * i, 1, 0});
    try {
        d.SaveAs(argv[2]);
    } catch (const acad::Error& e) {
        std::printf("%s\n", e.what());
        return 1;
    }
    return 0;
}
