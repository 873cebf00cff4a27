/*
 * Writes pi and the gable slopes into the given state, then rounds to the nearest integer the roof
 * height at half the length less 20, shifted by two constants.
 */
#include "facade/pinon.h"

#include <cmath>

#include "bench_beam/perfiles.h"

int32_t calcularAlturaPinon(EstadoPrograma& estado, int32_t longitud) {
    estado.comun.pi = 4 * std::atan(1.0);
    auto& p = estado.banco.pendientes;
    escribirPendientesPinon(p, longitud);
    const double L = longitud;
    const double h =
        p.ordenadaCubiertaLucernario + ((L / 2 - 15) - 5) * p.tanCubiertaLucernario - 147.5 + 134.2;
    return static_cast<int32_t>(std::nearbyint(h));
}
