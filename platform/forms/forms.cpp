#include "platform/forms/forms.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/forms/events.h"
#include "platform/forms/ventana_x.h"

namespace forms {

int twips(int t) { return static_cast<int>(std::lround(t / static_cast<double>(kTwipsPerPixel))); }

QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

QFont fuente(const QString& family, double points, bool bold) {
    // The dialogs were laid out for a narrow sans font; when it is missing,
    // prefer a substitute of the same widths so captions fit their boxes.
    QFont f(family);
    if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive)) {
        f = QFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
        for (const char* narrow : {"Liberation Sans", "Arial"}) {
            if (QFontDatabase::families().contains(narrow, Qt::CaseInsensitive)) {
                f = QFont(narrow);
                break;
            }
        }
    }
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// ---------------------------------------------------------------- Form

Form::Form(const QString& name) : QWidget(nullptr) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
    applyFlags();
}

Form::~Form() = default;

void Form::applyFlags() {
    Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    // Without a control box there is no window menu either.
    if (closeBox_ || minMax_) f |= Qt::WindowSystemMenuHint;
    if (closeBox_) f |= Qt::WindowCloseButtonHint;
    if (minMax_) f |= Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    const bool wasVisible = isVisible();
    setWindowFlags(f);
    if (wasVisible) show();
}

Form& Form::Current() {
    if (!unloaded_) return *this;
    return Registry::instance().form(objectName());
}

namespace {

// A window manager ignores a minimise asked before it has taken the window
// in (a form shown and minimised at once, as after a run) and reports the
// window normal. This watcher asks again once the window is exposed, that
// is, mapped; it goes once the window manager reports the window minimised,
// and a later change of state by the program drops it.
class MinimizarAlExponer : public QObject {
public:
    static constexpr const char* kNombre = "forms_minimizarAlExponer";

    MinimizarAlExponer(QWidget* form, QWindow* window) : QObject(form), form_(form), window_(window) {
        setObjectName(kNombre);
        window_->installEventFilter(this);
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == window_ && e->type() == QEvent::WindowStateChange && e->spontaneous() &&
            (window_->windowStates() & Qt::WindowMinimized)) {
            // The window manager reports the window minimised: the request
            // held, and a restore by the user from now on must stay.
            window_->removeEventFilter(this);
            deleteLater();
            return false;
        }
        if (o == window_ && e->type() == QEvent::Expose && window_->isExposed()) {
            window_->removeEventFilter(this);
            // After the expose has been handled; dropped if this watcher goes first.
            QMetaObject::invokeMethod(
                this, [this] { minimizar(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void minimizar() {
        if (form_->isVisible()) {
            // Through normal, so that a state the platform still believes
            // minimised is sent to the window manager again.
            const Qt::WindowStates s = form_->windowState();
            form_->setWindowState(s & ~Qt::WindowMinimized);
            form_->setWindowState(s | Qt::WindowMinimized);
        }
        deleteLater();
    }

    QWidget* form_;
    QPointer<QWindow> window_;
};

}  // namespace

void Form::Show() {
    Form& f = Current();
    const bool estabaOculta = !f.isVisible();
    if (estabaOculta) {
        f.normalAlVolver();
        f.volverAlLugar();
    }
    if (f.windowState() & Qt::WindowMinimized) {
        // Shown by the program while minimised on the screen: it stays so.
        f.show();
        return;
    }
    f.show();
    f.vigilarVentana();
    if (estabaOculta) f.porExponer_ = true;
    // The offscreen platform (tests) has no stacking to change.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    f.raise();
    // A window not on the screen yet is activated once it is exposed (see
    // eventFilter): asked now, the platform would keep the request until the
    // window manager maps the window and send it then, which restores a form
    // the program minimised right after showing it (as after a run).
    if (!f.porExponer_ && f.windowHandle() && f.windowHandle()->isExposed()) f.activateWindow();
}

// Qt keeps the minimised state of a hidden window and the X11 platform maps
// it minimised again at the next show, even when the user restored it in
// between (the platform only remembers what the program asked). Going through
// minimised to normal while hidden sets the platform's state straight.
void Form::normalAlVolver() {
    if (!minimizadoPedido_ && !(windowState() & Qt::WindowMinimized)) return;
    delete findChild<MinimizarAlExponer*>(MinimizarAlExponer::kNombre, Qt::FindDirectChildrenOnly);
    const Qt::WindowStates s = windowState() & ~Qt::WindowMinimized;
    setWindowState(s | Qt::WindowMinimized);
    setWindowState(s);
    minimizadoPedido_ = false;
}

// A window shown again is placed anew by the window manager unless the
// program asks for a place: the form goes where a form of its name was last
// seen, its window's frame as much on the screen as fits, its title bar
// first. Places are those of the form itself, inside the frame: the frame
// the platform reports may be stale just after a window is mapped again.
void Form::volverAlLugar() {
    const auto lugar = Registry::instance().lugar(objectName());
    if (!lugar) return;
    const QRect marco = QRect(lugar->esquina, size()).marginsAdded(lugar->marco);
    QScreen* pantalla = QGuiApplication::screenAt(marco.center());
    if (!pantalla) pantalla = QGuiApplication::primaryScreen();
    if (!pantalla) return;
    const QRect libre = pantalla->availableGeometry();
    const int x = std::max(std::min(marco.x(), libre.x() + libre.width() - marco.width()), libre.x());
    const int y = std::max(std::min(marco.y(), libre.y() + libre.height() - marco.height()), libre.y());
    const QPoint p = lugar->esquina + QPoint(x - marco.x(), y - marco.y());
    setGeometry(QRect(p, size()));
    // Even to where it stands: its window must ask the window manager for
    // the place, which a move to the same place never tells the window.
    if (QWindow* w = windowHandle()) w->setPosition(p);
}

void Form::vigilarVentana() {
    QWindow* w = windowHandle();
    if (!w || w == ventanaVigilada_) return;
    if (ventanaVigilada_) ventanaVigilada_->removeEventFilter(this);
    w->installEventFilter(this);
    ventanaVigilada_ = w;
    connect(w, &QObject::destroyed, this, [this, w] {
        if (ventanaVigilada_ == w) ventanaVigilada_ = nullptr;
    });
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    const bool expuesta =
        watched == ventanaVigilada_ && event->type() == QEvent::Expose && ventanaVigilada_->isExposed();
    if (expuesta && isVisible()) visto_ = true;
    if (expuesta && porExponer_) {
        porExponer_ = false;
        if (isVisible() && !minimizadoPedido_ && !(windowState() & Qt::WindowMinimized) &&
            QGuiApplication::platformName() != QLatin1String("offscreen"))
            activateWindow();
    }
    return QWidget::eventFilter(watched, event);
}

void Form::Hide() { Current().hide(); }

bool Form::Visible() const {
    if (unloaded_) {
        Form* f = Registry::instance().loaded(objectName());
        return f && f->isVisible();
    }
    return isVisible();
}

void Form::Visible(bool visible) {
    if (visible)
        Show();
    else
        Hide();
}

QString Form::Caption() const { return windowTitle(); }
void Form::Caption(const QString& caption) { Current().setWindowTitle(caption); }

WindowState Form::WindowState() const {
    const Qt::WindowStates s = windowState();
    if (s & Qt::WindowMinimized) return WindowState::Minimized;
    if (s & Qt::WindowMaximized) return WindowState::Maximized;
    return WindowState::Normal;
}

void Form::WindowState(forms::WindowState state) {
    Form& f = Current();
    delete f.findChild<MinimizarAlExponer*>(MinimizarAlExponer::kNombre, Qt::FindDirectChildrenOnly);
    Qt::WindowStates s = f.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == WindowState::Minimized) s |= Qt::WindowMinimized;
    if (state == WindowState::Maximized) s |= Qt::WindowMaximized;
    f.setWindowState(s);
    f.minimizadoPedido_ = state == WindowState::Minimized;
    // A window shown again in the same handler (hidden, then shown, with no
    // events between) still reads as exposed from before: it is waited for
    // as a window not yet mapped.
    if (state == WindowState::Minimized && f.isVisible() && f.windowHandle() &&
        (!f.windowHandle()->isExposed() || f.porExponer_))
        new MinimizarAlExponer(&f, f.windowHandle());
}

void Form::SizeTwips(int width, int height) { resize(twips(width), twips(height)); }
int Form::WidthTwips() const { return width() * kTwipsPerPixel; }
int Form::HeightTwips() const { return height() * kTwipsPerPixel; }
void Form::HeightTwips(int h) { resize(width(), twips(h)); }

void Form::CloseBox(bool on) {
    closeBox_ = on;
    applyFlags();
}
bool Form::CloseBox() const { return closeBox_; }
void Form::MinMaxButtons(bool on) {
    minMax_ = on;
    applyFlags();
}

bool Form::onQueryUnload(CloseReason) { return true; }

void Form::Unload() {
    if (unloaded_ || closing_) return;
    closing_ = true;
    runHandler([this] { onQueryUnload(CloseReason::Program); });
    closing_ = false;
    if (unloaded_) return;  // the hook unloaded it already
    Registry::instance().detach(this);
    emit unloaded(CloseReason::Program);
}

bool Form::UserClose() {
    if (!closeBox_) return false;
    return closeByUser();
}

bool Form::closeByUser() {
    if (unloaded_ || closing_) return unloaded_;
    closing_ = true;
    bool proceed = true;
    runHandler([this, &proceed] { proceed = onQueryUnload(CloseReason::User); });
    closing_ = false;
    if (unloaded_) return true;
    if (!proceed) return false;
    Registry::instance().detach(this);
    emit unloaded(CloseReason::User);
    return true;
}

void Form::closeEvent(QCloseEvent* event) {
    // We destroy forms ourselves: the widget only ever gets hidden.
    event->ignore();
    // The window's own close command (Alt+F4, the window menu) reaches a
    // form without a close box too; its query-unload decides.
    closeByUser();
}

void Form::CancelButton(QAbstractButton* button) { cancelButton_ = button; }

void Form::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Only a cancel button gives Esc a meaning; the form stays either way
        // unless that button's own handler closes it.
        if (cancelButton_ && cancelButton_->isVisible() && cancelButton_->isEnabled()) cancelButton_->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Seen once its window is exposed (whoever showed it).
    visto_ = false;
    vigilarVentana();
    // The window exists and is not mapped yet: the manager reads the hints
    // when it takes the window in.
    if (!closeBox_ && !minMax_) pedirSinCajaDeControl(*this);
    emit visibilityChanged(true);
}

void Form::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    porExponer_ = false;
    // Where the user saw it, not where a window never mapped was meant to go.
    if (visto_) {
        auto& lugares = Registry::instance().lugares_;
        const bool nuevo = lugares.count(objectName()) == 0;
        Registry::Lugar& l = lugares[objectName()];
        l.esquina = geometry().topLeft();
        const QRect f = frameGeometry(), g = geometry();
        const QMargins m(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                         f.bottom() - g.bottom());
        // A frame not known at this moment (reported empty) leaves the one seen before.
        if (nuevo || !m.isNull()) l.marco = m;
    }
    visto_ = false;
    emit visibilityChanged(false);
}

// ---------------------------------------------------------------- Registry

Registry& Registry::instance() {
    static Registry r;
    static bool hooked = false;
    if (!hooked && QCoreApplication::instance()) {
        // Widgets must go before the application object does.
        qAddPostRoutine([] { Registry::instance().dropAll(); });
        hooked = true;
    }
    return r;
}

void Registry::dropAll() {
    auto live = std::move(loaded_);
    loaded_.clear();
    auto dead = std::move(graveyard_);
    graveyard_.clear();
}

void Registry::registrar(const QString& name, Factory factory) { factories_[name] = std::move(factory); }

bool Registry::registrado(const QString& name) const { return factories_.count(name) != 0; }

QStringList Registry::names() const {
    QStringList out;
    for (const auto& [name, f] : factories_) out << name;
    return out;
}

Form& Registry::form(const QString& name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return *it->second;
    auto fit = factories_.find(name);
    if (fit == factories_.end()) throw std::out_of_range("form not registered: " + name.toStdString());
    std::unique_ptr<Form> f = fit->second();
    if (!f) throw std::out_of_range("form factory gave nothing: " + name.toStdString());
    f->setObjectName(name);
    Form& ref = *f;
    loaded_[name] = std::move(f);
    // In the map before its Load runs, so the Load may refer to its own form.
    ref.onLoad();
    emit ref.loaded();
    return ref;
}

std::optional<Registry::Lugar> Registry::lugar(const QString& name) const {
    auto it = lugares_.find(name);
    if (it == lugares_.end()) return std::nullopt;
    return it->second;
}

Form* Registry::loaded(const QString& name) const {
    auto it = loaded_.find(name);
    return it == loaded_.end() ? nullptr : it->second.get();
}

void Registry::detach(Form* f) {
    f->unloaded_ = true;
    f->hide();
    for (auto it = loaded_.begin(); it != loaded_.end(); ++it) {
        if (it->second.get() == f) {
            graveyard_.push_back(std::move(it->second));
            loaded_.erase(it);
            break;
        }
    }
    schedulePurge();
}

void Registry::schedulePurge() {
    if (purgeScheduled_ || !QCoreApplication::instance()) return;
    purgeScheduled_ = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [this] {
        purgeScheduled_ = false;
        purge();
    });
}

void Registry::purge() {
    if (graveyard_.empty()) return;
    // A handler of an unloaded form may still be on the stack: runHandler
    // schedules the purge again when the last handler returns.
    if (runningHandlers() > 0) return;
    auto dead = std::move(graveyard_);
    graveyard_.clear();
    dead.clear();
}

void Registry::unloadAll() {
    QStringList names;
    for (const auto& [name, f] : loaded_) names << name;
    for (const QString& name : names)
        if (Form* f = loaded(name)) f->Unload();
}

void Registry::clear() {
    // No hooks here: a hook could load forms again while everything goes.
    while (!loaded_.empty()) detach(loaded_.begin()->second.get());
    factories_.clear();
    lugares_.clear();
    purge();
}

}  // namespace forms
