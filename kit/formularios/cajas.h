// Reading the numbers typed into a dialog's text boxes, the same way in
// every generator. Each reader returns the value, or nothing after showing
// "el valor introducido no es correcto" with the box focused (scrolled into
// view) and its text selected: the dialog stays open and the caller stores and draws nothing.
// The arithmetic (what is a number, rounding, limits) is kit/numeros.h.
#pragma once

#include <QLineEdit>
#include <cstdint>
#include <optional>

#include "kit/numeros.h"

// Any number.
std::optional<double> leerCaja(QLineEdit* caja);
// A number greater than 0 (not a length: a ratio, a load...).
std::optional<double> leerCajaPositiva(QLineEdit* caja);
// A length in millimetres: spans, lengths, offsets, heights, gaps, module
// lengths. Beyond kLongitudMaxima (1 km) it is refused like any bad entry.
std::optional<double> leerCajaLongitud(QLineEdit* caja, Longitud tipo = Longitud::Positiva);
// A 16-bit whole number, rounded half to even ("2,4" and "2,5" give 2),
// then within MINIMO..MAXIMO (keep MAXIMO within the arrays it indexes).
std::optional<int16_t> leerCajaEntera(QLineEdit* caja, int minimo, int maximo);
// A count typed as a whole number ("1,5" is refused), within MINIMO..MAXIMO.
std::optional<int16_t> leerCajaCuenta(QLineEdit* caja, int minimo, int maximo);

// The refusal the readers show, for checks of the caller's own: the
// message, then the focus on CAJA with its text selected.
void rechazarCaja(QLineEdit* caja);
