// Where the purlins and their dimensions go along the chords of the bench
// beam, and the side-view geometry of a chord's parallel lines, worked out
// without a document so that each layout can be checked on its own.
//
// A layout is a list of steps in drawing order: a purlin at a station (mm
// along the outer face line of the chord's upper flange from the chord's
// reference end), turned over or not, or a dimension between two stations.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "estado/tipos.h"

struct PasoCordon {
    enum class Tipo { Correa, Cota };
    Tipo tipo = Tipo::Correa;
    double desde = 0;  // the purlin's station, or the dimension's first point
    double hasta = 0;  // the dimension's second point
    bool volteada = false;

    static PasoCordon correa(double s, bool volteada) { return {Tipo::Correa, s, 0, volteada}; }
    static PasoCordon cota(double desde, double hasta) { return {Tipo::Cota, desde, hasta, false}; }
};

struct DisposicionCordon {
    std::vector<PasoCordon> pasos;
    // The chord is beyond what its layout covers: the caller shows its
    // message; what is in `pasos` is still drawn.
    bool incompleta = false;
};

// Roof types, compared exactly with "Chapa", "Panel" and "Fibrocemento".
enum class TipoCubierta { Chapa, Panel, Fibrocemento };
std::optional<TipoCubierta> leerTipoCubierta(const std::string& texto);

// Purlins spread between two end purlins FIN − INICIO apart: n = whole part of
// the distance / 1300 purlins between them, every gap the distance / (n + 1).
// A negative distance (end purlins in reverse order) has no series: n = −1.
struct SerieCorreas {
    int numero = -1;
    double paso = 0;
};
SerieCorreas repartirCorreas(double distancia);

// Roof of the skylight half (7 degrees), stations from the chord's low end
// (the corner), the chord LONGITUD long; every purlin turned over.
// "Chapa" and "Panel": end purlins at 500 / LONGITUD − 700 (125 / − 140),
// then the spread purlins, then the dimensions; a chord too short for the two
// end distances keeps its end purlins and end dimensions, without chain.
// "Fibrocemento": end purlins at 150 and LONGITUD − 190 and their dimensions,
// then, by d = LONGITUD − 340, the purlins of the table and their chain;
// beyond the table the layout is incomplete after the end dimensions.
DisposicionCordon disponerCorreasCubiertaLucernario(TipoCubierta tipo, double longitud);

// Blind chord, stations from its ridge end down to the valley end, the chord
// LONGITUD long; only the valley purlin is turned over. Each purlin is
// followed by its dimension: the valley purlin 480 from the valley end, the
// ridge purlin 300 ("Chapa"), 120 ("Panel") or 170 ("Fibrocemento") from the
// ridge end, the purlins spread between them (sheet and panel, gaps below
// 1300) or from the fibre-cement table by d = LONGITUD − 650, then the
// closing dimension. A sheet or panel chord shorter than its two end
// distances, or a fibre-cement chord beyond the table, is incomplete after the
// two end purlins and their dimensions.
DisposicionCordon disponerCorreasCiego(TipoCubierta tipo, double longitud);

// The 55-degree face: the lowest purlin 280 up the outer face line from the
// foot of the perpendicular from the axis origin, the highest 240 below the
// line's corner end, and one midway when they lie at least 1500
// ("Policarbonato Simple") or 1844.7 (any other glazing) apart.
struct CorreasCaraLucernario {
    Punto inferior;
    std::optional<Punto> media;
    Punto superior;
};
double umbralCorreaMediaLucernario(const std::string& tipoLucernario);
CorreasCaraLucernario situarCorreasCaraLucernario(double anguloLucernario, double ordenadaAlaSuperior,
                                                  const Punto& extremoSuperior, double umbral);

// One chord of the side view: `angulo` its slope angle with sign (55 and
// 7 degrees rise, the blind chord falls: −anguloCiego), `ordenadaEje` its
// axis intercept and `semicanto` the distance from the axis to the outer face
// of its flanges. "Offset k" is the line parallel to the axis k beyond the
// outer face of the upper flange (the roof side); offset 0 is that face.
struct LineasCordon {
    double angulo = 0;
    double ordenadaEje = 0;
    double semicanto = 0;

    double pendiente() const;
    // Intercept and height at x of the line at offset k.
    double ordenada(double k) const;
    double y(double x, double k) const;
    Punto enX(double x, double k) const;
    // From P on the outer face: the foot of the perpendicular on the line at
    // offset k moved S along it, positive S towards larger x.
    Punto estacion(const Punto& p, double k, double s) const;
    // The same from a point Q of the axis.
    Punto estacionDesdeEje(const Punto& q, double k, double s) const;
    // A point P of the outer face carried to the dimension line 400 outside,
    // and the text position that puts the dimension line 200 further out.
    Punto pieCota(const Punto& p) const;
    Punto textoCota(const Punto& segundo) const;
};

// Where the lines at offset K1 of chord A and K2 of chord B cross.
Punto cruceLineas(const LineasCordon& a, double k1, const LineasCordon& b, double k2);
