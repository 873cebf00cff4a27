// Program-wide values shared by the QUERSAL plans (regular and irregular).
// The spans and cranes of the naves (lucesNave, puenteGruaNave) and the
// number of naves and text height are shared with the ZENTARIKO plans and
// live in EstadoComun.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "estado/tipos.h"

// Limits of the data model, which the dialogs enforce and the drawing
// routines rely on.
inline constexpr int kMaxNavesQuersal = 10;
inline constexpr int kMaxModulosQuersal = 100;
// Nave heights the dialogs accept: below the minimum a crane column draws
// its faces backwards and near 80 mm the batten-plate spacing divides by
// zero; above the maximum the column size table's 16-bit height overflows.
inline constexpr double kAlturaNaveMinimaQuersal = 2500;
inline constexpr double kAlturaNaveMaximaQuersal = 32767;

// Working state of one QUERSAL plan generator: each generator (regular,
// irregular) keeps its own.
struct EstadoPlantaQuersal {
    // Record of the module drawn last in the elevation; the transverse
    // sections read its yBase and yPlacaCumbrera.
    ModuloVigaBanco vigaRedActual{};
    // Column lines: 0 the building's first edge, k (1 to numNaves − 1) the
    // line between nave k − 1 and nave k. The far edge has no entry.
    std::array<int16_t, 26> tamanoPilarLinea{};
    // 0 no crane beside the line, 1 crane only in the nave after it (+Y),
    // 2 only in the nave before it (−Y), 3 both.
    std::array<double, 26> claseGruaLinea{};
    std::array<double, 26> toneladasLinea{};
    std::array<std::string, 26> puenteGruaLinea{};
    // OSMODE read by the set-up before it set it to 0; written back at the end.
    int16_t osmodeGuardado = 0;
};

struct EstadoQuersal {
    // Main dialog values. orientacion 1 draws every module starting with its
    // blind half.
    int16_t orientacion = 0;
    double longitudModulo = 0;
    double alturaNave = 0;
    double cargaNieve = 0;

    // Per-nave values, written from the nave being entered.
    std::array<double, 10> toneladasGruaNave{};
    double toneladasGruaActual = 0;
    std::array<double, 26> longitudesNave{};
    std::array<double, 26> desplazamientosNave{};
    double longitudNaveActual = 0;
    double desplazamientoActual = 0;

    // Module row: module k (1 to numModulos) uses entry k; entry 0 is only
    // ever written by the distribution of an empty row.
    double longitudTotal = 0;
    int16_t numModulos = 0;
    std::array<double, 101> semimodulosLucernario{};
    std::array<double, 101> semimodulosCiegos{};
    std::array<ModuloVigaBanco, 101> modulosVigaBanco{};

    EstadoPlantaQuersal regular;
    EstadoPlantaQuersal irregular;
    // Irregular plan: absolute X of the joint line of module i + 1 at index i
    // (i = 0 to numModulos − 1), left by the joint-line stage for the outline
    // columns and the naves; higher entries keep older values.
    std::array<double, 101> xJuntasModulo{};
};
