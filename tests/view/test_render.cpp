// Rendering offscreen: every entity kind lands where it lies, and nothing
// lands anywhere else.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>

#include "platform/view/palette.h"
#include "platform/view/render.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Each entity is drawn inside its own 100 x 100 cell of a grid with 50-unit
// gaps; the ray runs along its own row to the right.
struct Celda {
    const char* kind;
    QRectF area;  // drawing units
};

QRectF celda(int col, int row) { return QRectF(col * 150.0, row * 150.0, 100, 100); }

std::vector<Celda> dibujarTodo(acad::Document& doc, const QString& blockPath) {
    auto& ms = doc.ModelSpace();
    std::vector<Celda> c;
    auto add = [&](const char* k, int col, int row) {
        c.push_back({k, celda(col, row)});
        return celda(col, row);
    };
    QRectF r = add("line", 0, 0);
    ms.AddLine({r.left() + 10, r.top() + 10, 0}, {r.right() - 10, r.bottom() - 10, 0});

    r = add("polyline with arc and width", 1, 0);
    auto pl = ms.AddLightWeightPolyline(
        {r.left() + 10, r.top() + 50, r.left() + 50, r.top() + 50, r.right() - 10, r.top() + 50});
    pl->SetBulge(1, 0.8);
    pl->SetWidth(0, 4, 8);

    r = add("old polyline", 2, 0);
    ms.AddPolyline({r.left() + 10, r.top() + 10, 0, r.right() - 10, r.top() + 10, 0, r.right() - 10,
                    r.bottom() - 10, 0});

    r = add("arc", 3, 0);
    ms.AddArc({r.center().x(), r.center().y(), 0}, 40, 0, kPi);

    r = add("circle", 0, 1);
    ms.AddCircle({r.center().x(), r.center().y(), 0}, 40);

    r = add("text", 1, 1);
    auto t = ms.AddText("COTA", {r.left() + 10, r.top() + 30, 0}, 20);
    (void)t;

    r = add("rotated centred text", 2, 1);
    auto t2 = ms.AddText("EJE", {r.center().x(), r.center().y(), 0}, 15);
    t2->Alignment(acad::acAlignmentMiddleCenter);
    t2->TextAlignmentPoint({r.center().x(), r.center().y(), 0});
    t2->Rotation(kPi / 2);

    r = add("solid hatch", 3, 1);
    auto boundary =
        ms.AddLightWeightPolyline({r.left() + 20, r.top() + 20, r.right() - 20, r.top() + 20, r.right() - 20,
                                   r.bottom() - 20, r.left() + 20, r.bottom() - 20});
    boundary->Closed(true);
    auto h = ms.AddHatch(1, "SOLID", false);
    h->AppendOuterLoop({boundary});

    r = add("dimension", 0, 2);
    ms.AddDimRotated({r.left() + 10, r.top() + 20, 0}, {r.right() - 10, r.top() + 20, 0},
                     {r.left() + 10, r.top() + 50, 0}, 0);

    r = add("block reference", 1, 2);
    ms.InsertBlock({r.center().x(), r.center().y(), 0}, blockPath.toStdString(), 1, 1, 1, 0);

    r = add("dashed line", 2, 2);
    doc.Linetypes().Load("Trazo_y_punto", "acadiso.lin");
    auto dl = ms.AddLine({r.left() + 10, r.center().y(), 0}, {r.right() - 10, r.center().y(), 0});
    dl->Linetype("Trazo_y_punto");
    return c;
}

// DOC rendered through T into a fresh image; CLIPPED sets a clip the size of
// the image, which leaves what is seen alone but makes Qt draw every line and
// dot itself instead of the painter writing the pixels.
QImage pintar(acad::Document& doc, const view::ViewTransform& t, bool clipped = false,
              view::ExtentsCache* cache = nullptr) {
    QImage img(t.device, QImage::Format_RGB32);
    img.fill(view::backgroundColor());
    QPainter qp(&img);
    if (clipped) qp.setClipRect(QRect(QPoint(0, 0), t.device));
    {
        view::QtPainter painter(qp, t);
        view::renderDocument(doc, painter, {}, cache);
    }
    qp.end();
    return img;
}

// A block drawing in DIR: a circle of radius 30, with a small cross inside
// when CRUZ.
QString escribirBloque(const QTemporaryDir& dir, bool cruz) {
    const QString ruta = dir.filePath("bloque.dxf");
    acad::Document b;
    b.ModelSpace().AddCircle({0, 0, 0}, 30);
    if (cruz) b.ModelSpace().AddLine({-20, 0, 0}, {20, 0, 0});
    b.SaveAs(ruta.toStdString());
    return ruta;
}

}  // namespace

TEST(Render, EveryEntityKindLandsInItsCellAndNowhereElse) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString blockPath = escribirBloque(dir, true);
    // Multi-line text comes only from other programs' drawings: read one.
    const QString mtext = dir.filePath("mtext.dxf");
    {
        QFile f(mtext);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "0\nSECTION\n2\nENTITIES\n0\nMTEXT\n8\n0\n10\n460\n20\n390\n30\n0\n40\n10\n41\n80\n71\n1\n"
            "1\nPRIMERA\\PSEGUNDA {\\fArial|b0;B}\n0\nENDSEC\n0\nEOF\n");
    }
    acad::Document doc;
    doc.Open(mtext.toStdString());
    auto celdas = dibujarTodo(doc, blockPath);
    // Its two lines stay in their cell only if the formatting codes are
    // left out of what is drawn.
    celdas.push_back({"multi-line text", celda(3, 2)});
    // A ray along its own row: y = 525, from x = 0 to the right, forever.
    doc.ModelSpace().AddRay({0, 525, 0}, {1, 525, 0});

    // The grid spans 0..550 by 0..550; one drawing unit per pixel, plus margin.
    view::ViewTransform t;
    t.center = QPointF(300, 300);
    t.scale = 1.0;
    t.device = QSize(640, 640);
    QImage img = pintar(doc, t);
    const QRgb bg = view::backgroundColor().rgb();
    auto inked = [&](const QRectF& drawingArea) {
        const QRectF dev =
            QRectF(t.toDevice(drawingArea.topLeft()), t.toDevice(drawingArea.bottomRight())).normalized();
        int n = 0;
        for (int y = std::max(0, int(dev.top())); y <= std::min(img.height() - 1, int(dev.bottom())); ++y)
            for (int x = std::max(0, int(dev.left())); x <= std::min(img.width() - 1, int(dev.right())); ++x)
                n += img.pixel(x, y) != bg;
        return n;
    };
    for (const Celda& c : celdas) {
        SCOPED_TRACE(c.kind);
        EXPECT_GT(inked(c.area), 20);
    }
    // The ray: its row from its base to the image's right edge.
    const QRectF rayo(0, 520, 10000, 10);
    EXPECT_GT(inked(QRectF(400, 520, 1000, 10)), 100);  // reaches far right
    // Nothing outside the cells and the ray's row.
    int fuera = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (img.pixel(x, y) == bg) continue;
            const QPointF p = t.toDrawing(QPointF(x + 0.5, y + 0.5));
            bool dentro = rayo.adjusted(-2, -2, 2, 2).contains(p);
            for (const Celda& c : celdas) dentro = dentro || c.area.adjusted(-2, -2, 2, 2).contains(p);
            fuera += !dentro;
        }
    EXPECT_EQ(fuera, 0);
    // Nothing left of the ray's base: a ray is not a line.
    EXPECT_EQ(inked(QRectF(-50, 520, 45, 10)), 0);
}

TEST(Render, ColoursFollowEntityThenLayer) {
    acad::Document doc;
    auto capa = doc.Layers().Add("cotas");
    capa->Color(1);  // red
    auto porCapa = doc.ModelSpace().AddLine({0, 0, 0}, {100, 0, 0});
    porCapa->Layer("cotas");
    auto propio = doc.ModelSpace().AddLine({0, 50, 0}, {100, 50, 0});
    propio->Layer("cotas");
    propio->Color(3);  // green, whatever the layer says
    view::ViewTransform t;
    t.center = QPointF(50, 25);
    t.scale = 2;
    t.device = QSize(300, 200);
    QImage img = pintar(doc, t);
    const QPoint a = t.toDevice(QPointF(50, 0)).toPoint();
    const QPoint b = t.toDevice(QPointF(50, 50)).toPoint();
    auto colourNear = [&](QPoint p) {
        for (int dy = -1; dy <= 1; ++dy)
            if (img.pixel(p.x(), p.y() + dy) != view::backgroundColor().rgb())
                return QColor(img.pixel(p.x(), p.y() + dy));
        return QColor();
    };
    EXPECT_EQ(colourNear(a), view::aciColor(1));
    EXPECT_EQ(colourNear(b), view::aciColor(3));
}

TEST(Render, PaletteAndBulges) {
    struct Caso {
        int index;
        QColor rgb;
    };
    const Caso colores[] = {
        {1, QColor(255, 0, 0)},    {2, QColor(255, 255, 0)},     {3, QColor(0, 255, 0)},
        {5, QColor(0, 0, 255)},    {7, QColor(255, 255, 255)},   {8, QColor(128, 128, 128)},
        {10, QColor(255, 0, 0)},   {11, QColor(255, 127, 127)},  {14, QColor(127, 0, 0)},
        {250, QColor(51, 51, 51)}, {255, QColor(255, 255, 255)}, {256, QColor(255, 255, 255)}};
    for (const Caso& c : colores) {
        SCOPED_TRACE(c.index);
        const QColor got = view::aciColor(c.index);
        EXPECT_NEAR(got.red(), c.rgb.red(), 1);
        EXPECT_NEAR(got.green(), c.rgb.green(), 1);
        EXPECT_NEAR(got.blue(), c.rgb.blue(), 1);
    }
    // Bulge 1 from (0,0) to (2,0) is the half circle below the chord
    // (counter-clockwise); -1 the one above; 0.5 stays within its sagitta.
    struct Arco {
        double bulge;
        double yExtremo;  // the y the arc reaches furthest from the chord
    };
    for (const Arco& a : {Arco{1, -1}, Arco{-1, 1}, Arco{0.5, -0.5}, Arco{-0.5, 0.5}}) {
        SCOPED_TRACE(a.bulge);
        view::Path path;
        view::appendBulgeArc(path, {0, 0}, {2, 0}, a.bulge, 0.001);
        double extremo = 0;
        for (const QPointF& p : path)
            if (std::fabs(p.y()) > std::fabs(extremo)) extremo = p.y();
        EXPECT_NEAR(extremo, a.yExtremo, 1e-3);
        EXPECT_EQ(path.back(), QPointF(2, 0));
    }
}

TEST(Render, ImageExportIsZoomedToEverything) {
    QTemporaryDir dir;
    acad::Document doc;
    doc.ModelSpace().AddLine({1000, 1000, 0}, {5000, 3000, 0});
    const QString png = dir.filePath("dibujo.png");
    ASSERT_TRUE(view::savePng(doc, png, QSize(400, 300)));
    QImage img(png);
    ASSERT_EQ(img.size(), QSize(400, 300));
    // The line's two ends are near the image's margins: it fills the view.
    auto inkedColumn = [&](int x) {
        for (int y = 0; y < img.height(); ++y)
            if (img.pixel(x, y) != view::backgroundColor().rgb()) return true;
        return false;
    };
    EXPECT_TRUE(inkedColumn(30));
    EXPECT_TRUE(inkedColumn(370));
    EXPECT_FALSE(inkedColumn(5));
    EXPECT_FALSE(inkedColumn(395));
}

namespace {

// Inked pixels of A with no pixel of the same colour within one pixel in B.
int sinPareja(const QImage& a, const QImage& b) {
    const QRgb bg = view::backgroundColor().rgb();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb c = a.pixel(x, y);
            if (c == bg) continue;
            bool pareja = false;
            for (int dy = -1; dy <= 1 && !pareja; ++dy)
                for (int dx = -1; dx <= 1 && !pareja; ++dx)
                    pareja = b.valid(x + dx, y + dy) && b.pixel(x + dx, y + dy) == c;
            n += !pareja;
        }
    return n;
}

}  // namespace

// Lines and dots written straight into the image land where Qt's own drawing
// puts them, in the same colours, seen whole, zoomed in and from far away.
TEST(Render, PixelsWrittenDirectlyMatchQtsOwnDrawing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString blockPath = escribirBloque(dir, false);
    acad::Document doc;
    dibujarTodo(doc, blockPath);
    auto capa = doc.Layers().Add("rojo");
    capa->Color(1);
    for (int i = 0; i < 40; ++i) {
        auto l = doc.ModelSpace().AddLine({i * 13.0, -40, 0}, {i * 13.0 + 9, -40 + (i % 7) * 3.0, 0});
        if (i % 2) l->Layer("rojo");
        if (i % 5 == 0) l->Color(3);
    }
    struct Caso {
        const char* como;
        double escala;  // pixels per drawing unit
        QPointF centro;
    };
    const Caso casos[] = {
        {"seen whole", 1.0, {300, 250}},
        {"zoomed in on a corner", 3.7, {120, 80}},
        {"from far away: most entities are dots", 0.02, {300, 250}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        view::ViewTransform t;
        t.center = c.centro;
        t.scale = c.escala;
        t.device = QSize(640, 480);
        const QImage directa = pintar(doc, t);
        const QImage qt = pintar(doc, t, true);
        EXPECT_EQ(sinPareja(directa, qt), 0);
        EXPECT_EQ(sinPareja(qt, directa), 0);
    }
}

// Entities smaller than a pixel are dots of their own colour, by layer or
// their own, where they lie; so are texts too small to read.
TEST(Render, EntitiesSmallerThanAPixelAreDotsOfTheirColour) {
    acad::Document doc;
    doc.Layers().Add("rojo")->Color(1);
    doc.Layers().Add("verde")->Color(3);
    struct Punto {
        QPointF donde;
        int color;
    };
    std::vector<Punto> puntos;
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 20; ++j) {
            const double x = i * 40.0 + 20, y = j * 40.0 + 20;
            acad::EntityPtr e;
            switch ((i + j) % 4) {
                case 0:
                    e = doc.ModelSpace().AddCircle({x, y, 0}, 2);
                    break;
                case 1:
                    e = doc.ModelSpace().AddLine({x - 2, y - 2, 0}, {x + 2, y + 2, 0});
                    break;
                case 2:
                    e = doc.ModelSpace().AddLightWeightPolyline({x - 2, y, x + 2, y, x + 2, y + 2});
                    break;
                case 3:
                    e = doc.ModelSpace().AddText("T", {x, y, 0}, 2);
                    break;
            }
            int color = 7;
            if (j % 3 == 1) {
                e->Layer("rojo");
                color = 1;
            } else if (j % 3 == 2) {
                e->Layer("verde");
                color = 3;
            }
            if (i % 7 == 3) {
                e->Color(5);
                color = 5;
            }
            puntos.push_back({QPointF(x, y), color});
        }
    // 40 units are 4 pixels: every entity is under half a pixel.
    view::ViewTransform t;
    t.center = QPointF(600, 400);
    t.scale = 0.1;
    t.device = QSize(160, 120);
    const QImage img = pintar(doc, t);
    int mal = 0;
    for (const Punto& p : puntos) {
        const QPointF d = t.toDevice(p.donde);
        bool visto = false;
        for (int dy = -1; dy <= 1 && !visto; ++dy)
            for (int dx = -1; dx <= 1 && !visto; ++dx)
                visto = img.valid(int(d.x()) + dx, int(d.y()) + dy) &&
                        QColor(img.pixel(int(d.x()) + dx, int(d.y()) + dy)) == view::aciColor(p.color);
        mal += !visto;
    }
    EXPECT_EQ(mal, 0);
}

// The window keeps one cache between frames; each change of the drawing
// shows in the next frame.
TEST(Render, TheNextFrameShowsEachChangeOfTheDrawing) {
    struct Caso {
        const char* como;
        std::function<void(acad::Document&, const acad::EntityPtr&)> cambio;
        QPointF donde;             // where to look, drawing units
        std::optional<int> color;  // the colour seen there; none: nothing drawn
    };
    const Caso casos[] = {
        {"the layer's colour",
         [](acad::Document& d, const acad::EntityPtr&) { d.Layers().Item("capa")->Color(2); },
         {50, 10},
         2},
        {"the entity's colour", [](acad::Document&, const acad::EntityPtr& e) { e->Color(4); }, {50, 10}, 4},
        {"back to its layer's colour",
         [](acad::Document&, const acad::EntityPtr& e) { e->Color(acad::acByLayer); },
         {50, 10},
         1},
        {"moved",
         [](acad::Document&, const acad::EntityPtr& e) {
             e->Move({0, 0, 0}, {0, 30, 0});
         },
         {50, 40},
         6},
        {"erased", [](acad::Document&, const acad::EntityPtr& e) { e->Delete(); }, {50, 10}, std::nullopt},
        {"on another layer", [](acad::Document&, const acad::EntityPtr& e) { e->Layer("0"); }, {50, 10}, 7},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        acad::Document doc;
        doc.Layers().Add("capa")->Color(1);
        auto linea = doc.ModelSpace().AddLine({0, 10, 0}, {100, 10, 0});
        linea->Layer("capa");
        if (std::string(c.como) == "back to its layer's colour") linea->Color(6);
        if (std::string(c.como) == "moved") linea->Color(6);
        // Many small entities around, so that the frame uses dots and culling.
        for (int i = 0; i < 200; ++i) doc.ModelSpace().AddCircle({i * 0.5, -20, 0}, 0.1);
        view::ViewTransform t;
        t.center = QPointF(50, 10);
        t.scale = 2;
        t.device = QSize(240, 200);
        view::ExtentsCache cache;
        pintar(doc, t, false, &cache);
        c.cambio(doc, linea);
        const QImage img = pintar(doc, t, false, &cache);
        const QPointF d = t.toDevice(c.donde);
        std::optional<int> visto;
        for (int dy = -1; dy <= 1; ++dy) {
            const QRgb px = img.pixel(int(d.x()), int(d.y()) + dy);
            if (px == view::backgroundColor().rgb()) continue;
            for (int k = 1; k < 256; ++k)
                if (view::aciColor(k).rgb() == px) {
                    visto = k;
                    break;
                }
        }
        EXPECT_EQ(visto, c.color);
    }
}

// A line drawn from what the frame keeps of it runs between its own two ends,
// whichever way it slopes; a text too small to read is a dot at the point it
// is placed by, however wide it is.
TEST(Render, LinesKeepTheirSlopeAndUnreadableTextsAreDots) {
    struct Linea {
        acad::Point a, b;
    };
    const Linea lineas[] = {
        {{0, 0, 0}, {100, 50, 0}},  // rising
        {{100, 50, 0}, {0, 0, 0}},  // rising, drawn backwards
        {{0, 50, 0}, {100, 0, 0}},  // falling
        {{100, 0, 0}, {0, 50, 0}},  // falling, drawn backwards
    };
    for (const Linea& l : lineas) {
        SCOPED_TRACE(testing::Message()
                     << "(" << l.a.x << ", " << l.a.y << ") to (" << l.b.x << ", " << l.b.y << ")");
        acad::Document doc;
        doc.ModelSpace().AddLine(l.a, l.b);
        view::ViewTransform t;
        t.center = QPointF(50, 25);
        t.scale = 2;
        t.device = QSize(240, 140);
        const QImage img = pintar(doc, t);
        auto tinta = [&](double x, double y) {
            const QPointF d = t.toDevice(QPointF(x, y));
            for (int dy = -1; dy <= 1; ++dy)
                if (img.pixel(int(d.x()), int(d.y()) + dy) != view::backgroundColor().rgb()) return true;
            return false;
        };
        const bool sube = (l.b.x - l.a.x) * (l.b.y - l.a.y) > 0;
        for (double x : {20.0, 50.0, 80.0}) {
            const double y = sube ? x / 2 : 50 - x / 2;
            EXPECT_TRUE(tinta(x, y)) << "x " << x;
            if (x != 50.0) {
                EXPECT_FALSE(tinta(x, 50 - y)) << "the other diagonal at x " << x;
            }
        }
    }

    acad::Document doc;
    auto texto = doc.ModelSpace().AddText("UN TEXTO BASTANTE LARGO", {0, 0, 0}, 10);
    texto->Alignment(acad::acAlignmentMiddleCenter);
    texto->TextAlignmentPoint({300, 50, 0});
    view::ViewTransform t;
    t.center = QPointF(300, 50);
    t.scale = 0.25;  // capitals 2.5 pixels tall, the text some 40 pixels wide
    t.device = QSize(200, 100);
    const QImage img = pintar(doc, t);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) != view::backgroundColor().rgb();
    EXPECT_EQ(n, 1);
    const QPointF d = t.toDevice(QPointF(300, 50));
    EXPECT_NE(img.pixel(int(d.x() + 0.5), int(d.y() + 0.5)), view::backgroundColor().rgb());
}

// A line's layer changing to a dashed linetype between two frames: the next
// frame dashes it.
TEST(Render, ALayersNewLinetypeShowsInTheNextFrame) {
    acad::Document doc;
    doc.Linetypes().Load("Trazos", "acadiso.lin");
    doc.Layers().Add("ejes");
    auto l = doc.ModelSpace().AddLine({0, 0, 0}, {1000, 0, 0});
    l->Layer("ejes");
    view::ViewTransform t;
    t.center = QPointF(500, 0);
    t.scale = 0.5;
    t.device = QSize(600, 40);
    auto huecos = [&](const QImage& img) {
        const int y = int(t.toDevice(QPointF(0, 0)).y());
        int n = 0;
        for (int x = int(t.toDevice(QPointF(10, 0)).x()); x < int(t.toDevice(QPointF(990, 0)).x()); ++x) {
            bool tinta = false;
            for (int dy = -1; dy <= 1; ++dy)
                tinta = tinta || img.pixel(x, y + dy) != view::backgroundColor().rgb();
            n += !tinta;
        }
        return n;
    };
    view::ExtentsCache cache;
    EXPECT_EQ(huecos(pintar(doc, t, false, &cache)), 0);
    doc.Layers().Item("ejes")->Linetype("Trazos");
    EXPECT_GT(huecos(pintar(doc, t, false, &cache)), 20);
}

namespace {

// Counts what a frame draws, seeing the whole drawing at a coarse pixel.
class CountingPainter : public view::Painter {
public:
    void setColor(const QColor&) override {}
    void setWidth(double) override {}
    void polyline(const view::Path&, bool) override { ++strokes; }
    void fill(const std::vector<view::Path>&) override { ++strokes; }
    void text(const view::TextSpec&) override { ++strokes; }
    QRectF visibleArea() const override { return QRectF(-1e6, -1e6, 2e6, 2e6); }
    double pixelSize() const override { return 1e-3; }
    long strokes = 0;
};

}  // namespace

// References that stand for millions of entities are drawn by their extents
// once a frame's budget is spent: a frame stays short whatever the nesting.
TEST(Render, AFrameNeverExpandsMoreThanItCanDraw) {
    QTemporaryDir dir;
    // Block B0: 2,000 lines; B1: 1,000 references to B0; model: 3 references to B1.
    std::string t = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB0\n70\n0\n10\n0\n20\n0\n30\n0\n";
    for (int i = 0; i < 2000; ++i)
        t += "0\nLINE\n8\n0\n10\n" + std::to_string(i) + "\n20\n0\n11\n" + std::to_string(i) + "\n21\n1\n";
    t += "0\nENDBLK\n8\n0\n0\nBLOCK\n8\n0\n2\nB1\n70\n0\n10\n0\n20\n0\n30\n0\n";
    for (int i = 0; i < 1000; ++i) t += "0\nINSERT\n8\n0\n2\nB0\n10\n0\n20\n" + std::to_string(i * 2) + "\n";
    t += "0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 3; ++i) t += "0\nINSERT\n8\n0\n2\nB1\n10\n" + std::to_string(i * 5000) + "\n20\n0\n";
    t += "0\nENDSEC\n0\nEOF\n";
    const QString path = dir.filePath("anidado.dxf");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(t.data(), static_cast<qint64>(t.size()));
    f.close();
    acad::Document doc;
    doc.Open(path.toStdString());
    CountingPainter p;
    auto t0 = std::chrono::steady_clock::now();
    view::renderDocument(doc, p);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(p.strokes, 3);  // each reference (2 million lines) drawn as its extents
    EXPECT_LT(seconds, 2.0);
}

namespace {

// Keeps every stroke a frame draws, seeing the whole drawing finely.
class RecordingPainter : public view::Painter {
public:
    void setColor(const QColor&) override {}
    void setWidth(double) override {}
    void polyline(const view::Path& p, bool) override { strokes.push_back(p); }
    void fill(const std::vector<view::Path>&) override {}
    void text(const view::TextSpec&) override {}
    QRectF visibleArea() const override { return QRectF(-1e6, -1e6, 2e6, 2e6); }
    double pixelSize() const override { return 1e-3; }
    std::vector<view::Path> strokes;
};

}  // namespace

// The window draws a linetype's dashes, gaps and dots at their lengths, times
// the drawing's and the entity's linetype scales, along the whole line.
TEST(Render, DashesHaveTheirLinetypesLengths) {
    acad::Document doc;
    doc.Linetypes().Load("Trazo_y_punto", "acadiso.lin");  // 12.7, -5.08, 0 (a dot), -5.08
    doc.SetVariable("LTSCALE", 2.0);
    auto l = doc.ModelSpace().AddLine({10, 0, 0}, {250, 0, 0});
    l->Linetype("TRAZO_Y_PUNTO");
    l->LinetypeScale(1.5);
    RecordingPainter p;
    view::renderDocument(doc, p);
    const double s = 3, period = (12.7 + 5.08 + 5.08) * s;
    ASSERT_GE(p.strokes.size(), 6u);
    for (size_t i = 0; i + 1 < 6; i += 2) {
        SCOPED_TRACE(i);
        const double start = 10 + period * static_cast<double>(i / 2);
        const view::Path& dash = p.strokes[i];
        const view::Path& dot = p.strokes[i + 1];
        EXPECT_NEAR(dash.front().x(), start, 1e-9);
        EXPECT_NEAR(dash.back().x(), start + 12.7 * s, 1e-9);
        EXPECT_NEAR(dot.front().x(), start + (12.7 + 5.08) * s, 1e-9);
        EXPECT_NEAR(dot.back().x() - dot.front().x(), 1e-3, 1e-9);  // a dot is a pixel long
    }
    EXPECT_EQ(p.strokes.size(), 7u);
    EXPECT_NEAR(p.strokes.back().back().x(), 250, 1e-9);  // the last dash is cut at the line's end
}

namespace {

// A drawing written by another DXF library (tests/tools/render_drawing.py):
// MODE names which.
// Opens in DOC the drawing the other library writes in MODO.
void abrirDibujoDeOtroPrograma(const QString& modo, acad::Document& doc) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ruta = dir.filePath(modo + ".dxf");
    ASSERT_EQ(QProcess::execute("/usr/bin/python3", {BREXO_RENDER_DRAWING_SCRIPT, modo, ruta}), 0);
    ASSERT_NO_THROW(doc.Open(ruta.toStdString()));
}

// The view both tests of the other library's drawing look at it through.
view::ViewTransform vistaDelDibujoDeOtro() {
    view::ViewTransform t;
    t.center = QPointF(150, 100);
    t.scale = 4;
    t.device = QSize(1280, 880);
    return t;
}

}  // namespace

// Another program's drawing shows as that program shows it: what lies on a
// layer turned off or frozen, or is invisible of its own, is not drawn (a
// block reference on a layer turned off still shows its block's entities of
// other layers); true colours (an entity's, a layer's) are drawn in their
// colour; a pattern hatch is its pattern's lines, clipped to its boundary;
// a reference's attributes are drawn; and every copy of an array.
TEST(Render, AnotherProgramsDrawingShowsAsItShowsIt) {
    acad::Document doc;
    abrirDibujoDeOtroPrograma("make", doc);
    if (HasFatalFailure()) return;
    const view::ViewTransform t = vistaDelDibujoDeOtro();
    const QImage img = pintar(doc, t);
    const QRgb fondo = view::backgroundColor().rgb();
    auto pixel = [&](double x, double y) {
        const QPoint p = t.toDevice(QPointF(x, y)).toPoint();
        return img.pixel(p.x(), p.y());
    };
    // Every colour met within a pixel or so of (X, Y).
    auto cerca = [&](double x, double y) {
        std::vector<QRgb> out;
        for (double dx : {-0.3, 0.0, 0.3})
            for (double dy : {-0.3, 0.0, 0.3})
                if (pixel(x + dx, y + dy) != fondo) out.push_back(pixel(x + dx, y + dy) & 0xffffff);
        return out;
    };
    auto tiene = [](const std::vector<QRgb>& v, QRgb c) {
        return std::find(v.begin(), v.end(), c) != v.end();
    };
    const QRgb rojo = view::aciColor(1).rgb() & 0xffffff;

    struct Lugar {
        const char* que;
        double x, y;
        std::optional<QRgb> color;  // none: nothing drawn there
    };
    const Lugar lugares[] = {
        {"line on a layer turned off", 50, 10, std::nullopt},
        {"line on a frozen layer", 50, 20, std::nullopt},
        {"invisible line", 50, 30, std::nullopt},
        {"true colour over an index", 50, 40, 0xff8000},
        {"a layer's true colour", 50, 50, 0x008080},
        {"block's layer-0 line, reference on a layer turned off", 25, 150, std::nullopt},
        {"block's own-layer line, reference on a layer turned off", 25, 154,
         view::aciColor(2).rgb() & 0xffffff},
        {"block's layer-0 line, reference on a frozen layer", 65, 150, std::nullopt},
        {"block's own-layer line, reference on a frozen layer", 65, 154, std::nullopt},
        {"the referenced block's circle", 45, 70, view::aciColor(7).rgb() & 0xffffff},
    };
    for (const Lugar& l : lugares) {
        SCOPED_TRACE(l.que);
        const std::vector<QRgb> hay = cerca(l.x, l.y);
        if (l.color)
            EXPECT_TRUE(tiene(hay, *l.color)) << hay.size() << " colours";
        else
            EXPECT_TRUE(hay.empty()) << std::hex << (hay.empty() ? 0u : hay[0]);
    }
    EXPECT_FALSE(tiene(cerca(50, 40), view::aciColor(5).rgb() & 0xffffff));
    EXPECT_FALSE(tiene(cerca(50, 50), rojo));

    // The hatch: along a row through it, green pattern lines with gaps of
    // the background between them, about as many as the pattern's spacing
    // gives (45 degrees, 6.35 apart: one every 9 units along a row); none
    // beyond its boundary.
    const QRgb verde = view::aciColor(3).rgb() & 0xffffff;
    int lineas = 0, encendidos = 0, apagados = 0;
    bool antes = false;
    for (double x = 112; x <= 188; x += 0.25) {
        const QRgb c = pixel(x, 50) & 0xffffff;
        const bool on = c == verde;
        EXPECT_TRUE(on || pixel(x, 50) == fondo) << x;
        if (on && !antes) ++lineas;
        (on ? encendidos : apagados)++;
        antes = on;
    }
    EXPECT_GE(lineas, 7);
    EXPECT_LE(lineas, 10);
    EXPECT_GT(apagados, 4 * encendidos);  // lines, not a fill
    for (double y = 12; y <= 88; y += 0.25) {
        EXPECT_EQ(pixel(192, y), fondo) << y;
        EXPECT_EQ(pixel(108, y), fondo) << y;
    }

    // The attribute "AB", 8 high, from (50, 68), in cyan.
    const QRgb cian = view::aciColor(4).rgb() & 0xffffff;
    int letras = 0;
    for (double x = 50; x <= 66; x += 0.25)
        for (double y = 68; y <= 76; y += 0.25) letras += (pixel(x, y) & 0xffffff) == cian;
    EXPECT_GT(letras, 50);

    // The array: a magenta cross at each of the 9 places, none beyond.
    const QRgb magenta = view::aciColor(6).rgb() & 0xffffff;
    for (int fila = 0; fila < 4; ++fila)
        for (int columna = 0; columna < 4; ++columna) {
            SCOPED_TRACE(testing::Message() << "column " << columna << ", row " << fila);
            const bool hay = tiene(cerca(220 + 25 * columna, 20 + 25 * fila), magenta);
            EXPECT_EQ(hay, fila < 3 && columna < 3);
        }
    // Turned a quarter, the columns run upwards and the rows leftwards.
    for (const QPointF& p : {QPointF(150, 150), QPointF(150, 170), QPointF(130, 150), QPointF(130, 170)})
        EXPECT_TRUE(tiene(cerca(p.x(), p.y()), magenta)) << p.x() << ", " << p.y();
    for (const QPointF& p : {QPointF(170, 150), QPointF(170, 170)})
        EXPECT_FALSE(tiene(cerca(p.x(), p.y()), magenta)) << p.x() << ", " << p.y();
    // Zoomed in on the middle copy of the 3 x 3 array, it is drawn alone.
    view::ViewTransform detalle;
    detalle.center = QPointF(245, 45);
    detalle.scale = 20;
    detalle.device = QSize(400, 400);
    const QImage cerca2 = pintar(doc, detalle);
    int cruz = 0;
    for (int x = 0; x < cerca2.width(); ++x)
        for (int y = 0; y < cerca2.height(); ++y) cruz += (cerca2.pixel(x, y) & 0xffffff) == magenta;
    EXPECT_GE(cruz, 2 * 6 * 20 - 2);  // two strokes 6 long, 20 pixels a unit
    EXPECT_EQ(QColor(cerca2.pixel(detalle.toDevice(QPointF(245, 45)).toPoint())).rgb() & 0xffffff, magenta);

    // The array's extents hold every copy (zoomed to everything, the whole
    // array is in sight): from the first cross's to the last one's.
    bool hallada = false;
    for (const acad::EntityPtr& e : doc.ModelSpace()) {
        auto r = std::dynamic_pointer_cast<acad::BlockReference>(e);
        if (!r || r->Name() != "CRUZ" || r->Rotation() != 0) continue;
        hallada = true;
        acad::Point mn, mx;
        ASSERT_TRUE(r->GetBoundingBox(mn, mx));
        EXPECT_NEAR(mn.x, 217, 1e-9);
        EXPECT_NEAR(mn.y, 17, 1e-9);
        EXPECT_NEAR(mx.x, 273, 1e-9);
        EXPECT_NEAR(mx.y, 73, 1e-9);
    }
    EXPECT_TRUE(hallada);
}

// An entity of a tilted plane (its points in the plane's own coordinates)
// shows where it lies seen from above: a circle of radius 10 at (20, 5),
// elevation 5, in the plane of normal (0.6, 0, 0.8), whose axes are (0, 1, 0)
// and (-0.8, 0, 0.6), is an ellipse about (-1, 20), 8 across in x and 10 in
// y, and nothing at (20, 5); a text at (20, 30) runs up from (-24, 20).
// Its extents, and the drawing's, are the ellipse's. A multiline text of
// that plane, 5 high, hanging from its insertion point (-34, 34) (the
// drawing's own), runs up from it and reaches 4 to its right, not along x.
TEST(Render, AnEntityOfATiltedPlaneShowsWhereItLiesSeenFromAbove) {
    acad::Document doc;
    abrirDibujoDeOtroPrograma("tilted", doc);
    if (HasFatalFailure()) return;
    ASSERT_EQ(doc.ModelSpace().Count(), 3);
    view::ViewTransform t;
    t.center = QPointF(0, 20);
    t.scale = 10;
    t.device = QSize(800, 600);
    const QImage img = pintar(doc, t);
    const QRgb rojo = view::aciColor(1).rgb() & 0xffffff, verde = view::aciColor(3).rgb() & 0xffffff;
    // Whether COLOR is met within a pixel of (X, Y).
    auto cerca = [&](double x, double y, QRgb color) {
        const QPoint p = t.toDevice(QPointF(x, y)).toPoint();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if ((img.pixel(p.x() + dx, p.y() + dy) & 0xffffff) == color) return true;
        return false;
    };
    for (int k = 0; k < 16; ++k) {
        const double a = k * kPi / 8;
        SCOPED_TRACE(k);
        EXPECT_TRUE(cerca(-1 + 8 * std::cos(a), 20 + 10 * std::sin(a), rojo));
        EXPECT_FALSE(cerca(20 + 10 * std::cos(a), 5 + 10 * std::sin(a), rojo));
    }
    int letras = 0, fuera = 0;
    for (double x = -30; x <= -22; x += 0.1)
        for (double y = 19; y <= 30; y += 0.1) letras += cerca(x, y, verde);
    for (double x = 19; x <= 30; x += 0.1)
        for (double y = 29; y <= 37; y += 0.1) fuera += cerca(x, y, verde);
    EXPECT_GT(letras, 100);
    EXPECT_EQ(fuera, 0);
    const QRgb azul = view::aciColor(5).rgb() & 0xffffff;
    int lineas = 0, planas = 0;
    for (double x = -34.5; x <= -29.5; x += 0.1)
        for (double y = 34.5; y <= 41; y += 0.1) lineas += cerca(x, y, azul);
    for (double x = -34; x <= -26; x += 0.1)
        for (double y = 28; y <= 33.5; y += 0.1) planas += cerca(x, y, azul);
    EXPECT_GT(lineas, 100);
    EXPECT_EQ(planas, 0);

    acad::Point mn, mx;
    ASSERT_TRUE(doc.ModelSpace().Item(0)->GetBoundingBox(mn, mx));
    EXPECT_NEAR(mn.x, -9, 1e-9);
    EXPECT_NEAR(mn.y, 10, 1e-9);
    EXPECT_NEAR(mx.x, 7, 1e-9);
    EXPECT_NEAR(mx.y, 30, 1e-9);
    // The multiline text's box: 7 along the plane's x axis, 8.35 (its line
    // height) down its y axis.
    ASSERT_TRUE(doc.ModelSpace().Item(2)->GetBoundingBox(mn, mx));
    EXPECT_NEAR(mn.x, -34, 1e-9);
    EXPECT_NEAR(mx.x, -34 + 0.8 * 8.35, 1e-9);
    EXPECT_NEAR(mn.y, 34, 1e-9);
    EXPECT_NEAR(mx.y, 41, 1e-9);
    const QRectF todo = view::drawingExtents(doc);
    EXPECT_LT(todo.left(), -24);
    EXPECT_GT(todo.right(), 6.9);
    EXPECT_LT(todo.right(), 7.1);
    EXPECT_LT(todo.top(), 10.1);
    EXPECT_GT(todo.bottom(), 29.9);
}

// A colour set on an entity, or a layer, read with a true colour shows in
// its place.
TEST(Render, AColourSetOverATrueColourReadShows) {
    acad::Document doc;
    abrirDibujoDeOtroPrograma("make", doc);
    if (HasFatalFailure()) return;
    const view::ViewTransform t = vistaDelDibujoDeOtro();
    view::ExtentsCache cache;
    const QPoint donde = t.toDevice(QPointF(50, 40)).toPoint();  // the orange line
    const QPoint capa = t.toDevice(QPointF(50, 50)).toPoint();   // the teal layer's line
    const QImage antes = pintar(doc, t, false, &cache);
    EXPECT_EQ(antes.pixel(donde) & 0xffffff, 0xff8000u);
    EXPECT_EQ(antes.pixel(capa) & 0xffffff, 0x008080u);
    bool hallada = false;
    for (const acad::EntityPtr& e : doc.ModelSpace()) {
        acad::Point mn, mx;
        if (!e->GetBoundingBox(mn, mx) || mn.y != 40 || mx.y != 40) continue;
        e->Color(1);
        hallada = true;
    }
    ASSERT_TRUE(hallada);
    doc.Layers().Item("TINTA")->Color(2);
    for (view::ExtentsCache* c : {&cache, static_cast<view::ExtentsCache*>(nullptr)}) {
        const QImage img = pintar(doc, t, false, c);
        EXPECT_EQ(img.pixel(donde) & 0xffffff, view::aciColor(1).rgb() & 0xffffff);
        EXPECT_EQ(img.pixel(capa) & 0xffffff, view::aciColor(2).rgb() & 0xffffff);
    }
}

// A 1000 x 1000 array and a pattern far too fine to draw line by line are
// drawn at once, zoomed to everything and zoomed in: a fine pattern as a
// fill of its colour, the array's copies in sight.
TEST(Render, HugeArraysAndFinePatternsDoNotHangTheWindow) {
    acad::Document doc;
    abrirDibujoDeOtroPrograma("large", doc);
    if (HasFatalFailure()) return;
    const QSize size(1000, 800);
    view::ViewTransform todo = view::ViewTransform::fit(view::drawingExtents(doc), size);
    view::ViewTransform cerca;
    cerca.center = QPointF(5000, 5000);
    cerca.scale = 10;
    cerca.device = size;
    for (const view::ViewTransform& t : {todo, cerca}) {
        SCOPED_TRACE(t.scale);
        const auto antes = std::chrono::steady_clock::now();
        const QImage img = pintar(doc, t);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - antes).count();
        EXPECT_LT(s, 3.0);
        // The hatch shows as its colour over its whole square.
        const QPoint centro = t.toDevice(QPointF(5003, 5005)).toPoint();
        EXPECT_NE(img.pixel(centro), view::backgroundColor().rgb());
    }
    // Zoomed in, the crosses in sight are drawn: the centre of the copy at
    // (5000, 5000) is white over the hatch.
    const QImage img = pintar(doc, cerca);
    EXPECT_EQ(QColor(img.pixel(cerca.toDevice(QPointF(5000, 5000)).toPoint())), view::aciColor(7));
}

namespace {

// DOC read from TEXT, a drawing as another program writes it.
void abrirTexto(const std::string& texto, acad::Document& doc) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ruta = dir.filePath("dibujo.dxf");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.data(), static_cast<qint64>(texto.size()));
    f.close();
    ASSERT_NO_THROW(doc.Open(ruta.toStdString()));
}

std::string num(double v) { return QString::number(v, 'g', 17).toStdString(); }

// A line from (X0, Y0) to (X1, Y1) of colour COLOR (0: by block).
std::string linea(double x0, double y0, double x1, double y1, int color = 0) {
    return "0\nLINE\n8\n0\n62\n" + std::to_string(color) + "\n10\n" + num(x0) + "\n20\n" + num(y0) +
           "\n11\n" + num(x1) + "\n21\n" + num(y1) + "\n";
}

std::string circulo(double x, double y, double r) {
    return "0\nCIRCLE\n8\n0\n62\n0\n10\n" + num(x) + "\n20\n" + num(y) + "\n40\n" + num(r) + "\n";
}

// A reference to block NAME at (X, Y), turned ANGLE degrees, of colour
// COLOR: COLUMNS x ROWS copies, DX and DY apart along its axes.
std::string arreglo(const std::string& name, double x, double y, int columns, int rows, double dx, double dy,
                    double angle, int color) {
    return "0\nINSERT\n8\n0\n62\n" + std::to_string(color) + "\n2\n" + name + "\n10\n" + num(x) + "\n20\n" +
           num(y) + "\n50\n" + num(angle) + "\n70\n" + std::to_string(columns) + "\n71\n" +
           std::to_string(rows) + "\n44\n" + num(dx) + "\n45\n" + num(dy) + "\n";
}

// A drawing of the blocks BLOCKS (name, entities) and of ENTITIES, with
// the layers LAYERS (name, colour: turned off when negative).
std::string dibujo(const std::vector<std::pair<std::string, std::string>>& blocks,
                   const std::string& entities, const std::vector<std::pair<std::string, int>>& layers = {}) {
    std::string t;
    if (!layers.empty()) {
        t += "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n" + std::to_string(layers.size()) + "\n";
        for (const auto& [name, color] : layers)
            t += "0\nLAYER\n2\n" + name + "\n70\n0\n62\n" + std::to_string(color) + "\n6\nCONTINUOUS\n";
        t += "0\nENDTAB\n0\nENDSEC\n";
    }
    t += "0\nSECTION\n2\nBLOCKS\n";
    for (const auto& [name, held] : blocks)
        t += "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n0\n20\n0\n30\n0\n" + held + "0\nENDBLK\n8\n0\n";
    return t + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

// A view of the drawing's rectangle SEEN, 4 pixels a unit.
view::ViewTransform vistaDe(const QRectF& seen) {
    view::ViewTransform t;
    t.center = seen.center();
    t.scale = 4;
    t.device = QSize(static_cast<int>(seen.width() * 4), static_cast<int>(seen.height() * 4));
    return t;
}

// Whether IMG, seen through T, has a pixel of COLOR within a pixel of P.
bool hayCerca(const QImage& img, const view::ViewTransform& t, QPointF p, const QColor& color) {
    const QPointF d = t.toDevice(p);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = static_cast<int>(d.x() + 0.5) + dx, y = static_cast<int>(d.y() + 0.5) + dy;
            if (img.valid(x, y) && QColor(img.pixel(x, y)) == color) return true;
        }
    return false;
}

}  // namespace

// Copies of an array that the window's edge cuts are drawn, whichever of the
// array's axes crosses the edge, from either side: a corner (two legs 10
// long along the block's axes) copied 3 x 4 times, 20 apart, straight in
// red and turned a quarter in green (its columns then run upwards and its
// rows leftwards); each view cuts a column or a row of copies halfway.
TEST(Render, ArrayCopiesCutByTheWindowsEdgeAreDrawn) {
    acad::Document doc;
    abrirTexto(dibujo({{"ESQUINA", linea(0, 0, 10, 0) + linea(0, 0, 0, 10)}},
                      arreglo("ESQUINA", 0, 0, 3, 4, 20, 20, 0, 1) +
                          arreglo("ESQUINA", 200, 0, 3, 4, 20, 20, 90, 3)),
               doc);
    if (HasFatalFailure()) return;
    struct Caso {
        const char* que;
        QRectF vista;
        int color;
        std::vector<QPointF> tinta;  // a point of each copy cut
    };
    const Caso casos[] = {
        {"straight, row 1 cut by the bottom edge", QRectF(-10, 25, 80, 80), 1, {{0, 27}, {20, 27}, {40, 27}}},
        {"straight, row 0 cut by the top edge", QRectF(-10, -75, 80, 80), 1, {{0, 2}, {20, 2}, {40, 2}}},
        {"straight, column 1 cut by the left edge",
         QRectF(25, -10, 80, 80),
         1,
         {{27, 0}, {27, 20}, {27, 40}, {27, 60}}},
        {"turned, row 1 cut by the right edge", QRectF(95, -10, 80, 80), 3, {{172, 0}, {172, 20}, {172, 40}}},
        {"turned, row 0 cut by the left edge", QRectF(195, -10, 80, 80), 3, {{197, 0}, {197, 20}, {197, 40}}},
        {"turned, column 1 cut by the bottom edge",
         QRectF(130, 25, 80, 80),
         3,
         {{200, 27}, {180, 27}, {160, 27}, {140, 27}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const view::ViewTransform t = vistaDe(c.vista);
        const QImage img = pintar(doc, t);
        for (const QPointF& p : c.tinta)
            EXPECT_TRUE(hayCerca(img, t, p, view::aciColor(c.color))) << p.x() << ", " << p.y();
    }
}

// Far out, a copy of an array smaller than a pixel or two is a dot of the
// array's colour where the copy stands; copies seen whose entities are that
// small are a dot for each entity where it stands in its copy. Nothing is
// drawn anywhere else. The arrays are turned 30 degrees, so that each copy
// stands off both axes.
TEST(Render, FarOutTheDotsOfAnArraysCopiesStandAtTheirCopies) {
    const double a = 30 * kPi / 180, c = std::cos(a), s = std::sin(a);
    struct Caso {
        const char* que;
        std::string bloque;
        double escala;  // pixels a unit
        int columnas, filas;
        double dx, dy;
        std::vector<QPointF> entidades;  // where each dot stands in a copy, in the block
    };
    const Caso casos[] = {
        {"copies under a pixel", linea(-1, 0, 1, 0) + linea(0, -1, 0, 1), 0.1, 6, 5, 50, 40, {{0, 0}}},
        {"copies seen, their entities under a pixel",
         circulo(-20, 0, 0.5) + circulo(20, 0, 0.5),
         0.5,
         4,
         3,
         60,
         50,
         {{-20, 0}, {20, 0}}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        acad::Document doc;
        abrirTexto(dibujo({{"B", k.bloque}}, arreglo("B", 100, 50, k.columnas, k.filas, k.dx, k.dy, 30, 5)),
                   doc);
        if (HasFatalFailure()) return;
        view::ViewTransform t;
        t.center = QPointF(100, 150);
        t.scale = k.escala;
        t.device = QSize(200, 200);
        const QImage img = pintar(doc, t);
        int vistos = 0, puntos = 0;
        for (int j = 0; j < k.filas; ++j)
            for (int i = 0; i < k.columnas; ++i)
                for (const QPointF& e : k.entidades) {
                    const double x = i * k.dx + e.x(), y = j * k.dy + e.y();
                    const QPointF p(100 + x * c - y * s, 50 + x * s + y * c);
                    ++puntos;
                    vistos += hayCerca(img, t, p, view::aciColor(5));
                }
        EXPECT_EQ(vistos, puntos);
        int tinta = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) tinta += img.pixel(x, y) != view::backgroundColor().rgb();
        EXPECT_EQ(tinta, puntos);
    }
}

// An array past what a frame can draw stands in as its outline in the
// array's own colour (green), whatever colour its block's entities are drawn
// in (red): each copy past the entities a frame may expand (here a copy
// stands for over 100,000: the first is drawn, the others stand in), and the
// whole array past the copies a frame may look at; highlighted, in the
// highlight's colour.
TEST(Render, AnArrayPastTheBudgetStandsInInItsOwnColour) {
    const std::string bloques = dibujo(
        {{"FINO", linea(0, 0, 0.0001, 0, 1)},
         {"GRUESO", linea(0, 0, 10, 10, 1) + arreglo("FINO", 0, 0, 400, 250, 0.00001, 0.00001, 0, 1)}},
        arreglo("GRUESO", 0, 0, 5, 1, 20, 0, 0, 3) + arreglo("FINO", 0, 100, 600, 400, 0.25, 0.25, 0, 3));
    acad::Document doc;
    abrirTexto(bloques, doc);
    if (HasFatalFailure()) return;
    acad::EntityPtr grande;
    for (const acad::EntityPtr& e : doc.ModelSpace())
        if (auto r = std::dynamic_pointer_cast<acad::BlockReference>(e); r && r->Name() == "FINO") grande = e;
    ASSERT_TRUE(grande);
    const QColor verde = view::aciColor(3), rojo = view::aciColor(1), resalte(255, 200, 0);
    view::ViewTransform t;
    t.center = QPointF(75, 100);
    t.scale = 4;
    t.device = QSize(720, 880);
    auto pinta = [&](const acad::EntityPtr& resaltada) {
        QImage img(t.device, QImage::Format_RGB32);
        img.fill(view::backgroundColor());
        QPainter qp(&img);
        {
            view::QtPainter painter(qp, t);
            view::RenderOptions o;
            o.highlight = resaltada;
            o.highlightColor = resalte;
            view::renderDocument(doc, painter, o);
        }
        qp.end();
        return img;
    };
    const QImage img = pinta(nullptr);
    // The first copy drawn: its red line.
    EXPECT_TRUE(hayCerca(img, t, QPointF(5, 5), rojo));
    // The others: the left and right sides of their extents (10 x 10).
    for (int i = 1; i < 5; ++i) {
        SCOPED_TRACE(i);
        for (double x : {20.0 * i, 20.0 * i + 10}) {
            EXPECT_TRUE(hayCerca(img, t, QPointF(x, 5), verde));
            EXPECT_FALSE(hayCerca(img, t, QPointF(x, 5), rojo));
        }
        EXPECT_FALSE(hayCerca(img, t, QPointF(20.0 * i + 5, 5), rojo));
    }
    // The whole array (150 x 100) as its outline.
    for (const QPointF& p : {QPointF(0, 150), QPointF(150, 150), QPointF(75, 100), QPointF(75, 200)}) {
        EXPECT_TRUE(hayCerca(img, t, p, verde)) << p.x() << ", " << p.y();
        EXPECT_FALSE(hayCerca(img, t, p, rojo)) << p.x() << ", " << p.y();
    }
    EXPECT_FALSE(hayCerca(img, t, QPointF(75, 150), verde));
    const QImage resaltada = pinta(grande);
    for (const QPointF& p : {QPointF(0, 150), QPointF(150, 150)})
        EXPECT_TRUE(hayCerca(resaltada, t, p, resalte)) << p.x() << ", " << p.y();
}

// An array's copies look as the same block placed copy by copy with plain
// references, from near and from far: the block's entities of each kind, by
// block and by layer, on a layer turned off, texts readable and not, dots
// of entities too small to draw; the array turned and in a colour of its
// own.
TEST(Render, AnArraysCopiesLookAsItsBlockPlacedCopyByCopy) {
    const std::string bloque =
        linea(0, 0, 30, 0) + linea(0, 2, 30, 12, 256) + linea(0, 4, 30, 4, 6) +
        "0\nLINE\n8\nROJO\n62\n256\n10\n0\n20\n6\n11\n30\n21\n6\n" +
        "0\nLINE\n8\nAPAGADA\n62\n256\n10\n0\n20\n8\n11\n30\n21\n8\n" + circulo(15, 15, 8) +
        circulo(28, 28, 0.05) + "0\nARC\n8\n0\n62\n3\n10\n15\n20\n15\n40\n5\n50\n30\n51\n200\n" +
        "0\nLWPOLYLINE\n8\n0\n62\n0\n90\n3\n70\n0\n10\n0\n20\n20\n10\n10\n20\n20\n42\n0.5\n10\n10\n20\n28\n" +
        "0\nTEXT\n8\n0\n62\n0\n10\n2\n20\n24\n40\n4\n1\nAB\n" +
        "0\nTEXT\n8\nROJO\n62\n256\n10\n20\n20\n24\n40\n0.4\n1\nc\n";
    const double angulo = 25, dx = 40, dy = 36;
    const int columnas = 5, filas = 4;
    const double a = angulo * kPi / 180, c = std::cos(a), s = std::sin(a);
    std::string sueltas;
    for (int j = 0; j < filas; ++j)
        for (int i = 0; i < columnas; ++i)
            sueltas += arreglo("B", 10 + i * dx * c - j * dy * s, 20 + i * dx * s + j * dy * c, 1, 1, 0, 0,
                               angulo, 2);
    acad::Document enArreglo, suelto;
    const std::vector<std::pair<std::string, int>> capas = {{"ROJO", 1}, {"APAGADA", -4}};
    abrirTexto(dibujo({{"B", bloque}}, arreglo("B", 10, 20, columnas, filas, dx, dy, angulo, 2), capas),
               enArreglo);
    abrirTexto(dibujo({{"B", bloque}}, sueltas, capas), suelto);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(enArreglo.Layers().Item("APAGADA")->LayerOn());
    EXPECT_EQ(enArreglo.Layers().Item("ROJO")->Color(), 1);
    struct Vista {
        const char* que;
        QPointF centro;
        double escala;
    };
    const Vista vistas[] = {
        {"seen whole", {60, 120}, 3},
        {"zoomed in, the edge cutting copies", {100, 100}, 9},
        {"far: the entities' dots", {60, 120}, 0.6},
        {"farther: the copies' dots", {60, 120}, 0.05},
    };
    for (const Vista& v : vistas) {
        SCOPED_TRACE(v.que);
        view::ViewTransform t;
        t.center = v.centro;
        t.scale = v.escala;
        t.device = QSize(640, 640);
        const QImage a1 = pintar(enArreglo, t), a2 = pintar(suelto, t);
        int tinta = 0;
        for (int y = 0; y < a1.height(); ++y)
            for (int x = 0; x < a1.width(); ++x) tinta += a1.pixel(x, y) != view::backgroundColor().rgb();
        EXPECT_GT(tinta, 10);
        EXPECT_EQ(sinPareja(a1, a2), 0);
        EXPECT_EQ(sinPareja(a2, a1), 0);
    }
}
