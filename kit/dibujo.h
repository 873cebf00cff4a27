// What every generator draws through: the system's points as the host's,
// and the drawing context that each generator's own context extends (the
// drawing, and the collector of what a routine leaves in it when a caller
// must move or mirror it as one).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "estado/EstadoPrograma.h"
#include "estado/tipos.h"
#include "kit/geometria.h"
#include "platform/acad/acad.h"

namespace dibujo {

// A Punto as the host takes it, and back; every point drawn has z = 0.
inline acad::Point ap(const Punto& p) { return {p.x, p.y, 0}; }
inline acad::Point ap(double x, double y) { return {x, y, 0}; }
inline Punto pt(const acad::Point& p) { return {p.x, p.y, 0}; }
inline Punto pt(double x, double y) { return {x, y, 0}; }

}  // namespace dibujo

// The entities one routine has left in the drawing, in the order they were made.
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

struct ContextoDibujo {
    EstadoPrograma& estado;
    // A drawing of the generator's own; when null, the one open in ESTADO,
    // looked up at each use (acad::Error when there is none).
    acad::Document* documento = nullptr;
    // When set, every entity drawn through the context is handed to it.
    ColectorEntidades* colector = nullptr;

    acad::Document& doc() const { return documento ? *documento : documentoDibujo(estado); }
    acad::ModelSpace& ms() const { return doc().ModelSpace(); }

    // Hands E to the collector, when there is one, and returns it.
    template <class T>
    std::shared_ptr<T> anotar(std::shared_ptr<T> e) const {
        if (colector) colector->agregar(e);
        return e;
    }
};

// A line from A to B on the current layer, collected; with CAPA, then put on
// that layer.
std::shared_ptr<acad::Line> linea(const ContextoDibujo& ctx, const Punto& a, const Punto& b);
std::shared_ptr<acad::Line> linea(const ContextoDibujo& ctx, const Punto& a, const Punto& b,
                                  const std::string& capa);

// A heavy polyline through the vertices (a closed shape repeats its first
// vertex; the closed flag is not set), on the current layer, collected; with
// CAPA, then put on that layer.
std::shared_ptr<acad::Polyline> polilinea(const ContextoDibujo& ctx, const std::vector<Punto>& vertices);
std::shared_ptr<acad::Polyline> polilinea(const ContextoDibujo& ctx, const std::vector<Punto>& vertices,
                                          const std::string& capa);
