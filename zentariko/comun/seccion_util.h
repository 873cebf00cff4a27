// Construction lines of the frame section, held as y = m·x + b.
#pragma once

#include "estado/tipos.h"
#include "kit/geometria.h"
#include "zentariko/comun/dibujo_util.h"
#include "zentariko/comun/seccion_estado.h"

namespace zentariko_dibujo {

struct Recta {
    double m = 0, b = 0;
};

// The line through a and b.
inline Recta L(const Punto& a, const Punto& b) {
    const DatosRecta r = calcularRecta(a, b);
    return {r.pendiente, r.ordenada};
}
// The line through a and b moved sideways by d (the kit's side rule).
inline Recta Par(const Punto& a, const Punto& b, double d) {
    return {calcularRecta(a, b).pendiente, calcularOrdenadaParalela(a, b, d)};
}
inline Punto corte(const Recta& r1, const Recta& r2) {
    const DatosRecta d = calcularInterseccionRectas(r1.m, r1.b, r2.m, r2.b);
    return {d.pendiente, d.ordenada, 0};
}
// The point of the line at ordinate y.
inline Punto enY(double y, const Recta& r) { return {calcularXEnRecta(y, r.m, r.b), y, 0}; }

// The two 20-mm plates of a joint whose base line is in slot K: the contact
// face at 20·LADO and the far face at 40·LADO (slots K + 1 and K + 2), and
// the two end lines, all on "portico" unless CAPAUNION names the end lines'
// layer.
inline void placasUnion(EstadoPrograma& estado, EstadoSeccionNave& sec, int k, double lado,
                        const std::string& capaUnion = "portico") {
    auto& ls = sec.lineasSeccion;
    const Punto s = inicio(ls[k]), e = fin(ls[k]);
    ls[k + 1] = enCapa(dibujarParalela(estado, s, e, 20 * lado), "portico");
    ls[k + 2] = enCapa(dibujarParalela(estado, s, e, 40 * lado), "portico");
    unirExtremosLineasEnCapa(estado, ls[k], ls[k + 2], capaUnion);
}

}  // namespace zentariko_dibujo
