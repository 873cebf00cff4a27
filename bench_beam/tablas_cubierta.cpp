/*
 * Holds the roof lookup tables as fixed static arrays, each exposed as a read-only span plus a
 * search for the first row whose limit accepts the given length. Rows are in increasing limit
 * order, so the first match is the smallest row that fits; a length past the last row gives
 * nullptr. Only the skylight purlin search honours the per-row inclusivo flag; the other three
 * compare with ≤.
 */
#include "bench_beam/tablas_cubierta.h"

#include <array>

namespace {

// Each row places one intermediate purlin per gap value. Rows whose inclusivo is false stop just
// below their limit, so d = 2820 skips that row and lands in the 3320 row.
const std::array<FilaCorreasFibrocementoLucernario, 11> kCorreasFibrocementoLucernario{{
    {1200, true, {}},
    {2000, true, {1000}},
    {2340, true, {1020}},
    {2520, true, {1200}},
    {2820, false, {1020, 900}},
    {3320, false, {1000, 1000}},
    {3720, true, {1200, 1200}},
    {3800, false, {1000, 1000, 900}},
    {4300, false, {1000, 1000, 1150}},
    {4700, false, {1200, 1200, 1150}},
    {5040, true, {1200, 1200, 1320}},
}};

// Example: L = 2400 matches its own row (ridge 3000, no low sheet); L = 2401 falls to the 2520 row
// (ridge 1520, low 2000).
const std::array<FilaChapasFibrocementoLucernario, 16> kChapasFibrocementoLucernario{{
    {1020, 1520, 0, false},
    {1200, 2000, 0, false},
    {2000, 2500, 0, false},
    {2070, 1250, 1520, false},
    {2340, 1520, 1520, false},
    {2400, 3000, 0, false},
    {2520, 1520, 2000, false},
    {2820, 2000, 1520, false},
    {3050, 1250, 2500, false},
    {3320, 1520, 2500, false},
    {3470, 1250, 3000, false},
    {3720, 1520, 3000, false},
    {3800, 2000, 2500, false},
    {4300, 2500, 2500, false},
    {4700, 2500, 3000, false},
    {5040, 1520, 3000, true},
}};

// In every row banda is the number of gaps plus one. E.g. d = 3000 passes the 2800 row and lands
// in band 3 at limit 3120, with gaps 900 and 900.
const std::array<FilaCorreasFibrocementoCiego, 15> kCorreasFibrocementoCiego{{
    {1, 1320, {}},
    {2, 1800, {900}},
    {2, 2300, {1150}},
    {2, 2640, {1320}},
    {3, 2800, {933, 933}},
    {3, 3120, {900, 900}},
    {3, 3620, {1150, 1150}},
    {3, 3960, {1320, 1320}},
    {4, 4100, {1150, 1150, 900}},
    {4, 4600, {1150, 1150, 1150}},
    {4, 4940, {1320, 1150, 1150}},
    {5, 5100, {933, 933, 934, 1150}},
    {5, 5920, {1150, 1150, 1150, 1150}},
    {6, 6400, {1150, 1150, 1150, 1150, 900}},
    {6, 6900, {1150, 1150, 1150, 1150, 1150}},
}};

// Example: d = 2700 skips the 2640 row and takes the 2800 row, a single valley sheet of 3000 with
// no ridge or middle sheet.
const std::array<FilaChapasFibrocementoCiego, 19> kChapasFibrocementoCiego{{
    {1050, 1250, 0, 0},       {1320, 1520, 0, 0},       {1800, 2000, 0, 0},       {2300, 2500, 0, 0},
    {2640, 1520, 1520, 0},    {2800, 3000, 0, 0},       {2850, 1250, 2000, 0},    {3120, 1520, 2000, 0},
    {3350, 1250, 2500, 0},    {3620, 1520, 2500, 0},    {3960, 1520, 1520, 1520}, {4100, 2000, 2500, 0},
    {4600, 2500, 2500, 0},    {4940, 1520, 1520, 2500}, {5100, 2500, 3000, 0},    {5650, 1250, 2500, 2500},
    {5920, 1520, 2500, 2500}, {6400, 2000, 2500, 2500}, {6900, 2500, 2500, 2500},
}};

// The first row whose bound holds d (the tables are tested in order).
template <class Fila, size_t N, class Cabe>
const Fila* primeraQueCabe(const std::array<Fila, N>& tabla, Cabe cabe) {
    // A linear scan in row order; no match yields nullptr. The returned pointer refers into a
    // static array and stays valid for the program's whole run.
    for (const auto& fila : tabla)
        if (cabe(fila)) return &fila;
    return nullptr;
}

}  // namespace

// The span views the static array, so it stays valid after the call.
std::span<const FilaCorreasFibrocementoLucernario> tablaCorreasFibrocementoLucernario() {
    return kCorreasFibrocementoLucernario;
}

const FilaCorreasFibrocementoLucernario* buscarCorreasFibrocementoLucernario(double d) {
    // A d equal to a row's limit matches that row only when the row is inclusive; otherwise it
    // moves on to the next row.
    return primeraQueCabe(kCorreasFibrocementoLucernario,
                          [d](const auto& f) { return f.inclusivo ? d <= f.limite : d < f.limite; });
}

std::span<const FilaChapasFibrocementoLucernario> tablaChapasFibrocementoLucernario() {
    return kChapasFibrocementoLucernario;
}

const FilaChapasFibrocementoLucernario* buscarChapasFibrocementoLucernario(double longitud) {
    return primeraQueCabe(kChapasFibrocementoLucernario,
                          [longitud](const auto& f) { return longitud <= f.limite; });
}

std::span<const FilaCorreasFibrocementoCiego> tablaCorreasFibrocementoCiego() {
    return kCorreasFibrocementoCiego;
}

const FilaCorreasFibrocementoCiego* buscarCorreasFibrocementoCiego(double d) {
    return primeraQueCabe(kCorreasFibrocementoCiego, [d](const auto& f) { return d <= f.limite; });
}

std::span<const FilaChapasFibrocementoCiego> tablaChapasFibrocementoCiego() {
    return kChapasFibrocementoCiego;
}

const FilaChapasFibrocementoCiego* buscarChapasFibrocementoCiego(double d) {
    return primeraQueCabe(kChapasFibrocementoCiego, [d](const auto& f) { return d <= f.limite; });
}
