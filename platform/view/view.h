// The drawing window: shows the open drawing, zooms and pans, serves the
// host's picks, opens and saves drawings, and asks before unsaved work is
// lost.
#pragma once

#include <QAction>
#include <QEventLoop>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "platform/acad/acad.h"
#include "platform/view/painter.h"
#include "platform/view/render.h"

namespace view {

// The canvas: renders the document, wheel zoom about the cursor, middle
// button pan, and the picks.
class DrawingView : public QWidget {
    Q_OBJECT
public:
    // Entities within this many pixels of a click can be picked.
    static constexpr double kPickPixels = 5;

    explicit DrawingView(QWidget* parent = nullptr);
    ~DrawingView() override;

    void setDocument(std::shared_ptr<acad::Document> doc);
    acad::Document* document() const { return doc_.get(); }

    const ViewTransform& transform() const { return t_; }
    void setTransform(const ViewTransform& t);
    void zoomAll();
    // Zooms by FACTOR (> 1 closer) keeping the drawing point under DEVICE still.
    void zoomAt(QPointF device, double factor);
    void panBy(QPointF deviceDelta);

    // Picks: run an event loop until the user clicks (or presses Esc:
    // nullopt). An entity pick waits until a click lands near an entity.
    std::optional<acad::PickedEntity> pickEntity(const QString& prompt);
    std::optional<acad::Point> pickPoint(const QString& prompt);
    void cancelPick();
    bool picking() const { return mode_ != Mode::None; }

    // The entity a click at DEVICE would take (nearest within kPickPixels).
    acad::EntityPtr entityNear(QPointF device) const;
    acad::EntityPtr highlighted() const { return highlight_; }

    // Milliseconds the last full repaint took.
    double lastFrameMs() const { return lastFrameMs_; }
    // Forgets the rendered image: the next paint renders the drawing again.
    void invalidate();

signals:
    void promptChanged(const QString& prompt);  // empty when no pick runs
    void cursorMoved(QPointF drawingPoint);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Mode { None, Entity, Point };
    bool runPick(Mode mode, const QString& prompt);

    std::shared_ptr<acad::Document> doc_;
    ViewTransform t_;
    bool zoomedOnce_ = false;
    bool panning_ = false;
    QPointF lastPan_;
    Mode mode_ = Mode::None;
    QEventLoop* loop_ = nullptr;
    bool pickDone_ = false;
    acad::EntityPtr highlight_;
    acad::EntityPtr pickedEntity_;
    acad::Point pickedPoint_;
    double lastFrameMs_ = 0;
    // The drawing as last rendered; repaints that change neither the drawing
    // nor the view (a highlight, a window uncovered) reuse it.
    QImage cache_;
    ExtentsCache extents_;
    ViewTransform cacheT_;
    unsigned long cacheRevision_ = 0;
    bool cacheValid_ = false;
};

class DrawingWindow : public QMainWindow, public acad::PickService {
    Q_OBJECT
public:
    // Shows APP's active document and serves APP's picks and requests
    // (ZoomAll, Regen, Visible) while it lives.
    explicit DrawingWindow(std::shared_ptr<acad::Application> app, QWidget* parent = nullptr);
    ~DrawingWindow() override;

    DrawingView* view() const { return view_; }
    acad::Document& document() const;

    // Asks the user for a file name; tests replace it. Empty: cancelled.
    enum class FileQuestion { Open, Save };
    std::function<QString(FileQuestion)> askFileName;
    // Where the file dialogs start: the open drawing's folder (its file, to
    // save), else the user's home folder.
    QString fileDialogStart(FileQuestion q) const;

    // The menu's actions, each with its message on failure.
    bool open();    // "Abrir…": question about unsaved work, name, open
    bool save();    // "Guardar": to the drawing's file, or as "Guardar como…"
    bool saveAs();  // "Guardar como…"
    bool openFile(const QString& path);
    // Tells, once, what opening the drawing found that the user must know:
    // a newer drawing a stopped save left beside it, what saving would drop.
    void tellWhatOpeningFound();
    // Asks what to do with the drawing a stopped save left beside the file
    // (TOLD): open it in place of the file's, remove it, or keep both.
    void settleCopyBeside(const std::string& told);
    bool saveTo(const QString& path);

    // "¿Desea guardar los cambios del dibujo?" when the drawing has unsaved
    // changes: Yes saves (and goes on only if saved), No goes on, Cancel stays.
    bool confirmDiscard();
    // Ends the program after the question; false when the user stayed.
    bool requestExit();
    // What closing the window does once the user agreed: requestExit()
    // unless replaced (the scenario driver records the end instead).
    std::function<bool()> endProgram;
    // Before the window's close ends the program: while a generator's dialog
    // is open or a pick waits, "¿Desea salir del programa?" with "No" as the
    // default. False when the user stays.
    bool confirmCloseWithDialogOpen();

    QAction* openAction() const { return open_; }
    QAction* saveAction() const { return save_; }
    QAction* saveAsAction() const { return saveAs_; }
    QAction* zoomAllAction() const { return zoomAll_; }

    std::optional<acad::PickedEntity> PickEntity(acad::Document& doc, const std::string& prompt) override;
    std::optional<acad::Point> PickPoint(acad::Document& doc, const std::string& prompt) override;

signals:
    void exitAccepted();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateTitle();
    void showPicking();
    std::shared_ptr<acad::Application> app_;
    DrawingView* view_;
    QAction* open_;
    QAction* save_;
    QAction* saveAs_;
    QAction* zoomAll_;
    QTimer watch_;
    unsigned long seenRevision_ = ~0UL;
    bool exiting_ = false;
};

}  // namespace view
