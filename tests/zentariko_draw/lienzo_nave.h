// A fresh drawing with the ZENTARIKO layers, and ways to find what landed in
// it, for the nave drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cad/preparar.h"
#include "estado/EstadoPrograma.h"
#include "platform/acad/acad.h"
#include "zentariko/regular/nave.h"
#include "zentariko/regular/seccion_estado.h"

namespace lienzo {

struct Lienzo {
    EstadoPrograma estado;
    std::shared_ptr<acad::Application> app = std::make_shared<acad::Application>();
    std::shared_ptr<acad::Document> doc = std::make_shared<acad::Document>();

    Lienzo() {
        app->ActiveDocument(doc);
        estado.comun.acadApp = app;
        estado.comun.acadDoc = doc;
        estado.comun.acadDoc2 = doc;
        // Layers by name and colour; the axis linetype is not needed here.
        for (const auto& capa : capasZentariko()) doc->Layers().Add(capa.nombre)->Color(capa.color);
    }

    acad::ModelSpace& ms() { return doc->ModelSpace(); }

    template <class T>
    std::vector<std::shared_ptr<T>> de(const std::string& capa = "", size_t desde = 0) {
        std::vector<std::shared_ptr<T>> v;
        for (int i = static_cast<int>(desde); i < ms().Count(); ++i) {
            auto e = std::dynamic_pointer_cast<T>(ms().Item(i));
            if (e && (capa.empty() || e->Layer() == capa)) v.push_back(e);
        }
        return v;
    }
};

inline bool cerca(double a, double b, double tol) { return std::abs(a - b) <= tol; }

inline bool mismoPunto(const acad::Point& a, const acad::Point& b, double tol = 1e-6) {
    return cerca(a.x, b.x, tol) && cerca(a.y, b.y, tol);
}

// A line from A to B (in that direction) on CAPA among LINEAS.
inline bool hayLinea(const std::vector<std::shared_ptr<acad::Line>>& lineas, acad::Point a, acad::Point b,
                     double tol = 1e-6) {
    for (const auto& l : lineas)
        if (mismoPunto(l->StartPoint(), a, tol) && mismoPunto(l->EndPoint(), b, tol)) return true;
    return false;
}

inline ::testing::AssertionResult puntoCerca(const char* ea, const char*, const char*, acad::Point real,
                                             acad::Point esperado, double tol) {
    if (mismoPunto(real, esperado, tol)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ea << " = (" << real.x << ", " << real.y << "), expected ("
                                         << esperado.x << ", " << esperado.y << ") within " << tol;
}

inline acad::Point ap(const Punto& p) { return {p.x, p.y, 0}; }

}  // namespace lienzo
