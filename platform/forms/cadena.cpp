/*
 * A chain ties a main form to its sub-dialogs. esperar() shows a sub-dialog, hides the main form
 * and blocks until the main form is visible again. Restorations added with alDeshacer run in
 * reverse order when the chain is cancelled or destroyed unconfirmed, and confirmar() discards
 * them. Closing a chain dialog goes through cancelar(), which during a wait ends every wait, so
 * that esperar() undoes, unloads the forms and shows the start form.
 */
#include "platform/forms/cadena.h"

#include <QCloseEvent>

#include "platform/forms/wait.h"

namespace forms {

namespace {
// The chain waiting now (one at a time: a main dialog refuses a second one).
Cadena* gCadena = nullptr;
// Set only by cancelar() during a wait, so esperar() can tell a user's close from other wait
// endings.
bool gCanceladaPorUsuario = false;
}  // namespace

void mostrarInicio() {
    if (registry().registrado(kFormularioInicio)) form(kFormularioInicio).Show();
}

Cadena::Cadena(Form& principal, QStringList subdialogos)
    : principal_(principal), subdialogos_(std::move(subdialogos)) {
    gCadena = this;
    gCanceladaPorUsuario = false;
}

Cadena::~Cadena() {
    // A chain left without confirmar() puts everything back.
    if (!confirmada_) deshacer();
    terminar();
}

bool Cadena::enCurso() { return gCadena != nullptr; }

void Cadena::alDeshacer(std::function<void()> restaurar) { restauraciones_.push_back(std::move(restaurar)); }

bool Cadena::esperar(const QString& subdialogo) {
    if (cancelada_ || confirmada_) return false;
    form(subdialogo).Show();
    principal_.Visible(false);
    const QString principal = principal_.objectName();
    // Any other wait result cancels the chain.
    if (waitUntilVisible(principal) == WaitResult::Visible) return true;

    cancelada_ = true;
    const bool porUsuario = gCanceladaPorUsuario;
    deshacer();
    terminar();
    if (porUsuario) {
        for (const QString& nombre : subdialogos_)
            if (auto* f = registry().loaded(nombre)) f->Unload();
        if (auto* f = registry().loaded(principal)) f->Unload();
        mostrarInicio();
    }
    return false;
}

void Cadena::confirmar() {
    confirmada_ = true;
    restauraciones_.clear();
    terminar();
}

void Cadena::deshacer() {
    // Runs in reverse, so later changes are undone first.
    for (auto it = restauraciones_.rbegin(); it != restauraciones_.rend(); ++it) (*it)();
    restauraciones_.clear();
}

void Cadena::terminar() {
    // Clears the globals only when this chain is the current one, so an older chain's destructor
    // cannot end a newer chain.
    if (gCadena == this) {
        gCadena = nullptr;
        gCanceladaPorUsuario = false;
    }
}

void Cadena::cancelar(const QString& nombre) {
    if (gCadena) {
        // The waiting esperar() puts everything back and closes the chain.
        gCanceladaPorUsuario = true;
        cancelWaits();
        return;
    }
    if (auto* f = registry().loaded(nombre)) f->Unload();
    mostrarInicio();
}

DialogoCadena::DialogoCadena(const QString& name) : Form(name) { CloseBox(false); }

void DialogoCadena::closeEvent(QCloseEvent* event) {
    // The close is ignored; cancelar() decides what unloads.
    event->ignore();
    Cadena::cancelar(objectName());
}

}  // namespace forms
