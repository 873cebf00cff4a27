// What a gable case needs before it is drawn: the block drawings it inserts
// and whether its gable height allows it. The dialog, the run's checks and
// every case's drawing read the same answers here.
#pragma once

#include <string>
#include <vector>

#include "estado/EstadoPrograma.h"

// The gable block of a front case: with no false terrace (or pushed in by an
// overhang), and on the outer face (false terrace without overhang).
struct BloquesFrente {
    const char* bloque;
    const char* bloqueTerraza;
};
inline constexpr BloquesFrente kBloquesFrenteSur{"\\caso1.dwg", "\\caso1a.dwg"};
inline constexpr BloquesFrente kBloquesFrenteNorte{"\\caso2.dwg", "\\caso2a.dwg"};

// The block literals ("\caso1.dwg", ...) the gable case of F will insert, so
// a run can check they exist before it draws anything. The stage inserts
// exactly these, in this order.
std::vector<std::string> bloquesCasoPinon(const EstadoFachada& f);

// The lowest gable height the bearing beam of case 4 can be drawn with (no
// plate: the plate pitch needs at least one piece).
inline constexpr int kAlturaPinonMinimaVigaPortante = 938;

// "" when the gable case of F can be drawn; else the Spanish message that
// refuses the run (case 4 with a gable below 938 mm).
std::string comprobarCasoPinon(const EstadoFachada& f);
