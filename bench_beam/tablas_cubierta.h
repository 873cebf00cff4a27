// Tables of the bench beam's roof: where fibre-cement purlins go between the
// two end purlins of a chord, and which stock sheet lengths cover a chord.
// Plain data, looked up by the free length d of the chord; no document.
#pragma once

#include <span>
#include <vector>

// ------------------------------------------------------------ skylight roof (7 degrees)

// Fibre-cement purlins between the end purlins of the skylight roof chord,
// by d = chord length − 340: the row holds d up to `limite` (inclusive or
// strictly below), with the gaps from the purlin at 150, in order.
struct FilaCorreasFibrocementoLucernario {
    double limite;
    bool inclusivo;  // d ≤ limite, else d < limite
    std::vector<double> separaciones;
};
std::span<const FilaCorreasFibrocementoLucernario> tablaCorreasFibrocementoLucernario();
// The row for d, or null beyond the last (d > 5040).
const FilaCorreasFibrocementoLucernario* buscarCorreasFibrocementoLucernario(double d);

// Fibre-cement sheets of the skylight roof, by L = chord length − 340, the
// row holding L up to `limite` inclusive: the ridge sheet, the low sheet
// (0: none) and, in the last row only, a middle sheet of 1520.
struct FilaChapasFibrocementoLucernario {
    double limite;
    double cumbrera;
    double baja;
    bool intermedia;
};
inline constexpr double kChapaIntermediaLucernario = 1520;
std::span<const FilaChapasFibrocementoLucernario> tablaChapasFibrocementoLucernario();
// The row for L, or null beyond the last (L > 5040).
const FilaChapasFibrocementoLucernario* buscarChapasFibrocementoLucernario(double longitud);

// ------------------------------------------------------------ blind chord

// Fibre-cement purlins between the end purlins of the blind chord, by
// d = chord length − 650, each row holding d up to `limite` inclusive: its
// band (1 to 6; band k has k − 1 purlins between the ends) and the gaps from
// the purlin at 170, in order.
struct FilaCorreasFibrocementoCiego {
    int banda;
    double limite;
    std::vector<double> separaciones;
};
std::span<const FilaCorreasFibrocementoCiego> tablaCorreasFibrocementoCiego();
// The row for d, or null beyond the last (d > 6900).
const FilaCorreasFibrocementoCiego* buscarCorreasFibrocementoCiego(double d);

// Stock fibre-cement sheets of the blind chord, by d = chord length − 650,
// each row holding d up to `limite` inclusive: the valley sheet, the ridge
// sheet and the middle sheet (0: none).
struct FilaChapasFibrocementoCiego {
    double limite;
    double valle;
    double cumbrera;
    double intermedia;
};
std::span<const FilaChapasFibrocementoCiego> tablaChapasFibrocementoCiego();
// The row for d, or null beyond the last (d > 6900).
const FilaChapasFibrocementoCiego* buscarChapasFibrocementoCiego(double d);
