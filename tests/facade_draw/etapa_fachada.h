// One later stage of the facade section drawn alone on a set-up drawing at
// (X0, Y0), with the quantities the earlier stages hand on worked out from
// the inputs, and short ways to look for lines, texts and polylines.
#pragma once

#include <string>
#include <vector>

#include "cad/recursos.h"
#include "facade/cierre.h"
#include "facade/falsa_terraza.h"
#include "facade/muro.h"
#include "lienzo_fachada.h"

namespace etapa_fachada {

using namespace lienzo_fachada;

inline constexpr double X0 = 1000, Y0 = 500;
inline acad::Point P(double dx, double dy) { return {X0 + dx, Y0 + dy, 0}; }

// Column 7000, gable 2263; the rest as given.
inline EstadoFachada entradas(int caso, const std::string& terraza, int vuelo, int tipoChapa = 1,
                              int alturaPinon = 2263) {
    EstadoFachada f = valoresPorDefecto();
    f.casoPinon = static_cast<int16_t>(caso);
    f.falsaTerraza = terraza;
    f.vueloPinon = static_cast<int16_t>(vuelo);
    f.tipoChapa = static_cast<int16_t>(tipoChapa);
    f.alturaPinon = static_cast<int16_t>(alturaPinon);
    return f;
}

struct Etapa {
    Lienzo l;
    ContextoFachada ctx;
    Etapa(const EstadoFachada& f, double C) : ctx(l.preparado(X0, Y0)) {
        l.estado.fachada = f;
        ctx.C = C;
        ctx.Q = calcularDesplazamientoChapa(f.tipoChapa);
        ctx.alturaSobrePilar = calcularAlturaSobrePilar(f);
        ctx.desplazamientoVuelo = calcularDesplazamientoVuelo(f, ctx.Q);
    }
    // The layer's name as the drawing holds it ("CUBIERTA" is the set-up's "cubierta").
    std::string capa(const std::string& nombre) { return l.doc->Layers().Item(nombre)->Name(); }
    // Lines on CAPA from A to B (that way round).
    int lineas(const std::string& c, acad::Point a, acad::Point b) {
        return cuentaLineas(l.de<acad::Line>(capa(c)), a, b);
    }
    int cuenta(const std::string& c) { return static_cast<int>(l.de<acad::Entity>(capa(c)).size()); }
    int total() { return l.ms().Count(); }
    // The text S stands at A with ALINEACION on "TEXTOS", height 40.
    bool textoEn(const std::string& s, acad::Point a, int alineacion) {
        for (auto& t : l.de<acad::Text>("TEXTOS"))
            if (t->TextString() == s && t->Height() == 40 && t->Alignment() == alineacion &&
                cerca(t->TextAlignmentPoint().x, a.x) && cerca(t->TextAlignmentPoint().y, a.y))
                return true;
        return false;
    }
    // Polylines on CAPA whose vertices are V, each segment of width W.
    int polilineas(const std::string& capa, const std::vector<acad::Point>& v, double w = 0) {
        int n = 0;
        for (auto& p : l.de<acad::Polyline>(this->capa(capa))) {
            auto pv = vertices(*p);
            if (pv.size() != v.size()) continue;
            bool igual = true;
            for (size_t i = 0; i < v.size(); ++i)
                igual = igual && cerca(pv[i].x, v[i].x) && cerca(pv[i].y, v[i].y);
            for (int i = 0; igual && i + 1 < static_cast<int>(v.size()); ++i) {
                double a, b;
                p->GetWidth(i, a, b);
                igual = cerca(a, w) && cerca(b, w);
            }
            if (igual) ++n;
        }
        return n;
    }
    // Bolt centres of the exploded blocks in the drawing.
    std::vector<acad::Point> pernos() {
        std::vector<acad::Point> v;
        for (auto& c : l.de<acad::Circle>()) v.push_back(c->Center());
        return v;
    }
    // Insertion points of the purlin blocks.
    std::vector<acad::Point> correas() {
        std::vector<acad::Point> v;
        for (auto& b : l.de<acad::BlockReference>()) v.push_back(b->InsertionPoint());
        return v;
    }
};

// The block drawing LITERAL exploded at P in a drawing of its own: its
// pieces' kinds and layers, and its bolt centres.
struct PiezasBloque {
    int piezas = 0;
    std::vector<acad::Point> pernos;
};
inline PiezasBloque piezasBloque(const std::string& literal, acad::Point p) {
    acad::Document d;
    auto r = d.ModelSpace().InsertBlock(p, rutaRecurso(literal), 1, 1, 1, 0);
    PiezasBloque b;
    for (auto& e : r->Explode()) {
        ++b.piezas;
        if (auto c = std::dynamic_pointer_cast<acad::Circle>(e)) b.pernos.push_back(c->Center());
    }
    return b;
}

inline bool contiene(const std::vector<acad::Point>& v, acad::Point p) {
    for (auto& q : v)
        if (cerca(q.x, p.x) && cerca(q.y, p.y)) return true;
    return false;
}

}  // namespace etapa_fachada
