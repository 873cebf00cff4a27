// The dialog chain of the regular ZENTARIKO plan and the checks its boxes share.
#pragma once

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <optional>

#include "estado/EstadoPrograma.h"

namespace zentariko {

// The user closed a dialog of the chain (Esc, Alt+F4, window menu): the
// chain waiting for it ends with nothing drawn and nothing stored. With no
// chain waiting, FORM alone is closed and the start menu shown.
void cancelarCadena(const QString& form);

// The chain's dialogs have no close box: a close that still reaches one, or
// Esc without modifiers, abandons the chain as above. The Esc check returns
// true when it took the key.
void cerrarDialogoCadena(QCloseEvent* event, const QString& form);
bool escapeCancelaCadena(QKeyEvent* event, const QString& form);

// True while a chain of the regular plan waits for its sub-dialogs.
bool cadenaEnCurso();

// Reading a box: the value, or empty after showing "el valor introducido no
// es correcto" with the focus on the box.
std::optional<double> leerCaja(QLineEdit* caja);
std::optional<double> leerCajaPositiva(QLineEdit* caja);                         // > 0
std::optional<int16_t> leerCajaEntera(QLineEdit* caja, int minimo, int maximo);  // whole, in range

// Shows the start menu.
void mostrarInicio();

}  // namespace zentariko
