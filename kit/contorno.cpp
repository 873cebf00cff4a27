#include "kit/contorno.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "kit/geometria.h"
#include "kit/mensajes.h"
#include "kit/numeros.h"
#include "platform/acad/geometry.h"

namespace {

// ---------------------------------------------------------------- the pick

struct ContornoLeido {
    std::vector<std::array<double, 2>> vertices;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

// Vertices of a polyline of either kind; nullopt for any other entity.
std::optional<std::vector<std::array<double, 2>>> leerVertices(const acad::EntityPtr& e) {
    std::vector<std::array<double, 2>> v;
    const std::string nombre = e->ObjectName();
    if (nombre == "AcDbPolyline") {
        auto lw = std::dynamic_pointer_cast<acad::LWPolyline>(e);
        if (!lw) return std::nullopt;
        const acad::DoubleList c = lw->Coordinates();
        for (size_t i = 0; i + 1 < c.size(); i += 2) v.push_back({c[i], c[i + 1]});
    } else if (nombre == "AcDb2dPolyline") {
        auto pl = std::dynamic_pointer_cast<acad::Polyline>(e);
        if (!pl) return std::nullopt;
        const acad::DoubleList c = pl->Coordinates();
        for (size_t i = 0; i + 2 < c.size(); i += 3) v.push_back({c[i], c[i + 1]});
    } else {
        return std::nullopt;
    }
    return v;
}

}  // namespace

std::string mensajeAnchoContorno(double ancho) {
    return "la suma total de las luces debe ser igual a  " + escribirNumero(std::nearbyint(ancho));
}

SeleccionContorno seleccionarContorno(EstadoPrograma& estado, bool anunciarAncho) {
    acad::Document& doc = documentoDibujo(estado);
    acad::EntityPtr entidad;
    acad::Point punto;
    try {
        doc.Utility().GetEntity(entidad, punto, kPromptContorno);
    } catch (const acad::Error&) {
        // Esc: the user knows what happened; no message.
        return SeleccionContorno::Cancelada;
    }
    const std::string nombre = entidad->ObjectName();
    auto base = std::dynamic_pointer_cast<acad::PolylineBase>(entidad);
    if ((nombre != "AcDbPolyline" && nombre != "AcDb2dPolyline") || !base || base->NumberOfVertices() == 0) {
        mostrarAviso(kMensajeNoEsPolilinea);
        return SeleccionContorno::NoEsPolilinea;
    }
    base->Closed(true);
    doc.Regen(1);

    auto vertices = leerVertices(entidad);
    if (!vertices || vertices->empty()) {
        mostrarAviso(kMensajeNoEsPolilinea);
        return SeleccionContorno::NoEsPolilinea;
    }
    ContornoLeido l;
    l.vertices = std::move(*vertices);
    l.xMin = l.xMax = l.vertices[0][0];
    l.yMin = l.yMax = l.vertices[0][1];
    for (const auto& v : l.vertices) {
        if (v[0] < l.xMin) l.xMin = v[0];
        if (v[0] > l.xMax) l.xMax = v[0];
    }
    for (const auto& v : l.vertices) {
        if (v[1] < l.yMin) l.yMin = v[1];
        if (v[1] > l.yMax) l.yMax = v[1];
    }

    auto& c = estado.contorno;
    c.polilineaContorno = entidad;
    c.numVerticesContorno = static_cast<int>(l.vertices.size());
    c.verticesContorno = std::move(l.vertices);
    c.xMinContorno = l.xMin;
    c.xMaxContorno = l.xMax;
    c.yMinContorno = l.yMin;
    c.yMaxContorno = l.yMax;
    c.anchoContorno = std::fabs(l.yMax - l.yMin);
    if (anunciarAncho) mostrarAviso(mensajeAnchoContorno(c.anchoContorno));
    return SeleccionContorno::Hecha;
}

// ---------------------------------------------------------------- cut and pair

namespace {

namespace geom = acad::geom;

constexpr double kTol = 1e-6;  // mm

using acad::Point;
using geom::add;
using geom::len;
using geom::mul;
using geom::sub;

// The loop as cut and pair reads it. The drawing routines cut hundreds of
// construction lines by one outline: each segment also keeps the box it lies
// in, so most segments are found far from a point without measuring.
struct Bucle {
    std::vector<geom::Span> tramos;
    // Each segment starts where the one before it ends, the last where the
    // first starts (none was dropped as too short): the winding number can
    // then be counted by crossings.
    bool cerrado = false;
};

// Where the segments' boxes stop being a safe answer: with larger numbers the
// measured distance is less exact than the margin the boxes keep.
constexpr double kMayorCoordenadaCaja = 1e8;
constexpr double kMargenCaja = 4 * kTol;

struct Caja {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool valida = false;
};
// The segments whose boxes reach into each of equal bands across one axis:
// a ray or a line level with a point only meets the segments listed in that
// point's band, so long outlines are not walked whole for each point.
struct Franjas {
    double desde = 0, hasta = 0, ancho = 0;
    size_t bandas = 0;
    std::vector<uint32_t> inicio;  // where each band's list starts in tramos, and the end
    std::vector<uint32_t> tramos;
    bool valida = false;

    // The band of V, from the same sum for a box's ends as for a point, so
    // a box that holds V is listed in V's band.
    size_t franja(double v) const {
        const double k = std::floor((v - desde) / ancho);
        const size_t ultima = bandas - 1;
        return k <= 0 ? 0 : k >= static_cast<double>(ultima) ? ultima : static_cast<size_t>(k);
    }
    // How many segments cadaUno(V) would give.
    size_t cuantos(double v) const {
        if (!(v >= desde && v <= hasta)) return 0;
        const size_t b = franja(v);
        return inicio[b + 1] - inicio[b];
    }
    // Calls F(i) for each segment whose box may hold V along the axis, in
    // the loop's order.
    template <class F>
    void cadaUno(double v, F&& f) const {
        if (!(v >= desde && v <= hasta)) return;
        const size_t b = franja(v);
        for (uint32_t k = inicio[b]; k < inicio[b + 1]; ++k) f(tramos[k]);
    }
};

// Boxes of the segments of the last loop read, in its order.
struct BucleLeido {
    Bucle bucle;
    std::vector<Caja> cajas;
    Franjas porY, porX;                           // only when every box is valid
    std::vector<std::array<double, 3>> vertices;  // x, y, bulge: what it was read from
};

// The bands of the boxes along one axis (Y when porY), as many as segments.
void repartir(const std::vector<Caja>& cajas, bool porY, Franjas& f) {
    f.valida = false;
    f.inicio.clear();
    f.tramos.clear();
    if (cajas.empty()) return;
    auto lo = [&](const Caja& c) { return porY ? c.y0 : c.x0; };
    auto hi = [&](const Caja& c) { return porY ? c.y1 : c.x1; };
    f.desde = lo(cajas[0]);
    f.hasta = hi(cajas[0]);
    for (const Caja& c : cajas) {
        if (!c.valida) return;
        f.desde = std::min(f.desde, lo(c));
        f.hasta = std::max(f.hasta, hi(c));
    }
    f.bandas = cajas.size();
    f.ancho = (f.hasta - f.desde) / static_cast<double>(f.bandas);
    if (!(f.ancho > 0)) return;
    // Counted two places on, so that filling each band moves its start to
    // the next one's.
    f.inicio.assign(f.bandas + 2, 0);
    for (const Caja& c : cajas)
        for (size_t b = f.franja(lo(c)), e = f.franja(hi(c)); b <= e; ++b) ++f.inicio[b + 2];
    for (size_t b = 2; b < f.inicio.size(); ++b) f.inicio[b] += f.inicio[b - 1];
    f.tramos.resize(f.inicio[f.bandas + 1]);
    for (uint32_t i = 0; i < cajas.size(); ++i)
        for (size_t b = f.franja(lo(cajas[i])), e = f.franja(hi(cajas[i])); b <= e; ++b)
            f.tramos[f.inicio[b + 1]++] = i;
    f.inicio.pop_back();
    f.valida = true;
}

Caja cajaDe(const geom::Span& s) {
    Caja c;
    if (!s.isArc() || std::fabs(s.bulge) <= 1) {
        // A straight segment, or an arc of at most half a turn: within its
        // sagitta of the chord.
        const double h = std::fabs(s.bulge) * len(sub(s.b, s.a)) / 2 + kMargenCaja;
        c = {std::min(s.a.x, s.b.x) - h, std::min(s.a.y, s.b.y) - h, std::max(s.a.x, s.b.x) + h,
             std::max(s.a.y, s.b.y) + h, true};
    } else {
        const Point& m = s.shape.c;
        const double h = s.shape.r + kMargenCaja;
        c = {m.x - h, m.y - h, m.x + h, m.y + h, true};
    }
    for (double v : {c.x0, c.y0, c.x1, c.y1, s.shape.r})
        if (!(std::fabs(v) <= kMayorCoordenadaCaja)) c.valida = false;
    return c;
}

// The outline's loop, read again only when its vertices have changed since
// the last call on this thread.
const BucleLeido& leerBucle(const acad::EntityPtr& contorno) {
    const auto* pl = dynamic_cast<const acad::PolylineBase*>(contorno.get());
    if (!pl)
        throw acad::Error("An " + contorno->ObjectName() + " was passed rather than a polyline.", -2147221504,
                          "cortarYEmparejar");
    thread_local BucleLeido leido;
    thread_local std::vector<std::array<double, 3>> vertices;
    thread_local const acad::Entity* leidaDe = nullptr;  // the outline read last, as it was then
    thread_local unsigned long version = 0;
    const int n = pl->NumberOfVertices();  // an erased outline is refused here
    if (pl == leidaDe && acad::changeStamp(*pl) == version && !leido.vertices.empty()) return leido;
    leidaDe = nullptr;
    // Another outline, or changed: compared bit for bit (even the sign of a
    // zero can tip an angle), and read again only when its vertices differ.
    auto igual = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    bool mismo = !leido.vertices.empty() && leido.vertices.size() == static_cast<size_t>(n);
    for (int i = 0; mismo && i < n; ++i) {
        const acad::Point p = pl->Coordinate(i);
        const auto& v = leido.vertices[static_cast<size_t>(i)];
        mismo = igual(p.x, v[0]) && igual(p.y, v[1]) && igual(pl->GetBulge(i), v[2]);
    }
    if (mismo) {
        leidaDe = pl;
        version = acad::changeStamp(*pl);
        return leido;
    }
    vertices.clear();
    for (int i = 0; i < n; ++i) {
        const acad::Point p = pl->Coordinate(i);
        vertices.push_back({p.x, p.y, pl->GetBulge(i)});
    }

    leido.vertices.clear();  // a failure below leaves nothing to be taken for this loop
    auto& t = leido.bucle.tramos;
    t.clear();
    leido.cajas.clear();
    bool cerrado = true;
    for (int i = 0; i < n; ++i) {
        const auto& va = vertices[static_cast<size_t>(i)];
        const auto& vb = vertices[static_cast<size_t>((i + 1) % n)];
        const Point a{va[0], va[1], 0}, b{vb[0], vb[1], 0};
        if (len(sub(b, a)) <= kTol) {
            cerrado = false;
            continue;
        }
        const geom::Span s = geom::Span::of(a, b, va[2]);
        t.push_back(s);
        leido.cajas.push_back(cajaDe(s));
    }
    leido.bucle.cerrado = cerrado && !t.empty();
    repartir(leido.cajas, true, leido.porY);
    repartir(leido.cajas, false, leido.porX);
    leido.vertices = vertices;
    leidaDe = pl;
    version = acad::changeStamp(*pl);
    return leido;
}

// Whether M lies within kTol of the loop: segments whose box leaves M out
// by the box's margin are not measured.
bool cajasValidasPara(Point m) {
    return std::fabs(m.x) <= kMayorCoordenadaCaja && std::fabs(m.y) <= kMayorCoordenadaCaja;
}
// Whether the bands of both axes answer for M (every box valid, M within
// their safe range), and whether the band of M's width lists fewer segments
// than that of its height.
bool franjasPara(const BucleLeido& l, Point m) {
    return cajasValidasPara(m) && l.porY.valida && l.porX.valida;
}
bool menosPorAncho(const BucleLeido& l, Point m) { return l.porX.cuantos(m.x) < l.porY.cuantos(m.y); }

bool sobreBucle(const BucleLeido& l, Point m) {
    const bool cajasValidas = cajasValidasPara(m);
    const auto& t = l.bucle.tramos;
    auto sobre = [&](size_t i) {
        const Caja& c = l.cajas[i];
        if (cajasValidas && c.valida && (m.x < c.x0 || m.x > c.x1 || m.y < c.y0 || m.y > c.y1)) return false;
        return geom::distance(t[i].shape, m) <= kTol;
    };
    if (franjasPara(l, m)) {
        // The bands of either axis list every segment whose box holds M:
        // those with the fewer are looked at.
        bool hallado = false;
        if (menosPorAncho(l, m))
            l.porX.cadaUno(m.x, [&](size_t i) { hallado = hallado || sobre(i); });
        else
            l.porY.cadaUno(m.y, [&](size_t i) { hallado = hallado || sobre(i); });
        return hallado;
    }
    for (size_t i = 0; i < t.size(); ++i)
        if (sobre(i)) return true;
    return false;
}

// The winding number of the loop about M by the crossings of a ray from M,
// to the right or (HACIAARRIBA) upwards. With the bands, only the segments
// whose boxes reach M's level (or, upwards, M's width) are seen: no other can
// cross the ray or hold M within its arc. False when M lies almost in line
// with one of their chords.
bool vueltasPorCruces(const BucleLeido& l, Point m, bool haciaArriba, bool conFranjas, int& vueltas) {
    const auto& t = l.bucle.tramos;
    geom::RayWinding cuenta(m, haciaArriba);
    if (!conFranjas)
        for (const geom::Span& s : t) cuenta.add(s);
    else if (haciaArriba)
        l.porX.cadaUno(m.x, [&](size_t i) { cuenta.add(t[i]); });
    else
        l.porY.cadaUno(m.y, [&](size_t i) { cuenta.add(t[i]); });
    vueltas = cuenta.turns();
    return cuenta.clear();
}

// Inside the loop or on it: on within kTol, else a non-zero winding number.
bool dentroOSobre(const BucleLeido& l, Point m) {
    if (sobreBucle(l, m)) return true;
    if (l.bucle.cerrado) {
        // By crossings of the ray that meets fewer segments' boxes; by the
        // other when M is in line with a chord the first meets. When both
        // fail, the angles decide.
        int vueltas = 0;
        if (franjasPara(l, m)) {
            const bool arribaPrimero = menosPorAncho(l, m);
            for (bool arriba : {arribaPrimero, !arribaPrimero})
                if (vueltasPorCruces(l, m, arriba, true, vueltas)) return vueltas != 0;
        } else if (vueltasPorCruces(l, m, false, false, vueltas)) {
            return vueltas != 0;
        }
    }
    return std::fabs(geom::windingAngle(l.bucle.tramos, m)) > geom::kPi;
}

}  // namespace

bool puntoDentroDeContorno(const acad::EntityPtr& contorno, const Punto& p) {
    if (!contorno) throw acad::Error("No se ha pasado ningún contorno", -2147221504, "puntoDentroDeContorno");
    const BucleLeido& leido = leerBucle(contorno);
    const Point m{p.x, p.y, 0};
    if (sobreBucle(leido, m)) return false;
    return !leido.bucle.tramos.empty() && dentroOSobre(leido, m);
}

std::vector<TramoContorno> cortarYEmparejar(const acad::EntityPtr& contorno, const Punto& p, const Punto& q) {
    if (!contorno) throw acad::Error("No se ha pasado ningún contorno", -2147221504, "cortarYEmparejar");
    const BucleLeido& leido = leerBucle(contorno);
    const std::vector<geom::Span>& bucle = leido.bucle.tramos;
    const Point o{p.x, p.y, 0};
    const double l = len(sub(Point{q.x, q.y, 0}, o));
    std::vector<TramoContorno> resultado;
    if (l <= 0 || bucle.empty()) return resultado;
    const Point u = mul(sub(Point{q.x, q.y, 0}, o), 1 / l);

    // Where the line meets the loop, as distances along it from p: the
    // pairing below sorts and merges them.
    std::vector<double> t;
    auto cortar = [&](const geom::Span& s) { geom::lineCuts(o, u, s, kTol, t); };
    // A level or upright line (the drawing routines' construction lines)
    // only meets segments whose boxes reach its level: the bands list them.
    if (u.y == 0 && cajasValidasPara(o) && leido.porY.valida)
        leido.porY.cadaUno(o.y, [&](size_t i) { cortar(bucle[i]); });
    else if (u.x == 0 && cajasValidasPara(o) && leido.porX.valida)
        leido.porX.cadaUno(o.x, [&](size_t i) { cortar(bucle[i]); });
    else
        for (const geom::Span& s : bucle) cortar(s);
    std::sort(t.begin(), t.end());
    std::vector<double> unicos;
    for (double v : t)
        if (unicos.empty() || v - unicos.back() > kTol) unicos.push_back(v);

    // Every gap between neighbouring points is wholly in or wholly out:
    // runs of gaps that are in make the stretches.
    std::optional<double> desde;
    auto cerrar = [&](double hasta) {
        Punto a{o.x + u.x * *desde, o.y + u.y * *desde, 0};
        Punto z{o.x + u.x * hasta, o.y + u.y * hasta, 0};
        resultado.push_back({a, z});
        desde.reset();
    };
    for (size_t i = 0; i + 1 < unicos.size(); ++i) {
        const double medio = (unicos[i] + unicos[i + 1]) / 2;
        const bool dentro = dentroOSobre(leido, add(o, mul(u, medio)));
        if (dentro && !desde) desde = unicos[i];
        if (!dentro && desde) cerrar(unicos[i]);
    }
    if (desde) cerrar(unicos.back());
    return resultado;
}
