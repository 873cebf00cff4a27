/*
 * Whole-millimetre rounding, even spreads, the sum-check message and the editors' heights in
 * twips, each worked out without any stored state.
 */
#include "kit/huecos.h"

#include <cmath>
#include <cstdio>

// nearbyint follows the current rounding mode; in the default one 2.5 gives 2 and 3.5 gives 4.
double redondearHuecoPar(double v) { return std::nearbyint(v); }

double repartirHueco(double total, int intermedios) { return redondearHuecoPar(total / (intermedios + 1)); }

std::string escribirEntero(double v) {
    double r = redondearHuecoPar(v);
    // A value such as −0.4 rounds to −0, which compares equal to 0 and is replaced by +0.
    if (r == 0) r = 0;  // no "-0"
    char texto[512];
    std::snprintf(texto, sizeof texto, "%.0f", r);
    return texto;
}

ComprobacionSuma comprobarSumaHuecos(const std::string& primeraLinea, const std::string& entradaSuma,
                                     double suma, double total, double ultimo) {
    ComprobacionSuma c;
    c.cuadra = redondearHuecoPar(suma) == redondearHuecoPar(total);
    // Computed even when the sum is right; example: suma 10250, total 10000 and ultimo 3000 give
    // 2750 and a difference of 250.
    c.nuevoUltimo = redondearHuecoPar((ultimo - suma) + total);
    if (c.cuadra) return c;
    const std::string cr = "\r";
    c.mensaje = primeraLinea + cr + entradaSuma + escribirEntero(suma) + " y deberia ser " +
                escribirEntero(total) + "." + cr + "La diferencia es " + escribirEntero(suma - total) + cr +
                "En caso de continuar la diferencia se ajutasrá en el ultimo hueco" + cr +
                "Se nuevo valor será " + escribirEntero(c.nuevoUltimo) + cr + "¿Desea Continuar?";
    return c;
}

int alturaEditorFilas(int filas) {
    const int h = 300 * filas + 1250;
    return h < 8750 ? 8750 : h;
}

int alturaEditorHuecos(int intermedios) { return alturaEditorFilas(intermedios + 1); }

int alturaTrasAnadir(int m, bool filas375) {
    const int umbral = (filas375 ? 375 : 300) * m + 1250;
    // The threshold uses the old count m, but the height returned is for m + 1 rows of 375: m = 30
    // without filas375 gives 12875.
    return umbral < 8750 ? 8750 : 375 * (m + 1) + 1250;
}

int alturaTrasQuitar(int m) {
    const int umbral = 300 * m + 1250;
    return umbral < 8750 ? 8750 : 300 * (m + 1) + 1250;
}
