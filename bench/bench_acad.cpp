// The drawing host under load: 100,000 mixed entities added, then saved as DXF.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/acad/acad.h"

namespace {

constexpr int kEntities = 100000;

// Lines, 2D polylines with a bulge, texts, arcs, circles and a dimension
// now and then, as a large plan holds them.
void fill(acad::Document& doc) {
    auto& ms = doc.ModelSpace();
    doc.Layers().Add("portico")->Color(151);
    for (int i = 0; i < kEntities; ++i) {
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
    for (auto _ : state) doc.SaveAs(path);
    state.SetItemsProcessed(state.iterations() * kEntities);
    std::remove(path.c_str());
}

void BM_OpenDxf(benchmark::State& state) {
    std::string path = target();
    {
        acad::Document doc;
        fill(doc);
        doc.SaveAs(path);
    }
    for (auto _ : state) {
        acad::Document doc;
        doc.Open(path);
        benchmark::DoNotOptimize(doc.ModelSpace().Count());
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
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

}  // namespace

BENCHMARK(BM_AddEntities)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDxf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDxf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddAndSave)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
