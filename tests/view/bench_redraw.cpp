// Frame time of a full redraw of a drawing of 100,000 entities (lines,
// polylines with arcs, circles, texts) into a window-sized image, zoomed to
// everything and zoomed in; and of a 100 x 100 array of a block of four such
// entities against the same 40,000 entities drawn one by one. The medians of
// several runs are printed last against their goals.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/view/palette.h"
#include "platform/view/render.h"

static void llenar(acad::Document& doc, int n) {
    auto& ms = doc.ModelSpace();
    for (int i = 0; i < n; ++i) {
        const double x = (i % 400) * 100.0, y = (i / 400) * 100.0;
        switch (i % 4) {
            case 0:
                ms.AddLine({x, y, 0}, {x + 80, y + 60, 0});
                break;
            case 1: {
                auto p = ms.AddLightWeightPolyline({x, y, x + 50, y, x + 50, y + 50});
                p->SetBulge(1, 0.4);
                break;
            }
            case 2:
                ms.AddCircle({x + 40, y + 40, 0}, 30);
                break;
            case 3:
                ms.AddText("P" + std::to_string(i), {x, y, 0}, 20);
                break;
        }
    }
}

static void BM_Redibujo(benchmark::State& state) {
    static acad::Document* doc = [] {
        auto* d = new acad::Document;
        llenar(*d, 100000);
        return d;
    }();
    const QSize size(1600, 1000);
    // Zoomed to everything (the worst case: nothing is culled) or to a
    // detail; or zoomed to everything right after a change of the drawing,
    // when what the window keeps of each entity is made again.
    const bool cambio = state.range(0) == 2;
    const bool todo = state.range(0) != 1;
    view::ViewTransform t = view::ViewTransform::fit(view::drawingExtents(*doc), size);
    if (!todo) t.scale *= 20;
    QImage img(size, QImage::Format_RGB32);
    // The window keeps the entities' extents between frames.
    view::ExtentsCache extents;
    for (auto _ : state) {
        if (cambio) extents.valid = false;
        img.fill(view::backgroundColor());
        QPainter qp(&img);
        view::QtPainter painter(qp, t);
        view::renderDocument(*doc, painter, {}, &extents);
    }
    state.SetLabel(cambio ? "zoom all, after a change" : todo ? "zoom all" : "zoomed in x20");
}

// An array of 100 x 100 copies, 100 apart, of a block of four entities
// within its 100 x 100 cell: a line, a polyline with an arc, a circle and a
// text; against the same 40,000 entities each in model space. Small: each
// entity in a corner of the cell and under two pixels at zoom all (dots,
// as the entities of a drawing seen whole mostly are); large: spread over
// the cell (the line, the polyline and the circle drawn).
struct Bloque {
    double linea[4];      // from, to
    double polilinea[6];  // three vertices, an arc from the second
    double circulo[3];    // centre, radius
    double texto[3];      // insertion point, height
};
constexpr Bloque kBloques[2] = {
    {{0, 0, 20, 15}, {70, 0, 80, 0, 80, 20}, {10, 80, 8}, {70, 80, 15}},
    {{0, 0, 80, 60}, {0, 70, 40, 70, 40, 95}, {70, 30, 25}, {50, 80, 15}},
};
constexpr int kLado = 100;
constexpr double kPaso = 100;

// A drawing holding only the array of block B (as another program writes it).
static acad::Document* arreglo(const Bloque& b) {
    QTemporaryDir dir;
    const std::string ruta = dir.filePath("arreglo.dxf").toStdString();
    {
        std::ofstream f(ruta);
        f << "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nCELDA\n70\n0\n10\n0\n20\n0\n30\n0\n";
        f << "0\nLINE\n8\n0\n10\n"
          << b.linea[0] << "\n20\n"
          << b.linea[1] << "\n11\n"
          << b.linea[2] << "\n21\n"
          << b.linea[3] << "\n";
        f << "0\nLWPOLYLINE\n8\n0\n90\n3\n70\n0\n10\n"
          << b.polilinea[0] << "\n20\n"
          << b.polilinea[1] << "\n10\n"
          << b.polilinea[2] << "\n20\n"
          << b.polilinea[3] << "\n42\n0.4\n10\n"
          << b.polilinea[4] << "\n20\n"
          << b.polilinea[5] << "\n";
        f << "0\nCIRCLE\n8\n0\n10\n"
          << b.circulo[0] << "\n20\n"
          << b.circulo[1] << "\n40\n"
          << b.circulo[2] << "\n";
        f << "0\nTEXT\n8\n0\n10\n"
          << b.texto[0] << "\n20\n"
          << b.texto[1] << "\n40\n"
          << b.texto[2] << "\n1\nP1\n";
        f << "0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nCELDA\n10\n0\n20\n0\n"
          << "70\n"
          << kLado << "\n71\n"
          << kLado << "\n44\n"
          << kPaso << "\n45\n"
          << kPaso << "\n0\nENDSEC\n0\nEOF\n";
    }
    auto* d = new acad::Document;
    d->Open(ruta);
    return d;
}

// The same entities, each in model space where its copy places it.
static acad::Document* explotado(const Bloque& b) {
    auto* d = new acad::Document;
    auto& ms = d->ModelSpace();
    for (int j = 0; j < kLado; ++j)
        for (int i = 0; i < kLado; ++i) {
            const double x = i * kPaso, y = j * kPaso;
            ms.AddLine({x + b.linea[0], y + b.linea[1], 0}, {x + b.linea[2], y + b.linea[3], 0});
            auto p = ms.AddLightWeightPolyline({x + b.polilinea[0], y + b.polilinea[1], x + b.polilinea[2],
                                                y + b.polilinea[3], x + b.polilinea[4], y + b.polilinea[5]});
            p->SetBulge(1, 0.4);
            ms.AddCircle({x + b.circulo[0], y + b.circulo[1], 0}, b.circulo[2]);
            ms.AddText("P1", {x + b.texto[0], y + b.texto[1], 0}, b.texto[2]);
        }
    return d;
}

// Arg: the block (0 small, 1 large) times 2, plus 1 for it exploded.
static void BM_Arreglo(benchmark::State& state) {
    static acad::Document* docs[4] = {};
    const auto k = static_cast<size_t>(state.range(0));
    const Bloque& bloque = kBloques[k / 2];
    const bool explotada = k % 2 == 1;
    if (!docs[k]) docs[k] = explotada ? explotado(bloque) : arreglo(bloque);
    acad::Document& doc = *docs[k];
    const QSize size(1600, 1000);
    const view::ViewTransform t = view::ViewTransform::fit(view::drawingExtents(doc), size);
    QImage img(size, QImage::Format_RGB32);
    view::ExtentsCache extents;
    for (auto _ : state) {
        img.fill(view::backgroundColor());
        QPainter qp(&img);
        view::QtPainter painter(qp, t);
        view::renderDocument(doc, painter, {}, &extents);
    }
    state.SetLabel(std::string("zoom all, ") + (k / 2 == 0 ? "small" : "large") + " entities, " +
                   (explotada ? "exploded" : "100 x 100 array"));
}

namespace {

// The frame-time goals: each benchmark's median (or its single run) against them.
struct Meta {
    const char* benchmark;
    const char* que;
    double ms;
};
constexpr Meta kMetas[] = {
    {"BM_Redibujo/0", "zoom-all redraw of 100,000 entities", 8.0},
    {"BM_Redibujo/1", "zoomed-in redraw of 100,000 entities", 4.0},
};

class Informe : public benchmark::ConsoleReporter {
public:
    Informe() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const bool mediana = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Aggregate && !mediana) continue;
            std::string nombre = r.run_name.function_name + "/" + r.run_name.args;
            double ms = r.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                        benchmark::GetTimeUnitMultiplier(r.time_unit);
            // A median replaces the single runs it summarises.
            auto it = std::find_if(medidas_.begin(), medidas_.end(),
                                   [&](const auto& m) { return m.first == nombre; });
            if (it == medidas_.end())
                medidas_.emplace_back(nombre, ms);
            else if (mediana)
                it->second = ms;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nGoals (ratio = measured / goal, at most 1):\n");
        for (const Meta& m : kMetas) {
            auto it = std::find_if(medidas_.begin(), medidas_.end(),
                                   [&](const auto& x) { return x.first == m.benchmark; });
            if (it == medidas_.end()) continue;
            std::printf("  %-38s %7.2f ms per frame   goal <= %4.1f ms   ratio %.2f  %s\n", m.que, it->second,
                        m.ms, it->second / m.ms, it->second <= m.ms ? "met" : "NOT MET");
        }
        // An array's copies against the same entities drawn one by one.
        for (int k : {0, 2}) {
            const double* arreglo = medida(("BM_Arreglo/" + std::to_string(k)).c_str());
            const double* explotado = medida(("BM_Arreglo/" + std::to_string(k + 1)).c_str());
            if (!arreglo || !explotado) continue;
            const double r = *arreglo / *explotado;
            std::printf(
                "  %-38s %7.2f ms per frame   goal <= 2 x %.2f ms   ratio %.2f  %s\n",
                k == 0 ? "array of small entities vs exploded" : "array of large entities vs exploded",
                *arreglo, *explotado, r / 2, r <= 2 ? "met" : "NOT MET");
        }
    }

private:
    const double* medida(const char* nombre) const {
        auto it =
            std::find_if(medidas_.begin(), medidas_.end(), [&](const auto& x) { return x.first == nombre; });
        return it == medidas_.end() ? nullptr : &it->second;
    }
    std::vector<std::pair<std::string, double>> medidas_;
};

}  // namespace

// --frames=N: each benchmark draws exactly N frames, once, so that the
// whole process does a fixed amount of work (for timing it from outside,
// against another build). Otherwise the medians of several runs.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<char*> args;
    long frames = 0;
    bool repeticiones = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--frames=", 9) == 0) {
            frames = std::strtol(argv[i] + 9, nullptr, 10);
            continue;
        }
        repeticiones = repeticiones || std::strstr(argv[i], "benchmark_repetitions");
        args.push_back(argv[i]);
    }
    static char rep[] = "--benchmark_repetitions=7";
    static char agregados[] = "--benchmark_report_aggregates_only=true";
    if (!repeticiones && frames <= 0) {
        args.push_back(rep);
        args.push_back(agregados);
    }
    auto* redibujo = benchmark::RegisterBenchmark("BM_Redibujo", BM_Redibujo);
    redibujo->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
    auto* arreglo = benchmark::RegisterBenchmark("BM_Arreglo", BM_Arreglo);
    arreglo->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
    if (frames > 0)
        for (benchmark::internal::Benchmark* b : {redibujo, arreglo}) b->Iterations(frames)->Repetitions(1);
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    return 0;
}
