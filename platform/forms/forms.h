// The form layer: how the generators' dialogs live on Qt Widgets.
//
// One C++ class per form, derived from forms::Form and built in code. The
// registry owns one instance per form name:
//
//   - forms::form("Przentariko") returns the loaded instance, loading it
//     first when it is not loaded: the factory builds it, then its onLoad()
//     puts the defaults. Touching a form by name (Show, Hide, a control)
//     therefore always finds it loaded.
//   - Hide() keeps the instance, and with it whatever the user typed.
//   - Unload() (a close by the program) or a close by the user destroys the
//     instance; the next forms::form(name) builds a fresh one with defaults.
//     Destruction is deferred until no event handler is running, so a form
//     may unload itself inside its own handler and go on running; calls on
//     an unloaded instance (Show, Hide, Visible, ...) go to the form's
//     current instance by name, loading it again, as the dialogs expect.
//   - Each form comes back where the user last saw it (hidden and shown
//     again, or unloaded and loaded again, as the per-nave dialog is for
//     each nave), kept within the screen; one never seen yet is placed by
//     the window system.
//
// Closes: the title bar's close box and Alt+F4 are a close by the user;
// Unload() is a close by the program. Both call onQueryUnload(reason) first,
// so each form reacts as it must (show the start menu, end the program...).
// A form built without a close box ignores its title bar, but the window's
// own close command (Alt+F4) still reaches its onQueryUnload.
//
// Esc is no close: it clicks the form's cancel button (CancelButton), and a
// form without one ignores it, so a stray Esc (one too many after a
// cancelled pick) never throws away what was typed.
//
// Controls: named with setObjectName, placed and sized in twips (15 twips a
// pixel); see controls.h. Handlers: wire them with forms::onClick / forms::on
// (events.h), which catch anything a handler throws and show it in a message
// box. Message boxes: messages.h. Waiting for a dialog chain: wait.h.
#pragma once

#include <QAbstractButton>
#include <QFont>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace forms {

// ---------------------------------------------------------------- units

constexpr int kTwipsPerPixel = 15;
int twips(int t);                                           // twips -> pixels, rounded
QRect twipsRect(int left, int top, int width, int height);  // all in twips
// A font by family name, size in points and weight, e.g.
// fuente("MS Sans Serif", 12, true). A family missing on this desktop falls
// back to the desktop's sans-serif font at the same size.
QFont fuente(const QString& family, double points, bool bold = false);

// ---------------------------------------------------------------- forms

enum class CloseReason {
    Program,  // Unload() by the code
    User,     // title bar's close box or Alt+F4
};

enum class WindowState { Normal, Minimized, Maximized };

class Form : public QWidget {
    Q_OBJECT
public:
    // NAME is the form's name (its objectName, the registry's key).
    explicit Form(const QString& name);
    ~Form() override;

    // Shows the form, not modal, raises it and, once its window is on the
    // screen, activates it. A hidden form comes back normal, whatever state
    // it had when it was hidden: a form is minimised only by WindowState().
    // It comes back where the user last saw a form of its name.
    void Show();
    // Hides the form; it stays loaded with its values.
    void Hide();
    // Closes the form by program: onQueryUnload(Program), then the form is
    // hidden, forgotten by the registry and destroyed later.
    void Unload();
    // A close by the user, as the title bar's close box does (nothing
    // without a close box). Returns true when the form was unloaded.
    bool UserClose();

    bool Visible() const;
    void Visible(bool visible);  // Show() / Hide()
    QString Caption() const;
    void Caption(const QString& caption);
    forms::WindowState WindowState() const;
    void WindowState(forms::WindowState state);

    // The button Esc clicks (nullptr: none, Esc does nothing).
    void CancelButton(QAbstractButton* button);
    QAbstractButton* CancelButton() const { return cancelButton_; }

    // Form size in twips (the client area).
    void SizeTwips(int width, int height);
    int WidthTwips() const;
    int HeightTwips() const;
    void HeightTwips(int height);

    // Whether the title bar offers a close box (default yes) and the
    // minimise / maximise buttons (default yes). Without a close box the user
    // cannot close the form.
    void CloseBox(bool on);
    bool CloseBox() const;
    void MinMaxButtons(bool on);

    // True once this instance has been unloaded (it awaits destruction).
    bool Unloaded() const { return unloaded_; }

    // The instance the registry holds now for this form's name (this one
    // unless it was unloaded; a fresh one, loaded, otherwise).
    Form& Current();

signals:
    void loaded();
    void unloaded(forms::CloseReason reason);
    void visibilityChanged(bool visible);

protected:
    // Puts the defaults: called once, right after the registry built the form.
    virtual void onLoad() {}
    // Called before every unload. Return false to keep the form loaded; only
    // honoured for closes by the user (a program close always proceeds).
    virtual bool onQueryUnload(CloseReason reason);

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Registry;
    void applyFlags();
    void normalAlVolver();
    void vigilarVentana();
    bool closeByUser();  // onQueryUnload(User), then unload unless refused
    void volverAlLugar();
    bool closeBox_ = true;
    bool minMax_ = true;
    bool unloaded_ = false;
    bool closing_ = false;
    // The program minimised the form and has not changed its state since:
    // the window system may still hold that state for the next show.
    bool minimizadoPedido_ = false;
    // Shown again and its window not yet exposed since (then a minimise may
    // be lost, and activation waits for the exposure).
    bool porExponer_ = false;
    // Its window has been on the screen since it was last shown: where it
    // stands is where the user saw it.
    bool visto_ = false;
    QWindow* ventanaVigilada_ = nullptr;
    QPointer<QAbstractButton> cancelButton_;
};

// ---------------------------------------------------------------- registry

class Registry {
public:
    using Factory = std::function<std::unique_ptr<Form>()>;

    static Registry& instance();

    // Registers NAME's factory; a second registration of a name replaces it.
    void registrar(const QString& name, Factory factory);
    bool registrado(const QString& name) const;
    QStringList names() const;

    // The loaded instance, loading it when not loaded. Throws
    // std::out_of_range for a name that was never registered.
    Form& form(const QString& name);
    // The loaded instance or nullptr; never loads.
    Form* loaded(const QString& name) const;

    // Program close of every loaded form (program exit).
    void unloadAll();
    // Unloads everything without running the forms' hooks and forgets every
    // registration (program end, tests).
    void clear();

    // Destroys unloaded forms now if no handler is running (normally done
    // from the event loop; tests may call it).
    void purge();
    // Asks the event loop to purge() soon.
    void schedulePurge();

    // Where NAME's form was last seen: the top left corner of the form (its
    // client area, inside its window's frame) on the screen, and the frame
    // about it as last known; nullopt when never seen.
    struct Lugar {
        QPoint esquina;
        QMargins marco;
    };
    std::optional<Lugar> lugar(const QString& name) const;

private:
    friend class Form;
    void detach(Form* f);  // registry forgets F; destruction is deferred
    void dropAll();        // at application teardown: destroy without hooks
    std::map<QString, Factory> factories_;
    std::map<QString, std::unique_ptr<Form>> loaded_;
    std::vector<std::unique_ptr<Form>> graveyard_;
    std::map<QString, Lugar> lugares_;
    bool purgeScheduled_ = false;
};

inline Registry& registry() { return Registry::instance(); }
// Shorthands: the loaded instance of NAME (loading it).
inline Form& form(const QString& name) { return Registry::instance().form(name); }
template <class T>
T& form(const QString& name) {
    return dynamic_cast<T&>(Registry::instance().form(name));
}

}  // namespace forms
