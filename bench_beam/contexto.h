// What every bench-beam drawing routine works on: the drawing, the slope set
// and the half-module points of the drawing in hand, and, for the module
// drawer of the QUERSAL plans, the list that gathers each entity the routines
// leave in the drawing so the module can be moved and mirrored as one.
//
// The stand-alone drawing and the module drawer run the same routines: the
// module drawer passes its own slope set and points and a collector.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "estado/EstadoPrograma.h"
#include "estado/banco.h"
#include "estado/tipos.h"
#include "kit/dibujo.h"
#include "kit/geometria.h"
#include "platform/acad/acad.h"

// The collector is null for the stand-alone drawing. With a collector the
// routines draw the module's simplified form: no dimensions, no texts, no
// layers of their own (the purlin cleats excepted, on "0").
struct ContextoVigaBanco : ContextoDibujo {
    PendientesVigaBanco& pendientes;
    PuntosVigaBanco& puntos;

    bool esModulo() const { return colector != nullptr; }
};

// The stand-alone drawing's context: estado.banco's slope set and points.
inline ContextoVigaBanco contextoVigaBanco(EstadoPrograma& estado) {
    return ContextoVigaBanco{{estado}, estado.banco.pendientes, estado.banco.puntos};
}

// The module drawer's context: its own copies, and the module's collector.
inline ContextoVigaBanco contextoModuloVigaBanco(EstadoPrograma& estado, ColectorEntidades& colector) {
    return ContextoVigaBanco{
        {estado, nullptr, &colector}, estado.banco.modulo.pendientes, estado.banco.modulo.puntos};
}

namespace banco_dibujo {

using dibujo::ap;
using dibujo::pt;

// The point of the line y = m·x + c at abscissa x.
inline Punto enRecta(double x, double m, double c) { return {x, m * x + c, 0}; }

// The kit's parallel and lengthened segment, collected (their grouped twins).
inline std::shared_ptr<acad::Line> paralela(const ContextoVigaBanco& ctx, const Punto& p, const Punto& q,
                                            double d) {
    return ctx.anotar(dibujarParalela(ctx.estado, p, q, d));
}
inline std::shared_ptr<acad::Line> prolongacion(const ContextoVigaBanco& ctx, const Punto& p, const Punto& q,
                                                double d1, double d2) {
    return ctx.anotar(dibujarProlongacion(ctx.estado, p, q, d1, d2));
}

inline Punto inicio(const std::shared_ptr<acad::Line>& l) { return pt(l->StartPoint()); }
inline Punto fin(const std::shared_ptr<acad::Line>& l) { return pt(l->EndPoint()); }

// An aligned dimension on "cotas" (the module drawer draws none).
void cota(const ContextoVigaBanco& ctx, const Punto& a, const Punto& b, const Punto& textoEn);

// A text of height H, colour 4, alignment ALINEACION at P, turned by
// ROTACION, on the current layer (the module drawer draws none).
std::shared_ptr<acad::Text> texto(const ContextoVigaBanco& ctx, const std::string& s, const Punto& p,
                                  double h, int alineacion, double rotacion);

// A value written as a whole number, a half to the even neighbour, no blank.
std::string enteroTexto(double v);

// Makes the layer NOMBRE the active one.
void activarCapa(const ContextoVigaBanco& ctx, const std::string& nombre);

}  // namespace banco_dibujo
