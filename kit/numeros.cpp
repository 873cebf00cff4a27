/*
 * Reads numbers typed into boxes and writes numbers back as box text. leerNumero trims the blanks,
 * checks the text's shape with tieneFormaDeNumero, turns a comma into a point and hands the rest
 * to from_chars. The whole-number readers pass that double to redondear, which rounds half to even
 * and refuses anything outside the target type. The length checks, the floor helpers and
 * escribirNumero work on values already in hand.
 */
#include "kit/numeros.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

bool esBlanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Sign, digits with one decimal separator, optional exponent; nothing else.
bool tieneFormaDeNumero(std::string_view t) {
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t digitos = 0;
    bool separador = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            ++digitos;
        } else if (c == '.' || c == ',') {
            if (separador) return false;
            separador = true;
        } else {
            break;
        }
    }
    // A lone sign or separator, such as "-" or ",", counts no digit and fails here.
    if (digitos == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t exponente = 0;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++exponente;
        // "1e" and "1e+" fail: an exponent mark needs at least one digit after it.
        if (exponente == 0) return false;
    }
    // Any leftover character, such as the "x" in "1x" or a second sign, leaves i short of the end.
    return i == t.size();
}

template <typename T>
std::optional<T> redondear(double valor) {
    if (!std::isfinite(valor)) return std::nullopt;
    double r = std::nearbyint(valor);  // default rounding: a half to the even neighbour
    // The bounds are checked after rounding, so for int16_t 32767.4 gives 32767 and passes, while
    // 32767.5 rounds to 32768 and fails.
    if (r < static_cast<double>(std::numeric_limits<T>::min()) ||
        r > static_cast<double>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(r);
}

}  // namespace

std::optional<double> leerNumero(std::string_view texto) {
    size_t inicio = 0, fin = texto.size();
    while (inicio < fin && esBlanco(texto[inicio])) ++inicio;
    while (fin > inicio && esBlanco(texto[fin - 1])) --fin;
    // A copy is made because the commas are rewritten in place below.
    std::string t(texto.substr(inicio, fin - inicio));
    if (!tieneFormaDeNumero(t)) return std::nullopt;
    for (char& c : t)
        if (c == ',') c = '.';
    // from_chars rejects a leading '+'.
    const char* desde = t.data();
    if (!t.empty() && t[0] == '+') ++desde;
    double valor = 0;
    auto [fin_leido, error] = std::from_chars(desde, t.data() + t.size(), valor);
    // An out-of-range literal such as "1e400" sets the error. The end check refuses any text that
    // from_chars leaves unread.
    if (error != std::errc() || fin_leido != t.data() + t.size() || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}

std::optional<int16_t> leerEntero16(std::string_view texto) {
    auto v = leerNumero(texto);
    if (!v) return std::nullopt;
    return redondearEntero16(*v);
}

std::optional<int32_t> leerEntero32(std::string_view texto) {
    auto v = leerNumero(texto);
    if (!v) return std::nullopt;
    return redondearEntero32(*v);
}

std::optional<double> leerParteEntera(std::string_view texto) {
    auto v = leerNumero(texto);
    if (!v) return std::nullopt;
    return parteEntera(*v);
}

std::optional<int16_t> redondearEntero16(double valor) { return redondear<int16_t>(valor); }
std::optional<int32_t> redondearEntero32(double valor) { return redondear<int32_t>(valor); }

bool esLongitudAdmisible(double valor, Longitud tipo) {
    if (!std::isfinite(valor) || std::fabs(valor) > kLongitudMaxima) return false;
    switch (tipo) {
        case Longitud::Positiva:
            return valor >= kLongitudMinima;
        case Longitud::NoNegativa:
            // Exactly 0 passes, but 0.0005 lies between none and the least length and is refused.
            return valor == 0 || valor >= kLongitudMinima;
        case Longitud::ConSigno:
            return true;
    }
    return false;
}

double parteEntera(double valor) { return std::floor(valor); }

int cuentaEntera(double valor) {
    constexpr double kMayor = std::numeric_limits<int>::max(), kMenor = std::numeric_limits<int>::min();
    const double v = std::floor(valor);
    // The negated test also sends NaN to the int's largest, since every comparison with NaN is
    // false.
    if (!(v <= kMayor)) return std::numeric_limits<int>::max();
    if (v < kMenor) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

std::string escribirNumero(double valor) {
    if (valor == 0) return "0";  // also -0
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.15g", valor);
    std::string s = texto;
    // Large or tiny values come out with an exponent: write them out in full
    // when they are everyday sizes (below 1e15), as a box would show them.
    if (s.find('e') != std::string::npos && std::fabs(valor) < 1e15 && std::fabs(valor) >= 1e-5) {
        // For example, 1e-5 gives "1e-05" with %.15g. Here it prints "0.000010000000000", which
        // the trimming below turns into "0.00001".
        std::snprintf(texto, sizeof texto, "%.15f", valor);
        s = texto;
        if (s.find('.') != std::string::npos) {
            while (!s.empty() && s.back() == '0') s.pop_back();
            if (!s.empty() && s.back() == '.') s.pop_back();
        }
    }
    return s;
}
