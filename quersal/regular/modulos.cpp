/*
 * Works out a first half-module distribution from module length and row length, writes it into the
 * row's two half-module arrays, and checks an edited row's summed length. repartirSemimodulos only
 * computes; aplicarReparto then writes the result into EstadoQuersal by orientation.
 */
#include "quersal/regular/modulos.h"

#include <cmath>
#include <limits>

#include "kit/huecos.h"
#include "kit/numeros.h"

namespace {

// Whole numbers as the row's arithmetic takes them: the nearest, a half to
// the even neighbour; the remainder takes the dividend's sign.
int64_t entero(double v) { return static_cast<int64_t>(std::nearbyint(v)); }
// Both operands are rounded before the integer remainder, and a divisor that rounds to 0 gives 0
// rather than dividing: resto(7.4, 3.6) takes 7 % 4 = 3.
double resto(double a, double b) {
    const int64_t d = entero(b);
    return d == 0 ? 0 : static_cast<double>(entero(a) % d);
}

}  // namespace

RepartoSemimodulos repartirSemimodulos(double L, double T, bool evp, bool tvp) {
    RepartoSemimodulos d;
    // The negated test also catches NaN, so such a length leaves every field at 0.
    if (!(L > 0)) return d;
    const double mitad = L / 2;
    if (!evp && !tvp) {
        d.n = cuentaEntera(T / L);
        d.r = resto(T, L);
    } else if (evp && tvp) {
        d.n = cuentaEntera(T / L);
        // Beams at both ends add one module, guarded so the count cannot overflow int.
        if (d.n < std::numeric_limits<int>::max()) ++d.n;
        d.r = resto(T - L, L);
    } else {
        d.n = cuentaEntera((mitad + T) / L);
        d.r = resto(mitad + T, L);
    }
    // The leftover goes in quarters to plain ends and in halves to beam ends: L = 10 and r = 4
    // give cuarto = 6, medio = 7.
    const double cuarto = mitad + d.r / 4, medio = mitad + d.r / 2;
    d.primeroF = evp ? 0 : cuarto;
    d.primeroG = evp ? medio : cuarto;
    d.ultimoF = tvp ? medio : cuarto;
    d.ultimoG = tvp ? 0 : cuarto;
    return d;
}

void aplicarReparto(EstadoQuersal& q, double L, const RepartoSemimodulos& d) {
    for (int k = 1; k <= kMaxModulosQuersal; ++k) q.semimodulosLucernario[k] = q.semimodulosCiegos[k] = 0;
    auto& F = q.orientacion == 0 ? q.semimodulosLucernario : q.semimodulosCiegos;
    auto& G = q.orientacion == 0 ? q.semimodulosCiegos : q.semimodulosLucernario;
    // With n = 1, the last-module writes overwrite module 1's.
    const int n = d.n < 0 ? 0 : (d.n > kMaxModulosQuersal ? kMaxModulosQuersal : d.n);
    for (int k = 2; k <= n - 1; ++k) F[k] = G[k] = L / 2;
    F[1] = d.primeroF;
    G[1] = d.primeroG;
    F[n] = d.ultimoF;
    G[n] = d.ultimoG;
    q.numModulos = static_cast<int16_t>(n);
}

ComprobacionModulos comprobarLongitudModulos(double suma, double longitudTotal) {
    ComprobacionModulos c;
    const double s = redondearHuecoPar(suma), t = redondearHuecoPar(longitudTotal);
    // Rounding both sides first means tiny floating differences still count as matching.
    if (s == t) return c;
    c.cuadra = false;
    c.mensaje = "Error en longitudes: La suma de las longitudes de todos los semimodulos es de " +
                escribirEntero(s) + " y deberia ser " + escribirEntero(t) + ". La diferencia es " +
                escribirEntero(redondearHuecoPar(suma - longitudTotal));
    return c;
}
