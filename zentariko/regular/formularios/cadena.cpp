/*
 * Process-wide flags for the regular plan's dialog chain, closing or Esc on a chain dialog, and
 * box readers. A bad box shows one message and gets the focus and selection back. With a chain
 * running, cancelling only raises the cancel flag and wakes the waits. With none running, it
 * unloads the form and shows INICIO.
 */
#include "zentariko/regular/formularios/cadena.h"

#include <cmath>

#include "kit/numeros.h"
#include "platform/forms/all.h"
#include "zentariko/regular/formularios/cadena_estado.h"

namespace zentariko {

namespace {
bool gCadenaEnCurso = false;
bool gCanceladaPorUsuario = false;

// Always returns empty so readers can reject in one return.
std::optional<double> rechazar(QLineEdit* caja) {
    forms::mostrarMensaje(kMensajeValorIncorrecto);
    caja->setFocus();
    caja->selectAll();
    return std::nullopt;
}
}  // namespace

void marcarCadena(bool enCurso) {
    gCadenaEnCurso = enCurso;
    // Each start or end clears the cancel flag, so a past cancellation never carries into the next
    // chain.
    gCanceladaPorUsuario = false;
}
bool cadenaCanceladaPorUsuario() { return gCanceladaPorUsuario; }
bool cadenaEnCurso() { return gCadenaEnCurso; }

void cancelarCadena(const QString& form) {
    if (gCadenaEnCurso) {
        // The waiting CONTINUAR puts everything back and closes the chain.
        gCanceladaPorUsuario = true;
        forms::cancelWaits();
        return;
    }
    if (auto* f = forms::registry().loaded(form)) f->Unload();
    mostrarInicio();
}

void cerrarDialogoCadena(QCloseEvent* event, const QString& form) {
    // Qt must not close the window itself; cancelarCadena decides what closes.
    event->ignore();
    cancelarCadena(form);
}

bool escapeCancelaCadena(QKeyEvent* event, const QString& form) {
    // Esc with any modifier is left to the dialog.
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) return false;
    event->accept();
    cancelarCadena(form);
    return true;
}

void mostrarInicio() {
    if (forms::registry().registrado("INICIO")) forms::form("INICIO").Show();
}

std::optional<double> leerCaja(QLineEdit* caja) {
    auto v = leerNumero(caja->text().toStdString());
    if (!v) return rechazar(caja);
    return v;
}

std::optional<double> leerCajaPositiva(QLineEdit* caja) {
    auto v = leerNumero(caja->text().toStdString());
    // The negated test rejects 0, negatives and NaN.
    if (!v || !(*v > 0)) return rechazar(caja);
    return v;
}

std::optional<int16_t> leerCajaEntera(QLineEdit* caja, int minimo, int maximo) {
    auto v = leerNumero(caja->text().toStdString());
    // 2.5 is rejected as not whole; with a range of 0 to 49, 50 is rejected.
    if (!v || *v != std::floor(*v) || *v < minimo || *v > maximo) {
        rechazar(caja);
        return std::nullopt;
    }
    return static_cast<int16_t>(*v);
}

}  // namespace zentariko
