// Frame time of a full redraw of a drawing of 100,000 entities (lines,
// polylines with arcs, circles, texts) into a window-sized image.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>

#include "platform/view/palette.h"
#include "platform/view/render.h"

static void llenar(acad::Document& doc, int n) {
    auto& ms = doc.ModelSpace();
    for (int i = 0; i < n; ++i) {
        const double x = (i % 400) * 100.0, y = (i / 400) * 100.0;
        switch (i % 4) {
        case 0: ms.AddLine({x, y, 0}, {x + 80, y + 60, 0}); break;
        case 1: {
            auto p = ms.AddLightWeightPolyline({x, y, x + 50, y, x + 50, y + 50});
            p->SetBulge(1, 0.4);
            break;
        }
        case 2: ms.AddCircle({x + 40, y + 40, 0}, 30); break;
        case 3: ms.AddText("P" + std::to_string(i), {x, y, 0}, 20); break;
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
    // Zoomed to everything (the worst case: nothing is culled) or to a detail.
    const bool todo = state.range(0) == 0;
    view::ViewTransform t = view::ViewTransform::fit(view::drawingExtents(*doc), size);
    if (!todo) t.scale *= 20;
    QImage img(size, QImage::Format_RGB32);
    // The window keeps the entities' extents between frames.
    view::ExtentsCache extents;
    for (auto _ : state) {
        img.fill(view::backgroundColor());
        QPainter qp(&img);
        view::QtPainter painter(qp, t);
        view::renderDocument(*doc, painter, {}, &extents);
    }
    state.SetLabel(todo ? "zoom all" : "zoomed in x20");
}
BENCHMARK(BM_Redibujo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
