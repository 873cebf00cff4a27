/*
 * Shows a drawing host document in a widget and lets the host ask the user to pick. DrawingView
 * renders the model space once into a cached image through renderDocument and reuses it until the
 * transform, size, pixel ratio or document revision changes; the hovered entity is painted over
 * that image each frame. A pick runs a nested event loop in runPick that a left click, Escape or
 * cancelPick ends, so PickEntity and PickPoint return only once the user has answered.
 * DrawingWindow adds the open, save and zoom menus and registers itself as the application's pick
 * service and hooks. It polls the document revision every 250 ms and sends every close through
 * confirmDiscard and requestExit.
 */
#include "platform/view/view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QThread>
#include <QWheelEvent>
#include <atomic>
#include <cmath>

#include "platform/acad/file_save.h"
#include "platform/forms/messages.h"
#include "platform/forms/program.h"
#include "platform/forms/wait.h"
#include "platform/view/palette.h"

namespace view {

// ---------------------------------------------------------------- DrawingView

DrawingView::DrawingView(QWidget* parent) : QWidget(parent) {
    // Mouse tracking makes mouseMoveEvent fire with no button held, so the coordinates and the
    // pick highlight follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent always covers the whole widget with the cached image, so Qt need not clear it
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
}

// Quits a pick still waiting; runPick's QPointer then sees this view gone and returns without
// touching its members.
DrawingView::~DrawingView() { cancelPick(); }

// Both caches and the highlight may describe the previous document, so all three are dropped
// before refitting.
void DrawingView::setDocument(std::shared_ptr<acad::Document> doc) {
    doc_ = std::move(doc);
    extents_.valid = false;
    cacheValid_ = false;
    highlight_.reset();
    zoomAll();
}

// The device size always comes from the widget, whatever the given transform held.
void DrawingView::setTransform(const ViewTransform& t) {
    t_ = t;
    t_.device = size();
    update();
}

// zoomedOnce_ stops resizeEvent from refitting later, so a resize keeps the user's zoom and pan;
// with no document nothing is set.
void DrawingView::zoomAll() {
    if (!doc_) return;
    t_ = ViewTransform::fit(drawingExtents(*doc_), size());
    zoomedOnce_ = true;
    update();
}

// Keeps the drawing point under DEVICE fixed: it maps that point before and after the scale change
// and shifts the centre by the difference. The negated test also rejects NaN, and a scale outside
// 1e-12 to 1e12 is refused.
void DrawingView::zoomAt(QPointF device, double factor) {
    if (!(factor > 0)) return;
    const QPointF before = t_.toDrawing(device);
    const double s = t_.scale * factor;
    if (!(s > 1e-12 && s < 1e12)) return;
    t_.scale = s;
    const QPointF after = t_.toDrawing(device);
    t_.center += before - after;
    update();
}

void DrawingView::panBy(QPointF d) {
    // Pixels become drawing units by dividing by the scale, with y negated because device y grows
    // downward. Dragging 10 px right at scale 2 moves the centre 5 units left.
    t_.center -= QPointF(d.x() / t_.scale, -d.y() / t_.scale);
    update();
}

void DrawingView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Until a document has been zoomed to once, each resize refits the drawing.
    t_.device = size();
    if (!zoomedOnce_) zoomAll();
}

// Forces a full re-render even when the revision is unchanged, as the host's regen asks.
void DrawingView::invalidate() {
    cacheValid_ = false;
    extents_.valid = false;
    update();
}

void DrawingView::paintEvent(QPaintEvent*) {
    t_.device = size();
    const qreal dpr = devicePixelRatioF();
    // The image is reused only when every input of the last render matches exactly: device-pixel
    // size, centre, scale, device size and revision.
    const bool fresh = cacheValid_ && doc_ && cache_.size() == size() * dpr && cacheT_.center == t_.center &&
                       cacheT_.scale == t_.scale && cacheT_.device == t_.device &&
                       cacheRevision_ == doc_->Revision();
    if (!fresh) {
        QElapsedTimer clock;
        clock.start();
        cache_ = QImage(size() * dpr, QImage::Format_RGB32);
        cache_.setDevicePixelRatio(dpr);
        cache_.fill(backgroundColor());
        if (doc_) {
            // This painter ends with the block, so rendering into cache_ is finished before the
            // image is drawn to the widget.
            QPainter ip(&cache_);
            QtPainter painter(ip, t_);
            renderDocument(*doc_, painter, {}, &extents_);
            cacheRevision_ = doc_->Revision();
        }
        cacheT_ = t_;
        // Without a document the image stays invalid, so a document set later is drawn at once.
        cacheValid_ = doc_ != nullptr;
        // Times only full renders; a frame served from the cache leaves the last figure.
        lastFrameMs_ = clock.nsecsElapsed() / 1e6;
    }
    QPainter qp(this);
    qp.drawImage(0, 0, cache_);
    // The highlight goes straight onto the widget over the cached image, so a hover change
    // repaints one entity, not the drawing.
    if (doc_ && highlight_) {
        QtPainter painter(qp, t_);
        painter.setWidth(0);
        RenderOptions opt;
        renderHighlight(*doc_, highlight_, painter, opt.highlightColor);
    }
}

void DrawingView::wheelEvent(QWheelEvent* event) {
    // One notch of a standard wheel is 120, so a notch zooms by 1.2 and two by 1.44. A backward
    // notch gives 1/1.2, and high-resolution wheels give fractional steps.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0) zoomAt(event->position(), std::pow(1.2, steps));
    event->accept();
}

void DrawingView::mousePressEvent(QMouseEvent* event) {
    // The middle button pans; other buttons fall through, since a pick acts on release.
    if (event->button() == Qt::MiddleButton) {
        panning_ = true;
        lastPan_ = event->position();
        setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void DrawingView::mouseMoveEvent(QMouseEvent* event) {
    if (panning_) {
        // Pans by the movement since the last event, then takes the new position, so each bit of
        // movement counts once.
        panBy(event->position() - lastPan_);
        lastPan_ = event->position();
    }
    emit cursorMoved(t_.toDrawing(event->position()));
    // The hover highlight is looked up only during an entity pick.
    if (mode_ == Mode::Entity) {
        acad::EntityPtr e = entityNear(event->position());
        // Repaints only when the hovered entity changes.
        if (e != highlight_) {
            highlight_ = e;
            update();
        }
    }
}

void DrawingView::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing the middle button ends the pan and never completes a pick.
    if (event->button() == Qt::MiddleButton && panning_) {
        panning_ = false;
        unsetCursor();
        return;
    }
    // Only the left button completes a pick, and only while one runs.
    if (event->button() != Qt::LeftButton || mode_ == Mode::None) return;
    const QPointF at = t_.toDrawing(event->position());
    if (mode_ == Mode::Entity) {
        acad::EntityPtr e = entityNear(event->position());
        if (!e) return;  // nothing there: the prompt stays, as in CAD programs
        pickedEntity_ = e;
    }
    // The point is kept in both modes, with z always 0.
    pickedPoint_ = {at.x(), at.y(), 0};
    // Set before the loop quits, so runPick reports success.
    pickDone_ = true;
    if (loop_) loop_->quit();
}

void DrawingView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && picking()) {
        cancelPick();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The pick tolerance is kPickPixels screen pixels turned into drawing units: N pixels at scale s
// is N/s units, so the reach on screen stays the same at any zoom.
acad::EntityPtr DrawingView::entityNear(QPointF device) const {
    if (!doc_) return nullptr;
    const QPointF p = t_.toDrawing(device);
    try {
        return doc_->ModelSpace().EntityAt({p.x(), p.y(), 0}, kPickPixels / t_.scale);
    } catch (const acad::Error&) {
        return nullptr;
    }
}

// Blocks in a nested event loop while paint, mouse and timer events keep flowing. A second
// request, or one with no document, fails at once.
bool DrawingView::runPick(Mode mode, const QString& prompt) {
    if (picking() || !doc_) return false;  // one pick at a time
    mode_ = mode;
    pickDone_ = false;
    pickedEntity_.reset();
    highlight_.reset();
    // A non-empty prompt makes the window disable opening and saving until the pick ends.
    emit promptChanged(prompt);
    setCursor(Qt::CrossCursor);
    // Focus lets Escape reach keyPressEvent.
    setFocus();
    QEventLoop loop;
    loop_ = &loop;
    // The destructor quits this loop; after that the QPointer is null and nothing of the view is
    // touched.
    QPointer<DrawingView> self(this);
    loop.exec();
    if (!self) return false;
    loop_ = nullptr;
    mode_ = Mode::None;
    highlight_.reset();
    unsetCursor();
    // The empty prompt tells the window the pick is over, re-enabling its actions.
    emit promptChanged(QString());
    update();
    // False when cancelled, since cancelPick clears the flag.
    return pickDone_;
}

std::optional<acad::PickedEntity> DrawingView::pickEntity(const QString& prompt) {
    if (!runPick(Mode::Entity, prompt)) return std::nullopt;
    // pickedEntity_ is set here: an entity pick completes only when entityNear found something.
    return acad::PickedEntity{pickedEntity_, pickedPoint_};
}

std::optional<acad::Point> DrawingView::pickPoint(const QString& prompt) {
    if (!runPick(Mode::Point, prompt)) return std::nullopt;
    return pickedPoint_;
}

void DrawingView::cancelPick() {
    // With no pick running this only clears the flag.
    pickDone_ = false;
    if (loop_) loop_->quit();
}

// ---------------------------------------------------------------- DrawingWindow

namespace {
// The window that shows an open's or a save's wait for another copy of the
// program.
std::atomic<DrawingWindow*> waitingWindow{nullptr};
}  // namespace

DrawingWindow::DrawingWindow(std::shared_ptr<acad::Application> app, QWidget* parent)
    : QMainWindow(parent), app_(std::move(app)), view_(new DrawingView(this)) {
    setObjectName("DrawingWindow");
    setCentralWidget(view_);
    resize(1000, 700);

    QMenu* archivo = menuBar()->addMenu(QString::fromUtf8("Archivo"));
    // The actions are kept so the prompt handler can disable them during a pick.
    open_ = archivo->addAction(QString::fromUtf8("Abrir…"), this, [this] { open(); });
    open_->setShortcut(QKeySequence::Open);
    save_ = archivo->addAction(QString::fromUtf8("Guardar"), this, [this] { save(); });
    save_->setShortcut(QKeySequence::Save);
    saveAs_ = archivo->addAction(QString::fromUtf8("Guardar como…"), this, [this] { saveAs(); });
    saveAs_->setShortcut(QKeySequence::SaveAs);
    archivo->addSeparator();
    archivo->addAction(QString::fromUtf8("Salir"), this, [this] { close(); });
    QMenu* ver = menuBar()->addMenu(QString::fromUtf8("Ver"));
    zoomAll_ = ver->addAction(QString::fromUtf8("Zoom todo"), this, [this] { view_->zoomAll(); });
    zoomAll_->setShortcut(Qt::Key_Home);

    connect(view_, &DrawingView::promptChanged, this, [this](const QString& p) {
        // No other drawing may come in while a generator waits for a pick in this one.
        for (QAction* a : {open_, save_, saveAs_}) a->setEnabled(!view_->picking());
        if (p.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(p);
    });
    connect(view_, &DrawingView::cursorMoved, this, [this](QPointF p) {
        // During a pick the status bar holds the prompt, so coordinates do not replace it.
        if (!view_->picking())
            statusBar()->showMessage(QString("%1, %2").arg(p.x(), 0, 'f', 2).arg(p.y(), 0, 'f', 2));
    });

    // A save or an open that waits for another copy of the program says so
    // while it waits, in the newest window.
    waitingWindow = this;
    acad::files::setWaitNotice([](const std::string& text) {
        // Reads the window once, and acts only on that window's thread.
        DrawingWindow* w = waitingWindow;
        if (!w || QThread::currentThread() != w->thread()) return;
        if (text.empty())
            w->statusBar()->clearMessage();
        else
            w->statusBar()->showMessage(QString::fromStdString(text));
        // repaint() paints at once rather than queueing, so the text shows even if the event loop
        // gets no turn during the wait.
        w->statusBar()->repaint();
    });

    // Returns an empty string when cancelled; open and saveAs treat that as giving up.
    askFileName = [this](FileQuestion q) {
        const bool opening = q == FileQuestion::Open;
        QFileDialog dialog(this, QString::fromUtf8(opening ? "Abrir dibujo" : "Guardar dibujo como"),
                           fileDialogStart(q), QString::fromUtf8("Dibujos DXF (*.dxf)"));
        dialog.setAcceptMode(opening ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(opening ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        // The dialog asks before replacing the name it returns: with the
        // suffix added there, that is the name the drawing is written under.
        if (!opening) dialog.setDefaultSuffix("dxf");
        if (dialog.exec() != QDialog::Accepted) return QString();
        return dialog.selectedFiles().value(0);
    };

    if (app_) {
        view_->setDocument(app_->ActiveDocument());
        // Host pick requests now reach PickEntity and PickPoint below.
        app_->SetPickService(this);
        app_->onZoomAll = [this] { view_->zoomAll(); };
        app_->onRegen = [this] { view_->invalidate(); };
        app_->onVisible = [this] {
            show();
            raise();
        };
    }
    // The host has no change notice: look at its revision now and then (cheap).
    watch_.setInterval(250);
    // A changed revision repaints, and paintEvent re-renders because it differs from
    // cacheRevision_. The title refreshes for the saved-state star.
    connect(&watch_, &QTimer::timeout, this, [this] {
        if (!view_->document()) return;
        if (view_->document()->Revision() != seenRevision_) {
            seenRevision_ = view_->document()->Revision();
            view_->update();
            updateTitle();
        }
    });
    watch_.start();
    updateTitle();
}

DrawingWindow::~DrawingWindow() {
    DrawingWindow* self = this;
    // Clears the waiting window only if it still names this one, so a newer window's registration
    // survives.
    waitingWindow.compare_exchange_strong(self, nullptr);
    // A pick waiting in the nested loop ends before the hooks are removed.
    view_->cancelPick();
    if (app_) {
        // Another window may have become the pick service since; only this one's registration is
        // removed.
        if (app_->GetPickService() == this) app_->SetPickService(nullptr);
        app_->onZoomAll = nullptr;
        app_->onRegen = nullptr;
        app_->onVisible = nullptr;
    }
}

// Requires the view to hold a document.
acad::Document& DrawingWindow::document() const { return *view_->document(); }

void DrawingWindow::updateTitle() {
    if (!view_->document()) return;
    const std::string& full = document().FullName();
    const QString name =
        full.empty() ? QString::fromUtf8("Sin título") : QFileInfo(QString::fromStdString(full)).fileName();
    // The name is the file name alone, or "Sin título" when unnamed, with a star while unsaved.
    setWindowTitle(QString::fromUtf8("%1%2 - Dibujo").arg(name, document().Saved() ? "" : "*"));
}

QString DrawingWindow::fileDialogStart(FileQuestion q) const {
    // Never the folder the program happens to run in: the open drawing's
    // folder, or the user's own.
    const QString full = view_->document() ? QString::fromStdString(document().FullName()) : QString();
    if (!full.isEmpty()) {
        const QFileInfo fi(full);
        if (fi.absoluteDir().exists())
            return q == FileQuestion::Save ? fi.absoluteFilePath() : fi.absolutePath();
    }
    return QDir::homePath();
}

namespace {
// The drawing host's messages name the file by the path they were given;
// the window names it once, by its name, and gives the reason alone.
QString reasonAlone(const std::string& what, const QString& file) {
    // Strips one known leading phrase that names this exact path and returns the rest. Given what
    // `No se puede abrir "a.dxf": acceso denegado` and file a.dxf, the result is "acceso
    // denegado". The not-found lead becomes "el archivo no existe", and any other message is
    // returned whole.
    const std::string path = file.toStdString();
    const std::string named = "\"" + path + "\"";
    for (const std::string& lead :
         {"No se puede guardar " + named + ": ", "No se puede abrir " + named + ": ",
          "No se puede leer " + named + ": ", std::string("No se puede guardar el dibujo: ")})
        if (what.compare(0, lead.size(), lead) == 0) return QString::fromStdString(what.substr(lead.size()));
    if (what.compare(0, ("No se encuentra el archivo " + named).size(),
                     "No se encuentra el archivo " + named) == 0)
        return QString::fromUtf8("el archivo no existe") +
               QString::fromStdString(what.substr(("No se encuentra el archivo " + named).size()));
    return QString::fromStdString(what);
}
}  // namespace

// Reopens the same document object; on failure, a complete drawing left by a stopped save may be
// opened instead under this file's name.
bool DrawingWindow::openFile(const QString& path) {
    try {
        document().Open(path.toStdString());
    } catch (const std::exception& e) {
        const QString said = QString::fromUtf8("No se ha podido abrir el dibujo \"%1\":\n%2")
                                 .arg(QFileInfo(path).fileName(), reasonAlone(e.what(), path));
        // The complete drawing a stopped save left, which the refusal names,
        // is offered in its place: the file dialog hides it.
        const std::string copy = acad::Document::CompleteDrawingFor(path.toStdString(), e.what());
        // An empty name means no such drawing exists, so only the warning is shown.
        if (copy.empty()) {
            forms::mostrarMensaje(said, forms::Buttons::Ok, forms::kBoxWarning);
            return false;
        }
        if (forms::mostrarMensaje(said + QString::fromUtf8("\n¿Desea abrir en su lugar el dibujo completo? "
                                                           "Quedará sin guardar, con el nombre de este."),
                                  forms::Buttons::YesNo, forms::kBoxWarning) != forms::Answer::Yes)
            return false;
        try {
            document().OpenCopyAs(copy, path.toStdString());
        } catch (const std::exception& again) {
            forms::mostrarMensaje(QString::fromStdString(again.what()), forms::Buttons::Ok,
                                  forms::kBoxWarning);
            return false;
        }
    }
    // The document was replaced in place: same object, new contents.
    if (app_)
        view_->setDocument(app_->ActiveDocument());
    else
        view_->zoomAll();
    updateTitle();
    // Runs after every successful open, the copy included.
    tellWhatOpeningFound();
    return true;
}

void DrawingWindow::tellWhatOpeningFound() {
    // Two independent notices: an unfinished save's copy to settle, and what saving would drop.
    if (const std::string told = document().UnfinishedSaveText(); !told.empty()) settleCopyBeside(told);
    if (const std::string told = document().DroppedOnSaveText(); !told.empty()) forms::mostrarMensaje(told);
}

void DrawingWindow::settleCopyBeside(const std::string& told) {
    // As with a recovery file: the user settles it where told of it; the
    // default (and Esc) keeps both.
    forms::BoxStyle style{forms::Icon::Question, forms::Answer::Cancel};
    style.labels = QStringList{QString::fromUtf8("Abrir ese dibujo"), QString::fromUtf8("Eliminarlo"),
                               QString::fromUtf8("Conservar ambos")};
    const QString question =
        QString::fromStdString(told) + QString::fromUtf8(
                                           "\n¿Desea abrir ese dibujo en lugar de este (sin guardarlo aún), "
                                           "eliminarlo, o conservar ambos?");
    // Yes opens the copy, No deletes it, and Cancel (the default) keeps both.
    const forms::Answer answer = forms::mostrarMensaje(question, forms::Buttons::YesNoCancel, style);
    try {
        if (answer == forms::Answer::Yes) {
            document().OpenCopyBeside();
            if (app_)
                view_->setDocument(app_->ActiveDocument());
            else
                view_->zoomAll();
            updateTitle();
        } else if (answer == forms::Answer::No) {
            document().RemoveCopyBeside();
        }
    } catch (const std::exception& e) {
        // A failure of either action is shown, and the view is left as it was.
        forms::mostrarMensaje(QString::fromStdString(e.what()), forms::Buttons::Ok, forms::kBoxWarning);
    }
}

bool DrawingWindow::saveTo(const QString& path) {
    QString target = path;
    // The suffix test ignores case: "plano" becomes "plano.dxf", while "plano.DXF" is kept.
    if (!target.endsWith(".dxf", Qt::CaseInsensitive)) target += ".dxf";
    // Nobody was asked about the name written when it is not the name given
    // (nor this drawing's own file): ask before replacing another drawing.
    const QString own = QString::fromStdString(document().FullName());
    // Asks only when the suffix changed the name, that file exists, and it is not this drawing's
    // own file. The answer defaults to No.
    if (target != path && QFileInfo::exists(target) &&
        (own.isEmpty() || QFileInfo(own) != QFileInfo(target)) &&
        forms::mostrarMensaje(QString::fromUtf8("El archivo \"%1\" ya existe.\n¿Desea reemplazarlo?")
                                  .arg(QFileInfo(target).fileName()),
                              forms::Buttons::YesNo, forms::kBoxDefaultNo) != forms::Answer::Yes)
        return false;
    try {
        document().SaveAs(target.toStdString());
    } catch (const std::exception& e) {
        forms::mostrarMensaje(QString::fromUtf8("No se ha podido guardar el dibujo \"%1\":\n%2")
                                  .arg(QFileInfo(target).fileName(), reasonAlone(e.what(), target)),
                              forms::Buttons::Ok, forms::kBoxWarning);
        return false;
    }
    updateTitle();
    return true;
}

bool DrawingWindow::open() {
    // Unsaved changes are settled before the dialog; refusing or cancelling stops the open.
    if (!confirmDiscard()) return false;
    const QString path = askFileName ? askFileName(FileQuestion::Open) : QString();
    if (path.isEmpty()) return false;
    return openFile(path);
}

bool DrawingWindow::save() {
    const std::string& full = document().FullName();
    if (full.empty()) return saveAs();
    // Over the file opened, saving drops what the host could not keep of it.
    if (!document().DroppedOnSave().empty() &&
        forms::mostrarMensaje(
            QString::fromUtf8("Al guardar \"%1\" se perderán los elementos del dibujo que este "
                              "programa no puede conservar.\n¿Desea guardarlo de todos modos?")
                .arg(QFileInfo(QString::fromStdString(full)).fileName()),
            forms::Buttons::YesNo, forms::kBoxDefaultNo) != forms::Answer::Yes)
        return false;
    return saveTo(QString::fromStdString(full));
}

bool DrawingWindow::saveAs() {
    const QString path = askFileName ? askFileName(FileQuestion::Save) : QString();
    if (path.isEmpty()) return false;
    return saveTo(path);
}

bool DrawingWindow::confirmDiscard() {
    // With no document or nothing unsaved, there is nothing to ask.
    if (!view_->document() || document().Saved()) return true;
    switch (forms::mostrarMensaje(QString::fromUtf8("¿Desea guardar los cambios del dibujo?"),
                                  forms::Buttons::YesNoCancel)) {
        case forms::Answer::Yes:
            // A failed or cancelled save returns false, so the discard is refused.
            return save();
        case forms::Answer::No:
            return true;
        // Cancel, or closing the message box.
        default:
            return false;
    }
}

bool DrawingWindow::requestExit() {
    // Later calls during the exit, such as other windows' close events, succeed without asking
    // again.
    if (exiting_) return true;
    if (!confirmDiscard()) return false;
    exiting_ = true;
    // Ends a waiting pick and any waits before exit, so no nested loop holds a caller.
    view_->cancelPick();
    forms::cancelWaits();
    emit exitAccepted();
    // exit(), not quit(): quit() first closes every window and gives up when
    // one refuses (a form's query-unload, a form without a close box), so
    // whether the program ended depended on the order the windows were
    // asked in. exit() ends every running event loop, nested ones included.
    QCoreApplication::exit(0);
    return true;
}

bool DrawingWindow::confirmCloseWithDialogOpen() {
    // The program is ended from the start menu; a dialog still open (or a
    // pick it waits for) holds values the user typed, which the end drops.
    if (exiting_ || (!view_->picking() && !forms::dialogoAbierto())) return true;
    return forms::mostrarMensaje(
               QString::fromUtf8("Hay un diálogo de dibujo abierto: si cierra la ventana del "
                                 "dibujo, el programa terminará y se perderán los valores "
                                 "introducidos.\n¿Desea salir del programa?"),
               forms::Buttons::YesNo, forms::kBoxDefaultNo) == forms::Answer::Yes;
}

void DrawingWindow::closeEvent(QCloseEvent* event) {
    // The endProgram hook, when set, stands in for requestExit. Both this question and the end
    // must agree, and declining the question skips the end.
    const bool ends = confirmCloseWithDialogOpen() && (endProgram ? endProgram() : requestExit());
    if (ends)
        event->accept();
    else
        event->ignore();
}

void DrawingWindow::keyPressEvent(QKeyEvent* event) {
    // Escape cancels a pick even when the view lacks focus.
    if (event->key() == Qt::Key_Escape && view_->picking()) {
        view_->cancelPick();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// The document argument is unused; the pick always runs on the view's document.
std::optional<acad::PickedEntity> DrawingWindow::PickEntity(acad::Document&, const std::string& prompt) {
    showPicking();
    return view_->pickEntity(QString::fromStdString(prompt));
}

std::optional<acad::Point> DrawingWindow::PickPoint(acad::Document&, const std::string& prompt) {
    showPicking();
    return view_->pickPoint(QString::fromStdString(prompt));
}

void DrawingWindow::showPicking() {
    // A minimized window is restored and raised so the user sees the prompt.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
    view_->update();
}

}  // namespace view
