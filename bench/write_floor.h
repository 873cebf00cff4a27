// What a save is measured against: a plain buffered write of the same bytes
// to a new file in the same folder, timed in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace benchfloor {

// Median seconds of RUNS buffered writes of the bytes of the file at PATH to
// a new file beside it (opened, written, closed, then removed).
inline double writeSeconds(const std::string& path, int runs = 7) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string copy = path + ".suelo";
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        if (std::FILE* f = std::fopen(copy.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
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
    void stop() { seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count()); }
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
