// Small drawing helpers shared by the nave's steps.
#pragma once

#include <memory>
#include <string>

#include "estado/EstadoPrograma.h"
#include "estado/tipos.h"
#include "kit/dibujo.h"
#include "kit/geometria.h"
#include "platform/acad/acad.h"

namespace zentariko_dibujo {

using dibujo::ap;
using dibujo::pt;
// a + k·v
inline Punto desplazar(const Punto& a, const Punto& v, double k) { return {a.x + k * v.x, a.y + k * v.y, 0}; }

// A line from a to b, on CAPA at once.
inline std::shared_ptr<acad::Line> linea(EstadoPrograma& estado, const Punto& a, const Punto& b,
                                         const std::string& capa) {
    return ::linea(ContextoDibujo{estado}, a, b, capa);
}

inline std::shared_ptr<acad::Line> enCapa(std::shared_ptr<acad::Line> l, const std::string& capa) {
    l->Layer(capa);
    return l;
}

inline Punto inicio(const std::shared_ptr<acad::Line>& l) { return pt(l->StartPoint()); }
inline Punto fin(const std::shared_ptr<acad::Line>& l) { return pt(l->EndPoint()); }

// An aligned dimension on "cotas".
inline std::shared_ptr<acad::DimAligned> cotaAlineada(EstadoPrograma& estado, const Punto& a, const Punto& b,
                                                      const Punto& c) {
    auto d = documentoDibujo(estado).ModelSpace().AddDimAligned(ap(a), ap(b), ap(c));
    d->Layer("cotas");
    return d;
}

}  // namespace zentariko_dibujo
