// What a save is measured against: a plain write of the same bytes to a new
// file in the same folder, as durable as a save, timed in the same run.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace benchfloor {

// Median seconds of RUNS plain writes of the bytes of the file at PATH to a
// new file beside it, made as durable as a save makes a drawing: written,
// synced, renamed into place, and its folder synced (then removed).
inline double writeSeconds(const std::string& path, int runs = 7) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string temp = path + ".suelo.tmp", copy = path + ".suelo";
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd >= 0) {
            for (size_t done = 0; done < bytes.size();) {
                ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
            ::fsync(fd);
            ::close(fd);
            std::rename(temp.c_str(), copy.c_str());
            int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (dir >= 0) {
                ::fsync(dir);
                ::close(dir);
            }
        }
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        std::remove(copy.c_str());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Times from the generator's entry call to the saved drawing, one per
// iteration; reported against the write floor of the saved file.
struct EntryToSaved {
    std::vector<double> seconds;
    std::chrono::steady_clock::time_point t0;

    void start() { t0 = std::chrono::steady_clock::now(); }
    void stop() {
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    // Counters: the median time, the floor, their ratio and the ratio's goal
    // (at most GOAL times the floor). Call while the saved file is still there.
    void report(benchmark::State& state, const std::string& path, double goal = 5) const {
        double t = median(seconds), floor = writeSeconds(path);
        state.counters["entrada_a_dxf_ms"] = t * 1e3;
        state.counters["suelo_escritura_ms"] = floor * 1e3;
        state.counters["veces_suelo"] = floor > 0 ? t / floor : 0;
        state.counters["objetivo_veces_max"] = goal;
    }
};

}  // namespace benchfloor
