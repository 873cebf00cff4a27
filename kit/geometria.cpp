/*
 * Slope-intercept line arithmetic and the few shared drawing calls built on it. Each calculation
 * checks its undefined case before dividing and refuses it through sinResultado, which throws
 * acad::Error naming the routine. The drawing routines work out their points with these
 * calculations and add lines to the model space that documentoDibujo finds.
 */
#include "kit/geometria.h"

#include <cmath>

#include "kit/dibujo.h"

namespace {

// A calculation with no result: the caller passed an input it never should.
[[noreturn]] void sinResultado(const char* rutina, const char* motivo) {
    throw acad::Error(std::string(motivo), 11, rutina);
}

}  // namespace

DatosRecta calcularRecta(const Punto& p, const Punto& q) {
    if (p.x == q.x) sinResultado("calcularRecta", "División por cero: la recta es vertical");
    // Example: p = (0, 1) and q = (2, 5) give m = 2, b = 1 − 2·0 = 1 and an angle of atan 2.
    double m = (p.y - q.y) / (p.x - q.x);
    return {m, p.y - m * p.x, std::atan(m)};
}

double calcularXEnRecta(double y, double m, double b) {
    if (m == 0) sinResultado("calcularXEnRecta", "División por cero: la recta es horizontal");
    return (y - b) / m;
}

DatosRecta calcularInterseccionRectas(double m1, double b1, double m2, double b2) {
    if (m1 == m2) sinResultado("calcularInterseccionRectas", "División por cero: las rectas son paralelas");
    double x = (b2 - b1) / (m1 - m2);
    return {x, m1 * x + b1, 0};
}

void calcularParalela(const Punto& p, const Punto& q, double d, Punto& pDesplazado, Punto& qDesplazado) {
    double m = 0;
    double a = 0;
    if (p.x != q.x) {
        m = (p.y - q.y) / (p.x - q.x);
        a = std::atan(m);
    } else {
        // A vertical segment takes a = π/2 while m stays 0, so the else branch below moves it by
        // (d, 0).
        a = 2 * std::atan(1.0);  // vertical: m counts as 0 below
    }
    double dx, dy;
    // The sign split picks the side the header states: for p = (0, 0), q = (10, 10) and d = √2, a
    // = π/4 gives dx = 1 and dy = −1, below right; a falling slope takes this first branch and
    // goes above right.
    if (m < 0) {
        dx = -d * std::sin(a);
        dy = d * std::cos(a);
    } else {
        dx = d * std::sin(a);
        dy = -d * std::cos(a);
    }
    pDesplazado = {p.x + dx, p.y + dy, 0};
    qDesplazado = {q.x + dx, q.y + dy, 0};
}

double calcularOrdenadaParalela(const Punto& p, const Punto& q, double d) {
    Punto p2, q2;
    calcularParalela(p, q, d, p2, q2);
    // A vertical p–q moves into another vertical segment, so calcularRecta raises here.
    return calcularRecta(p2, q2).ordenada;
}

void calcularProlongacion(const Punto& p, const Punto& q, double d1, double d2, Punto& pNuevo,
                          Punto& qNuevo) {
    if (p.x == q.x) sinResultado("dibujarProlongacion", "División por cero: el segmento es vertical");
    double a = std::atan((p.y - q.y) / (p.x - q.x));
    // atan gives an angle within ±π/2, so (ux, uy) always points towards larger x; the branch
    // decides which end moves back along it and which moves forward.
    double ux = std::cos(a), uy = std::sin(a);
    if (p.x < q.x) {
        pNuevo = {p.x - d1 * ux, p.y - d1 * uy, 0};
        qNuevo = {q.x + d2 * ux, q.y + d2 * uy, 0};
    } else {
        pNuevo = {p.x + d1 * ux, p.y + d1 * uy, 0};
        qNuevo = {q.x - d2 * ux, q.y - d2 * uy, 0};
    }
}

double calcularMaximo(double a, double b) { return a > b ? a : b; }
double calcularMinimo(double a, double b) { return a < b ? a : b; }

double calcularBulge(double angulo) {
    // Degrees to radians; with c = cos θ the result reduces to −tan(θ/4): 180° gives c = −1,
    // denominator 2, s = 0 and a bulge of −1.
    double theta = angulo * 4 * std::atan(1.0) / 180;
    double c = std::cos(theta);
    double denominador = std::sqrt(2 * (1 - c));
    // Written as a negated comparison so a NaN angle is refused as well as 0° and 360°.
    if (!(denominador > 0)) sinResultado("calcularBulge", "División por cero: el arco no tiene ángulo");
    double s = std::sqrt(1 - (1 - c) / 2);
    return -2 * (1 - s) / denominador;
}

double calcularDistancia(const Punto& p, const Punto& q) { return std::hypot(q.x - p.x, q.y - p.y); }

double calcularLongitudCartela(double luz) { return luz < 40000 ? 0.2 * luz : 0.25 * luz; }

int calcularCantoPilarGrua(double luz) {
    double s = luz / 1000;
    // Example: a span of 28000 mm is 28 m and gives 500.
    if (s < 25) return 400;
    if (s < 30) return 500;
    if (s < 40) return 625;
    return 750;
}

acad::Document& documentoDibujo(EstadoPrograma& estado) {
    if (!estado.comun.acadDoc)
        throw acad::Error("No hay ningún dibujo abierto en el que dibujar", 91, "acadDoc");
    return *estado.comun.acadDoc;
}

std::shared_ptr<acad::Line> dibujarParalela(EstadoPrograma& estado, const Punto& p, const Punto& q,
                                            double d) {
    Punto p2, q2;
    calcularParalela(p, q, d, p2, q2);
    return documentoDibujo(estado).ModelSpace().AddLine(dibujo::ap(p2), dibujo::ap(q2));
}

std::shared_ptr<acad::Line> dibujarProlongacion(EstadoPrograma& estado, const Punto& p, const Punto& q,
                                                double d1, double d2) {
    Punto p2, q2;
    calcularProlongacion(p, q, d1, d2, p2, q2);
    return documentoDibujo(estado).ModelSpace().AddLine(dibujo::ap(p2), dibujo::ap(q2));
}

void unirExtremosLineasEnCapa(EstadoPrograma& estado, const acad::EntityPtr& linea1,
                              const acad::EntityPtr& linea2, const std::string& capa) {
    auto l1 = std::dynamic_pointer_cast<acad::Line>(linea1);
    auto l2 = std::dynamic_pointer_cast<acad::Line>(linea2);
    if (!l1 || !l2) throw acad::Error("Se esperaban dos líneas", 13, "unirExtremosLineasEnCapa");
    acad::Point a1 = l1->StartPoint(), b1 = l1->EndPoint();
    acad::Point a2 = l2->StartPoint(), b2 = l2->EndPoint();
    auto& espacio = documentoDibujo(estado).ModelSpace();
    // Only x and y of the lines' ends are kept; both new lines get z = 0.
    auto inicio = espacio.AddLine({a1.x, a1.y, 0}, {a2.x, a2.y, 0});
    inicio->Layer(capa);
    auto fin = espacio.AddLine({b1.x, b1.y, 0}, {b2.x, b2.y, 0});
    fin->Layer(capa);
}
