// The drawing host under load: 100,000 mixed entities added, then saved as
// DXF (a new file, one replaced, one of two names rewritten in place) and
// opened again. Save and open print their rates against their goals
// and the write floor of the saved file; a sweep from 10,000 to 1,000,000
// entities prints how far the time per entity drifts.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/write_floor.h"
#include "platform/acad/acad.h"

namespace {

constexpr int kEntities = 100000;

// Lines, 2D polylines with a bulge, texts, arcs, circles and a dimension
// now and then, as a large plan holds them.
void fill(acad::Document& doc, int count = kEntities) {
    auto& ms = doc.ModelSpace();
    doc.Layers().Add("portico")->Color(151);
    for (int i = 0; i < count; ++i) {
        double x = (i % 1000) * 100.0, y = (i / 1000) * 100.0;
        switch (i % 10) {
            case 0:
            case 1:
            case 2:
            case 3:
                ms.AddLine({x, y, 0}, {x + 80, y + 40, 0});
                break;
            case 4:
            case 5: {
                auto p = ms.AddPolyline({x, y, 0, x + 50, y, 0, x + 50, y + 50, 0, x, y, 0});
                p->SetBulge(1, 0.4);
                p->Layer("portico");
                break;
            }
            case 6:
                ms.AddText("NAVE " + std::to_string(i), {x, y, 0}, 25);
                break;
            case 7:
                ms.AddArc({x, y, 0}, 30, 0.1, 2.5);
                break;
            case 8:
                ms.AddCircle({x, y, 0}, 12);
                break;
            case 9:
                if (i % 100 == 9)
                    ms.AddDimAligned({x, y, 0}, {x + 90, y, 0}, {x + 45, y + 20, 0});
                else
                    ms.AddLightWeightPolyline({x, y, x + 10, y + 10, x + 20, y});
                break;
        }
    }
}

constexpr double kSaveGoal = 1.5e6;  // entities per second, at least
constexpr double kOpenGoal = 1.0e6;  // entities per second, at least
constexpr double kDriftGoal = 0.20;  // time per entity across sizes, at most

double seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}
// Rate (entities per second, wall clock) against its goal: ratio >= 1 meets it.
void reportRate(benchmark::State& state, const std::vector<double>& times, int count, double goal) {
    double rate = count / benchfloor::median(times);
    state.counters["M_entidades_s"] = rate / 1e6;
    state.counters["objetivo_M_s"] = goal / 1e6;
    state.counters["veces_objetivo"] = rate / goal;
}

std::string target() { return "/tmp/bench_acad_" + std::to_string(::getpid()) + ".dxf"; }

void BM_AddEntities(benchmark::State& state) {
    for (auto _ : state) {
        acad::Document doc;
        fill(doc);
        benchmark::DoNotOptimize(doc.ModelSpace().Count());
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}

void BM_SaveDxf(benchmark::State& state) {
    acad::Document doc;
    fill(doc);
    std::string path = target();
    std::vector<double> times, over;
    for (auto _ : state) {
        // A new file, as the floor writes one; then the same drawing saved
        // over it (on the disk before it replaces it), reported apart.
        std::remove(path.c_str());
        auto t0 = std::chrono::steady_clock::now();
        doc.SaveAs(path);
        times.push_back(seconds(t0));
        t0 = std::chrono::steady_clock::now();
        doc.SaveAs(path);
        over.push_back(seconds(t0));
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
    reportRate(state, times, kEntities, kSaveGoal);
    state.counters["M_entidades_s_encima"] = kEntities / benchfloor::median(over) / 1e6;
    double floor = benchfloor::writeSeconds(path);
    state.counters["suelo_escritura_ms"] = floor * 1e3;
    state.counters["veces_suelo"] = benchfloor::median(times) / floor;
    std::remove(path.c_str());
}

// The same drawing saved over a file of two names: rewritten in place once
// its complete copy lies beside it, the file held alone meanwhile.
void BM_SaveInPlace(benchmark::State& state) {
    acad::Document doc;
    fill(doc);
    const std::string path = target(), other = path + ".otro";
    doc.SaveAs(path);
    std::remove(other.c_str());
    if (::link(path.c_str(), other.c_str()) != 0) {
        state.SkipWithError("no second name");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        doc.SaveAs(path);
        times.push_back(seconds(t0));
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
    reportRate(state, times, kEntities, kSaveGoal);
    std::remove(other.c_str());
    std::remove(path.c_str());
}

void BM_OpenDxf(benchmark::State& state) {
    std::string path = target();
    {
        acad::Document doc;
        fill(doc);
        doc.SaveAs(path);
    }
    std::vector<double> times;
    for (auto _ : state) {
        acad::Document doc;
        auto t0 = std::chrono::steady_clock::now();
        doc.Open(path);
        times.push_back(seconds(t0));
        benchmark::DoNotOptimize(doc.ModelSpace().Count());
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
    reportRate(state, times, kEntities, kOpenGoal);
    std::remove(path.c_str());
}

void BM_AddAndSave(benchmark::State& state) {
    std::string path = target();
    for (auto _ : state) {
        acad::Document doc;
        fill(doc);
        doc.SaveAs(path);
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
    struct rusage ru {};
    ::getrusage(RUSAGE_SELF, &ru);
    state.counters["peak_rss_MB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
    std::remove(path.c_str());
}

// Save and open of 10,000, 100,000 and 1,000,000 entities, 25, 9 and 3
// times (small runs more often, so that a pause of the machine weighs less):
// the median time per entity at each size, and the drift (largest over
// smallest, less one) against its goal. Each size is first saved, untimed,
// for at least 100 ms: after a long stretch of work on one thread (the
// benchmarks before) the other processors take a while to answer quickly
// again, and the steady time per entity is what is compared. Those untimed
// saves replace the file, each going to the disk first, and the last timed
// save (a new file) goes a second later: the system is told to write
// everything out (sync) before the timed saves and before the opens, as
// the disk's work, done on this machine's processors, otherwise falls in
// the timing now and then (up to half as slow). Beside them,
// the write floor of each saved file per entity and its drift: the save is
// bound by that write, which the system does more slowly per byte for a
// large file than for a small one; the drift of the save over its floor is
// what the save's own work adds.
void BM_Linearity(benchmark::State& state) {
    const std::string path = target();
    for (auto _ : state) {
        double save[3], open[3], floor[3];
        const int sizes[3] = {10000, 100000, 1000000}, runs[3] = {25, 9, 3};
        for (int k = 0; k < 3; ++k) {
            std::vector<double> s, o;
            {
                acad::Document doc;
                fill(doc, sizes[k]);
                const auto warm = std::chrono::steady_clock::now();
                for (int r = 0; r < 2 || seconds(warm) < 0.1; ++r) doc.SaveAs(path);
                ::sync();
                for (int r = 0; r < runs[k]; ++r) {
                    std::remove(path.c_str());
                    auto t0 = std::chrono::steady_clock::now();
                    doc.SaveAs(path);
                    s.push_back(seconds(t0));
                }
            }
            ::sync();
            for (int r = 0; r < runs[k]; ++r) {
                acad::Document doc;
                auto t0 = std::chrono::steady_clock::now();
                doc.Open(path);
                o.push_back(seconds(t0));
            }
            floor[k] = benchfloor::writeSeconds(path, runs[k]) / sizes[k] * 1e6;
            save[k] = benchfloor::median(s) / sizes[k] * 1e6;
            open[k] = benchfloor::median(o) / sizes[k] * 1e6;
        }
        const char* names[3] = {"10k", "100k", "1M"};
        for (int k = 0; k < 3; ++k) {
            state.counters[std::string("guardar_us_") + names[k]] = save[k];
            state.counters[std::string("abrir_us_") + names[k]] = open[k];
            state.counters[std::string("suelo_us_") + names[k]] = floor[k];
        }
        auto drift = [](const double* v) {
            return *std::max_element(v, v + 3) / *std::min_element(v, v + 3) - 1;
        };
        state.counters["deriva_guardar"] = drift(save);
        state.counters["deriva_abrir"] = drift(open);
        state.counters["deriva_suelo"] = drift(floor);
        double overFloor[3];
        for (int k = 0; k < 3; ++k) overFloor[k] = save[k] / floor[k];
        state.counters["deriva_guardar_sobre_suelo"] = drift(overFloor);
        state.counters["objetivo_deriva_max"] = kDriftGoal;
    }
    std::remove(path.c_str());
}

}  // namespace

BENCHMARK(BM_AddEntities)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDxf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveInPlace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDxf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddAndSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Linearity)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
