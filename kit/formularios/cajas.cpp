/*
 * Each reader parses the box text through kit/numeros.h and checks its own range. On any failure
 * it calls rechazarCaja, which shows the message, focuses the box and selects its text, and the
 * reader returns nothing.
 */
#include "kit/formularios/cajas.h"

#include <cmath>

#include "platform/forms/controls.h"
#include "platform/forms/messages.h"

namespace {
std::optional<double> numero(QLineEdit* caja) { return leerNumero(caja->text().toStdString()); }
}  // namespace

void rechazarCaja(QLineEdit* caja) {
    forms::mostrarMensaje(kMensajeValorIncorrecto);
    forms::focusControl(caja);
    caja->selectAll();
}

std::optional<double> leerCaja(QLineEdit* caja) {
    auto v = numero(caja);
    if (!v) rechazarCaja(caja);
    return v;
}

std::optional<double> leerCajaPositiva(QLineEdit* caja) {
    auto v = numero(caja);
    if (v && *v > 0) return v;
    rechazarCaja(caja);
    return std::nullopt;
}

std::optional<double> leerCajaLongitud(QLineEdit* caja, Longitud tipo) {
    auto v = numero(caja);
    if (v && esLongitudAdmisible(*v, tipo)) return v;
    rechazarCaja(caja);
    return std::nullopt;
}

std::optional<int16_t> leerCajaEntera(QLineEdit* caja, int minimo, int maximo) {
    const auto v = leerEntero16(caja->text().toStdString());
    if (v && *v >= minimo && *v <= maximo) return v;
    rechazarCaja(caja);
    return std::nullopt;
}

std::optional<int16_t> leerCajaCuenta(QLineEdit* caja, int minimo, int maximo) {
    const auto v = numero(caja);
    // A count must already be whole: 3 passes, while 2.5 differs from its floor 2 and is refused.
    // The cast happens only after every check.
    if (v && *v == std::floor(*v) && *v >= minimo && *v <= maximo) return static_cast<int16_t>(*v);
    rechazarCaja(caja);
    return std::nullopt;
}
