// Arithmetic of the gap editors every generator uses (lengths entered in
// parts that must add up to a total): even spreads, the sum check and its
// message, the editors' heights in twips. The boxes themselves are
// kit/formularios/editor_huecos.h.
#pragma once

#include <string>

// Largest number of gaps a ZENTARIKO facade or frame row holds (49 columns or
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

// Editor heights in twips: at least 8750, 300 more for each row of boxes
// beyond 25 (rows = the most boxes any column holds).
int alturaEditorFilas(int filas);
// The same for `intermedios` + 1 gaps.
int alturaEditorHuecos(int intermedios);
// Facade editor after an add button; `filas375` marks the right column's
// button, whose threshold also counts rows of 375 twips.
int alturaTrasAnadir(int mayorIntermedios, bool filas375);
int alturaTrasQuitar(int mayorIntermedios);

// Top of the text box of row k, twips.
inline int topFilaHueco(int k) { return 300 * k + 400; }

// Texts of the sum check of one column: its first line and the words
// before the sum, and what is said when the adjusted last gap would not be
// greater than 0 ("<ultimoAntes><value><ultimoDespues>").
struct TextosSumaHuecos {
    std::string primeraLinea;
    std::string entradaSuma;
    std::string ultimoAntes;
    std::string ultimoDespues;
};
