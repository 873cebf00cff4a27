// Values and tables the QUERSAL plans share: the spacing of the bench-beam
// lines by snow load, the division of a span into equal bays, the batten
// plates of a column, and the crane head of a section column.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

// ------------------------------------------------------------ snow load

// One band of the snow-load table: loads up to cargaMaxima (included) allow
// bench-beam lines at most `separacion` apart. The first band that holds the
// load wins.
struct TramoNieve {
    double cargaMaxima;
    int16_t separacion;
};
inline constexpr std::array<TramoNieve, 4> kTablaSeparacionNieve = {{
    {50, 3650},
    {80, 3600},
    {100, 3400},
    {std::numeric_limits<double>::infinity(), 3100},
}};

// separacionNieve: the greatest spacing of the bench-beam lines for a load.
int16_t calcularSeparacionNieve(double cargaNieve);

// ------------------------------------------------------------ bays

// The span cut into the fewest equal bays not wider than a spacing, with
// one item at each inner bay boundary: `numero` items `separacion` apart.
struct RepartoVano {
    double numero = 0;
    double separacion = 0;
};
// Serves the bench-beam lines (spacing by snow load) and the gable posts
// (6000). A span not above 0 has no bay: no item, spacing 0.
RepartoVano repartirVano(double luz, double separacionMaxima);

inline constexpr double kSeparacionMaximaPilaresPinon = 6000;

// ------------------------------------------------------------ batten plates

// Plates 0 .. ultimaPresilla of a section column, pasoPresillas apart: the
// column height less 80 split into ultimaPresilla + 1 equal intervals of at
// most 1000 mm, with no plate at the bottom of the last one.
struct Presillas {
    double ultimaPresilla = 0;
    double pasoPresillas = 0;
};
// Defined for heights above 80 mm; the QUERSAL plans only pass heights of
// kAlturaNaveMinimaQuersal and above.
Presillas calcularPresillas(double alturaNave);

// Half width of the upper shaft of a crane column of size TAMANO (mm).
int semiAnchoFuste(int16_t tamano);

// ------------------------------------------------------------ crane head

// Side of a column line on which a crane runs.
enum class LadoGrua { MasY, MenosY, Ambos };

// An ordinate of the crane head: Yc + kh·h + kw·w + c, with h the half size
// of the column and w the half width of its upper shaft.
struct OrdenadaCabeza {
    double kh, kw, c;
};
// A vertex of the crane head: X = Xt + dx (Xt the column top).
struct VerticeCabeza {
    double dx;
    OrdenadaCabeza y;
};
// The crane head of one side: the four lines of the upper shaft (each from
// Xt + 200 to Xt + 1700), the corbel and the cap plate (closed outlines of
// four vertices, the first repeated on drawing).
struct CabezaGrua {
    std::array<OrdenadaCabeza, 4> lineasFuste;
    std::array<VerticeCabeza, 4> mensula;
    std::array<VerticeCabeza, 4> placa;
};
const CabezaGrua& cabezaGrua(LadoGrua lado);

inline constexpr double kInicioFuste = 200;
inline constexpr double kFinFuste = 1700;
// Depth of the crane head below the column top: the battened part of a
// crane column starts there.
inline constexpr double kAltoCabezaGrua = 2000;

// ------------------------------------------------------------ checks

// Refuses a nave height outside what the dialogs accept (ErrorGenerador with a
// Spanish message), before anything of the nave is drawn.
void comprobarAlturaNaveQuersal(double alturaNave);
