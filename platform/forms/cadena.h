// Dialog chains: a main dialog's "CONTINUAR" runs its sub-dialogs one after
// the other, each time showing a sub-dialog, making itself invisible and
// waiting until the sub-dialog makes it visible again. Every generator's
// chain is one forms::Cadena, made on the stack of that handler:
//
//   if (forms::Cadena::enCurso()) return;            // a second click
//   ...read and check every box; nothing stored yet...
//   forms::Cadena cadena(*this, {"sub1", "sub2"});
//   cadena.guardar(estado.zentariko, estado.comun.numNaves);  // what it may change
//   ...store the boxes...
//   if (!cadena.esperar("sub1")) return;             // cancelled: all put back
//   if (!cadena.esperar("sub2")) return;
//   cadena.confirmar();                              // keep what was stored
//   ...draw...
//
// The chain owns the "in progress" and "cancelled by the user" state. What
// `guardar` copied is put back when the chain object goes unless
// `confirmar()` was called, so every early return leaves the program's state
// as it found it. When the user closes a sub-dialog (its close command),
// the waiting `esperar` returns false after the chain's dialogs, the main
// one included, are unloaded and the start menu is shown: nothing stored,
// nothing drawn. When the program quits during a wait, `esperar` returns
// false and only the state is put back.
//
// Sub-dialogs derive from forms::DialogoCadena, which turns the user's
// close into that cancellation.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/forms.h"

namespace forms {

// The form shown when a chain is abandoned by the user.
inline const char* const kFormularioInicio = "INICIO";

// Shows the start menu, when the program has one.
void mostrarInicio();

class Cadena {
public:
    // PRINCIPAL is the dialog that waits; SUBDIALOGOS are the chain's other
    // dialogs (unloaded with it when the user abandons the chain).
    Cadena(Form& principal, QStringList subdialogos);
    ~Cadena();
    Cadena(const Cadena&) = delete;
    Cadena& operator=(const Cadena&) = delete;

    // True while a chain waits for its sub-dialogs.
    static bool enCurso();

    // Copies each part of the program state given (any copyable objects:
    // a state struct, an array, a single value) to put it back unless the
    // chain is confirmed. Parts are put back in the reverse order.
    template <class... Partes>
    void guardar(Partes&... partes) {
        (guardarParte(partes), ...);
    }
    // For state that is not a plain copy: RESTAURAR runs instead.
    void alDeshacer(std::function<void()> restaurar);

    // Shows SUBDIALOGO, makes the main dialog invisible and waits until it is
    // visible again. False when the chain was cancelled (see above).
    bool esperar(const QString& subdialogo);

    // The chain reached its end: what was stored stays, the chain is over.
    void confirmar();

    // The user closed FORM (a chain's sub-dialog): cancels the chain that
    // waits; with no chain waiting FORM alone is unloaded and the start menu
    // shown.
    static void cancelar(const QString& form);

private:
    template <class T>
    void guardarParte(T& parte) {
        alDeshacer([&parte, copia = std::make_shared<T>(parte)] { parte = *copia; });
    }
    void deshacer();
    void terminar();

    Form& principal_;
    QStringList subdialogos_;
    std::vector<std::function<void()>> restauraciones_;
    bool confirmada_ = false;
    bool cancelada_ = false;
};

// A dialog of a chain: no close box; a close that still reaches it (the
// window's close command) abandons the chain. Esc is no close (forms.h).
class DialogoCadena : public Form {
    Q_OBJECT
public:
    explicit DialogoCadena(const QString& name);

protected:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace forms
