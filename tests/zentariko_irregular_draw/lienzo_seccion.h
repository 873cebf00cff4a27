// A fresh drawing with the ZENTARIKO layers and an outline already picked,
// for the frame section tests of the irregular plan; and ways to find what
// landed in it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cad/preparar.h"
#include "estado/EstadoPrograma.h"
#include "platform/acad/acad.h"
#include "tests/support/dibujo.h"
#include "zentariko/comun/nave.h"
#include "zentariko/irregular/seccion.h"

namespace seccion_prueba {

using Vertices = std::vector<std::pair<double, double>>;

// The outline of most tests: 60000 along X and ANCHO along Y from (1000, 2000).
inline Vertices rectangulo(double ancho = 20000) {
    return {{1000, 2000}, {61000, 2000}, {61000, 2000 + ancho}, {1000, 2000 + ancho}};
}

struct LienzoSeccion {
    EstadoPrograma estado;
    std::shared_ptr<acad::Application> app = std::make_shared<acad::Application>();
    std::shared_ptr<acad::Document> doc = std::make_shared<acad::Document>();
    size_t trasContorno = 0;

    explicit LienzoSeccion(const Vertices& v = rectangulo()) {
        app->ActiveDocument(doc);
        estado.comun.acadApp = app;
        estado.comun.acadDoc = doc;
        estado.comun.acadDoc2 = doc;
        for (const auto& capa : capasZentariko()) doc->Layers().Add(capa.nombre)->Color(capa.color);
        doc->Layers().Add("0");
        // The outline as the pick leaves it.
        acad::DoubleList xy;
        for (auto [x, y] : v) xy.insert(xy.end(), {x, y});
        auto pl = doc->ModelSpace().AddLightWeightPolyline(xy);
        pl->Closed(true);
        auto& c = estado.contorno;
        c.polilineaContorno = pl;
        c.numVerticesContorno = static_cast<int>(v.size());
        c.xMinContorno = c.xMaxContorno = v[0].first;
        c.yMinContorno = c.yMaxContorno = v[0].second;
        for (auto [x, y] : v) {
            c.xMinContorno = std::min(c.xMinContorno, x);
            c.xMaxContorno = std::max(c.xMaxContorno, x);
            c.yMinContorno = std::min(c.yMinContorno, y);
            c.yMaxContorno = std::max(c.yMaxContorno, y);
        }
        estado.zentariko.longitudMaxima = c.xMaxContorno - c.xMinContorno;
        trasContorno = static_cast<size_t>(doc->ModelSpace().Count());
    }

    acad::ModelSpace& ms() { return doc->ModelSpace(); }

    // Entities of kind T on CAPA (any layer when empty), from index DESDE on
    // (by default: everything after the outline).
    template <class T>
    std::vector<std::shared_ptr<T>> de(const std::string& capa = "", size_t desde = SIZE_MAX) {
        if (desde == SIZE_MAX) desde = trasContorno;
        std::vector<std::shared_ptr<T>> v;
        for (int i = static_cast<int>(desde); i < ms().Count(); ++i) {
            auto e = std::dynamic_pointer_cast<T>(ms().Item(i));
            if (e && (capa.empty() || e->Layer() == capa)) v.push_back(e);
        }
        return v;
    }
    size_t cuenta() const { return static_cast<size_t>(doc->ModelSpace().Count()); }

    // Saves the drawing and audits it; empty when the audit passed.
    std::string guardarYAuditar(const std::string& nombre) { return soporte::guardarYAuditar(*doc, nombre); }
};

// A nave as the irregular nave drawing passes it on: span 20000, height
// 8000, slope 10 %, text height 250, first and last, no crane.
inline NaveZentariko naveEjemplo(double luz = 20000, double yOrigen = 0, bool primera = true,
                                 bool ultima = true) {
    NaveZentariko n;
    n.alturaPortico = 8000;
    n.luzNave = luz;
    n.alturaTexto = 250;
    n.yOrigen = yOrigen;
    n.esPrimera = primera ? 1 : 0;
    n.esUltima = ultima ? 1 : 0;
    n.pendienteCubierta = 0.1;
    return n;
}

// A section row with the column (elements 0, 1, 3, 4), haunch (5, 6, 9)
// and rafter (10, 14) values the tests name; the rest as a mid-size row.
inline SeccionesPortico fila(int c0, int c1, int tc, int h0 = 750, int h1 = 500, int th = 8, int r0 = 450,
                             int tr = 10, int ancho = 200) {
    return {c0, c1, 8, ancho, tc, h0, h1, 8, 200, th, r0, r0, 8, 200, tr};
}

inline bool cerca(double a, double b, double tol) { return std::abs(a - b) <= tol; }

inline ::testing::AssertionResult puntoCerca(const char* ea, const char*, const char*, const Punto& real,
                                             const Punto& esperado, double tol) {
    if (cerca(real.x, esperado.x, tol) && cerca(real.y, esperado.y, tol))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ea << " = (" << real.x << ", " << real.y << "), expected ("
                                         << esperado.x << ", " << esperado.y << ") within " << tol;
}

inline Punto P(const acad::Point& p) { return {p.x, p.y, 0}; }

// A line from A to B, either way round, among LINEAS.
inline bool hayLinea(const std::vector<std::shared_ptr<acad::Line>>& lineas, const Punto& a, const Punto& b,
                     double tol = 1e-6) {
    auto igual = [&](const acad::Point& p, const Punto& q) {
        return cerca(p.x, q.x, tol) && cerca(p.y, q.y, tol);
    };
    for (const auto& l : lineas)
        if ((igual(l->StartPoint(), a) && igual(l->EndPoint(), b)) ||
            (igual(l->StartPoint(), b) && igual(l->EndPoint(), a)))
            return true;
    return false;
}

}  // namespace seccion_prueba
