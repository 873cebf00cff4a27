// Reading numbers typed into text boxes, and writing numbers into them.
//
// A box's text is read as a number when, apart from blanks around it, it is
// an optional sign, digits with at most one decimal separator ("," or "."),
// and an optional exponent ("1,5e3"). Anything else (an empty box, letters,
// two separators, "inf", "nan") is not a number. Whole numbers are rounded
// to the nearest, a half going to the even neighbour (2.5 gives 2, 3.5
// gives 4), and must then fit the type; otherwise the reading fails.
//
// Every failure is reported to the caller as an empty optional; the dialogs
// then show kMensajeValorIncorrecto, keep the dialog open and draw nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* kMensajeValorIncorrecto = "el valor introducido no es correcto";

// Greatest length a box accepts, in millimetres (1 km): no building has a
// span, length, offset, height or gap beyond it, and drawings grow with it.
inline constexpr double kLongitudMaxima = 1'000'000;
// Least length other than none a box accepts, in millimetres (1 µm): what
// is drawn from a length (a linetype scale of 500 / text height, a count of
// modules of a row) then stays within what a drawing holds, and the most
// over the least (10^9) is a count a 32-bit whole number holds.
inline constexpr double kLongitudMinima = 0.001;

// Which lengths a length box takes, besides the limits above.
enum class Longitud {
    Positiva,    // > 0: spans, lengths, heights
    NoNegativa,  // >= 0 (none, or at least the least length)
    ConSigno,    // any sign: offsets, gaps checked by their own rule
};

// True when VALOR is a length of that kind within kLongitudMaxima.
bool esLongitudAdmisible(double valor, Longitud tipo);

// The text as a double.
std::optional<double> leerNumero(std::string_view texto);

// The text as a 16-bit signed whole number (-32768 to 32767), rounded.
std::optional<int16_t> leerEntero16(std::string_view texto);

// The text as a 32-bit signed whole number, rounded.
std::optional<int32_t> leerEntero32(std::string_view texto);

// The greatest whole number not above the text's value ("-2,5" gives -3),
// as a double, as the dialogs' whole-part conversion does.
std::optional<double> leerParteEntera(std::string_view texto);

// Rounding of a value already in hand, half to even; empty when the result
// does not fit the type or the value is not finite.
std::optional<int16_t> redondearEntero16(double valor);
std::optional<int32_t> redondearEntero32(double valor);

// Greatest whole number not above the value.
double parteEntera(double valor);

// A count worked out in doubles (the greatest whole number not above
// VALOR) as an int, never by a conversion that overflows: beyond what an int
// holds, or not a number, it gives the int's largest, which every bound on a
// count refuses; below, the int's least.
int cuentaEntera(double valor);

// The text a box shows for a value: at most 15 significant digits, "." as
// the decimal separator, no trailing zeros, no exponent for everyday sizes
// ("250", "83.3333333333333", "-0.5"). leerNumero reads it back.
std::string escribirNumero(double valor);
