// Arithmetic of the ZENTARIKO gap editors: even spreads, the sum check and
// its message, the editors' heights in twips.
#pragma once

#include <string>

// Largest number of gaps a facade or the frame row holds (49 columns or
// intermediate frames).
constexpr int kMaxHuecos = 50;

// Nearest whole number, a half to the even neighbour. Worked in double so a
// long span cannot overflow the whole-number width the value is stored with.
double redondearHuecoPar(double v);

// The even gap of `total` over `intermedios` + 1 gaps, whole millimetres.
double repartirHueco(double total, int intermedios);

// A whole number as the sum-check message writes it: "-250", "10000".
std::string escribirEntero(double v);

struct ComprobacionSuma {
    bool cuadra = true;      // the rounded sum equals the rounded total
    double nuevoUltimo = 0;  // V: the last gap that would make it add up, rounded
    std::string mensaje;     // the six lines, joined by a carriage return
};

// Compares the gaps' sum S with the total T after rounding both; when they
// differ, builds the message that offers V = (last - S) + T.
ComprobacionSuma comprobarSumaHuecos(const std::string& primeraLinea, const std::string& entradaSuma,
                                     double suma, double total, double ultimo);

inline const char* const kEntradaSumaHuecos = "La suma de las longitudes de todos los huecos es de ";
inline const char* const kEntradaSumaPorticos =
    "La suma de las longitudes de todos los huecos entre pilares es de ";

// Editor heights in twips: at least 8750, one row more for each gap.
int alturaEditorHuecos(int intermedios);
// Facade editor after an add button; `filas375` marks the right column's
// button, whose threshold also counts rows of 375 twips.
int alturaTrasAnadir(int mayorIntermedios, bool filas375);
int alturaTrasQuitar(int mayorIntermedios);

// Top of the text box of row k, twips.
inline int topFilaHueco(int k) { return 300 * k + 400; }
