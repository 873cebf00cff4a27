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
#include "kit/geometria.h"
#include "platform/acad/acad.h"

// The entities one module has left in the drawing, in the order they were made.
class ColectorEntidades {
public:
    void agregar(const acad::EntityPtr& e) {
        if (e) entidades_.push_back(e);
    }
    const std::vector<acad::EntityPtr>& entidades() const { return entidades_; }
    void vaciar() { entidades_.clear(); }

private:
    std::vector<acad::EntityPtr> entidades_;
};

struct ContextoVigaBanco {
    EstadoPrograma& estado;
    PendientesVigaBanco& pendientes;
    PuntosVigaBanco& puntos;
    // Null for the stand-alone drawing. With a collector the routines draw
    // the module's simplified form: no dimensions, no texts, no layers of
    // their own (the purlin cleats excepted, on "0").
    ColectorEntidades* colector = nullptr;

    bool esModulo() const { return colector != nullptr; }
    acad::Document& doc() const { return documentoDibujo(estado); }
    acad::ModelSpace& ms() const { return documentoDibujo(estado).ModelSpace(); }

    // Hands E to the collector, when there is one, and returns it.
    template <class T>
    std::shared_ptr<T> anotar(std::shared_ptr<T> e) const {
        if (colector) colector->agregar(e);
        return e;
    }
};

// The stand-alone drawing's context: estado.banco's slope set and points.
inline ContextoVigaBanco contextoVigaBanco(EstadoPrograma& estado) {
    return ContextoVigaBanco{estado, estado.banco.pendientes, estado.banco.puntos, nullptr};
}

// The module drawer's context: its own copies, and the module's collector.
inline ContextoVigaBanco contextoModuloVigaBanco(EstadoPrograma& estado, ColectorEntidades& colector) {
    return ContextoVigaBanco{estado, estado.banco.modulo.pendientes, estado.banco.modulo.puntos, &colector};
}

namespace banco_dibujo {

inline acad::Point ap(const Punto& p) { return {p.x, p.y, 0}; }
inline Punto pt(const acad::Point& p) { return {p.x, p.y, 0}; }
inline Punto pt(double x, double y) { return {x, y, 0}; }

// The point of the line y = m·x + c at abscissa x.
inline Punto enRecta(double x, double m, double c) { return {x, m * x + c, 0}; }

// A line a–b on the current layer, collected.
inline std::shared_ptr<acad::Line> linea(const ContextoVigaBanco& ctx, const Punto& a, const Punto& b) {
    return ctx.anotar(ctx.ms().AddLine(ap(a), ap(b)));
}

// An open polyline through the points, on the current layer, collected.
std::shared_ptr<acad::Polyline> polilinea(const ContextoVigaBanco& ctx, const std::vector<Punto>& puntos);

// The kit's parallel and lengthened segment, collected (their grouped twins).
inline std::shared_ptr<acad::Line> paralela(const ContextoVigaBanco& ctx, const Punto& p, const Punto& q, double d) {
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
std::shared_ptr<acad::Text> texto(const ContextoVigaBanco& ctx, const std::string& s, const Punto& p, double h,
                                  int alineacion, double rotacion);

// A value written as a whole number, a half to the even neighbour, no blank.
std::string enteroTexto(double v);

// Makes the layer NOMBRE the active one.
void activarCapa(const ContextoVigaBanco& ctx, const std::string& nombre);

}  // namespace banco_dibujo
