/*
 * Builds the purlin layouts of both chords as plain step lists, the end positions of the 55-degree
 * face and a chord's side-view line geometry, with no drawing calls. Each disponer function picks
 * a builder by roof type. Each builder fixes the end purlins, then fills between them evenly
 * through repartirCorreas or from a fibre-cement spacing table. LineasCordon turns perpendicular
 * offsets into intercepts and horizontal shifts for the dimension positions.
 */
#include "bench_beam/disposicion_cubierta.h"

#include <cmath>

#include "bench_beam/tablas_cubierta.h"

std::optional<TipoCubierta> leerTipoCubierta(const std::string& texto) {
    if (texto == "Chapa") return TipoCubierta::Chapa;
    if (texto == "Panel") return TipoCubierta::Panel;
    if (texto == "Fibrocemento") return TipoCubierta::Fibrocemento;
    return std::nullopt;
}

SerieCorreas repartirCorreas(double distancia) {
    if (distancia < 0) return {};
    // 2800 gives n = 2 and gaps of 2800 / 3 ≈ 933.3; 1000 gives n = 0 and one gap of 1000 with no
    // purlin between.
    const int n = static_cast<int>(std::floor(distancia / 1300));
    return {n, distancia / (n + 1)};
}

namespace {

using P = PasoCordon;

// Sheet or panel roof of the skylight half: end purlins BAJA from the low end
// and ALTA from the ridge end.
DisposicionCordon cubiertaLucernarioLigera(double lc, double baja, double alta) {
    DisposicionCordon r;
    const double fin = lc - alta;
    // A chord shorter than both end distances has its end purlins crossed:
    // no series and no chain between them.
    const SerieCorreas serie = repartirCorreas(fin - baja);
    // Sheet, chord 4000: end purlins at 500 and 3300, and the 2800 between them spread as purlins
    // at about 1433.3 and 2366.7.
    r.pasos.push_back(P::correa(baja, true));
    r.pasos.push_back(P::correa(fin, true));
    for (int i = 1; i <= serie.numero; ++i) r.pasos.push_back(P::correa(baja + i * serie.paso, true));
    r.pasos.push_back(P::cota(fin, lc));
    r.pasos.push_back(P::cota(0, baja));
    // With the end purlins crossed, the loop above ran zero times; the layout keeps its end
    // dimensions and is not flagged incomplete.
    if (serie.numero < 0) return r;
    for (int i = 1; i <= serie.numero; ++i)
        r.pasos.push_back(P::cota(baja + (i - 1) * serie.paso, baja + i * serie.paso));
    r.pasos.push_back(P::cota(baja + serie.numero * serie.paso, fin));
    return r;
}

DisposicionCordon cubiertaLucernarioFibrocemento(double lc) {
    DisposicionCordon r;
    const double fin = lc - 190;
    r.pasos.push_back(P::correa(150, true));
    r.pasos.push_back(P::correa(fin, true));
    r.pasos.push_back(P::cota(lc, fin));
    r.pasos.push_back(P::cota(0, 150));
    // The end distances 150 and 190 add up to 340, so the table is looked up by the distance
    // between the two end purlins.
    const auto* fila = buscarCorreasFibrocementoLucernario(lc - 340);
    if (!fila) {
        r.incompleta = true;
        return r;
    }
    double s = 150;
    // Each purlin sits at 150 plus the running sum of the row's gaps; s is then reset so the chain
    // walks the same sums.
    for (double g : fila->separaciones) r.pasos.push_back(P::correa(s += g, true));
    s = 150;
    for (double g : fila->separaciones) {
        r.pasos.push_back(P::cota(s, s + g));
        s += g;
    }
    r.pasos.push_back(P::cota(s, fin));
    return r;
}

// Sheet or panel roof of the blind chord, ridge purlin CUMBRERA from R.
DisposicionCordon ciegoLigero(double lc, double cumbrera) {
    DisposicionCordon r;
    r.pasos.push_back(P::correa(lc - 480, true));
    r.pasos.push_back(P::cota(lc, lc - 480));
    r.pasos.push_back(P::correa(cumbrera, false));
    r.pasos.push_back(P::cota(0, cumbrera));
    // The span between the ridge purlin and the valley purlin at LONGITUD − 480. Sheet, chord
    // 3000: 2220, so one purlin at 1410 with gaps of 1110.
    const double resto = lc - cumbrera - 480;
    const SerieCorreas serie = repartirCorreas(resto);
    if (serie.numero < 0) {
        // Too short for a purlin between the two: no series (its spacing
        // would divide by zero) and nothing to close.
        r.incompleta = true;
        return r;
    }
    for (int i = 1; i <= serie.numero; ++i) {
        r.pasos.push_back(P::correa(cumbrera + i * serie.paso, false));
        r.pasos.push_back(P::cota(cumbrera + (i - 1) * serie.paso, cumbrera + i * serie.paso));
    }
    // cumbrera + (n + 1)·paso equals LONGITUD − 480, so the closing dimension ends at the valley
    // purlin.
    r.pasos.push_back(
        P::cota(cumbrera + serie.numero * serie.paso, cumbrera + (serie.numero + 1) * serie.paso));
    return r;
}

DisposicionCordon ciegoFibrocemento(double lc) {
    DisposicionCordon r;
    // 650 is 480 + 170, the distance between the ridge purlin at 170 and the valley purlin.
    const double d = lc - 650;
    r.pasos.push_back(P::correa(lc - 480, true));
    r.pasos.push_back(P::cota(lc, lc - 480));
    r.pasos.push_back(P::correa(170, false));
    r.pasos.push_back(P::cota(0, 170));
    const auto* fila = buscarCorreasFibrocementoCiego(d);
    if (!fila) {
        r.incompleta = true;
        return r;
    }
    double u = 0;
    for (double g : fila->separaciones) {
        u += g;
        r.pasos.push_back(P::correa(170 + u, false));
        r.pasos.push_back(P::cota(170 + u - g, 170 + u));
    }
    r.pasos.push_back(P::cota(170 + u, 170 + d));
    return r;
}

}  // namespace

DisposicionCordon disponerCorreasCubiertaLucernario(TipoCubierta tipo, double longitud) {
    switch (tipo) {
        case TipoCubierta::Chapa:
            return cubiertaLucernarioLigera(longitud, 500, 700);
        case TipoCubierta::Panel:
            return cubiertaLucernarioLigera(longitud, 125, 140);
        case TipoCubierta::Fibrocemento:
            return cubiertaLucernarioFibrocemento(longitud);
    }
    // Reached only by a value outside the three enumerators; it gives an empty layout that is not
    // flagged incomplete.
    return {};
}

DisposicionCordon disponerCorreasCiego(TipoCubierta tipo, double longitud) {
    switch (tipo) {
        case TipoCubierta::Chapa:
            return ciegoLigero(longitud, 300);
        case TipoCubierta::Panel:
            return ciegoLigero(longitud, 120);
        case TipoCubierta::Fibrocemento:
            return ciegoFibrocemento(longitud);
    }
    return {};
}

double umbralCorreaMediaLucernario(const std::string& tipoLucernario) {
    // Exact comparison: any other text gets 1844.7.
    return tipoLucernario == "Policarbonato Simple" ? 1500 : 1844.7;
}

CorreasCaraLucernario situarCorreasCaraLucernario(double anguloLucernario, double ordenadaAlaSuperior,
                                                  const Punto& extremoSuperior, double umbral) {
    const double t = std::tan(anguloLucernario), c = std::cos(anguloLucernario);
    const auto enCara = [&](double x) { return Punto{x, t * x + ordenadaAlaSuperior, 0}; };
    CorreasCaraLucernario r;
    // Foot of the perpendicular from the axis origin on the outer face line.
    const double xPie = ordenadaAlaSuperior / (-1 / t - t);
    // Moving x by 280·cos(angle) moves the point 280 along the line; at 55 degrees that is about
    // 160.6 in x.
    r.inferior = enCara(xPie + 280 * c);
    r.superior = enCara(extremoSuperior.x - 240 * c);
    // Both points lie on the same line, so this is their distance along the face; an infinite
    // threshold never adds the middle purlin.
    if (std::hypot(r.superior.x - r.inferior.x, r.superior.y - r.inferior.y) >= umbral)
        r.media = Punto{(r.inferior.x + r.superior.x) / 2, (r.inferior.y + r.superior.y) / 2, 0};
    return r;
}

double LineasCordon::pendiente() const { return std::tan(angulo); }

// Lines k apart, perpendicular to a chord at angle a, have intercepts k / cos(a) apart; the face
// lies semicanto from the axis, so offset k is semicanto + k from it.
double LineasCordon::ordenada(double k) const { return ordenadaEje + (semicanto + k) / std::cos(angulo); }

double LineasCordon::y(double x, double k) const { return pendiente() * x + ordenada(k); }

Punto LineasCordon::enX(double x, double k) const { return {x, y(x, k), 0}; }

Punto LineasCordon::estacion(const Punto& p, double k, double s) const {
    const double sn = std::sin(angulo), cs = std::cos(angulo);
    // (−sin, cos) is the unit normal on the roof side of the direction (cos, sin): K moves along
    // the normal and S along the chord.
    return {p.x - k * sn + s * cs, p.y + k * cs + s * sn, 0};
}

Punto LineasCordon::estacionDesdeEje(const Punto& q, double k, double s) const {
    return estacion(q, semicanto + k, s);
}

// Moving 400 along the normal from a face point P shifts x by −400·sin(a); that x on the
// offset-400 line is the same point.
Punto LineasCordon::pieCota(const Punto& p) const { return enX(p.x - 400 * std::sin(angulo), 400); }

Punto LineasCordon::textoCota(const Punto& segundo) const {
    // A horizontal shift of d / sin(a) puts a point d from the chord line; the sign of sin(a)
    // keeps it on the roof side for a falling chord as well.
    return {segundo.x - 200 / std::sin(angulo), segundo.y, 0};
}

Punto cruceLineas(const LineasCordon& a, double k1, const LineasCordon& b, double k2) {
    const double x = (b.ordenada(k2) - a.ordenada(k1)) / (a.pendiente() - b.pendiente());
    return a.enX(x, k1);
}
