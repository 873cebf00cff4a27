// A fresh drawing with the bench beam's layers, and ways to find what landed
// in it, for the bench-beam drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench_beam/contexto.h"
#include "cad/preparar.h"
#include "estado/EstadoPrograma.h"
#include "kit/mensajes.h"
#include "platform/acad/acad.h"

namespace lienzo_banco {

struct Lienzo {
    EstadoPrograma estado;
    std::shared_ptr<acad::Application> app = std::make_shared<acad::Application>();
    std::shared_ptr<acad::Document> doc = std::make_shared<acad::Document>();
    std::vector<std::string> mensajes;
    ServicioMensajesTemporal servicio{[this](const std::string& t, BotonesMensaje) {
        mensajes.push_back(t);
        return RespuestaMensaje::Aceptar;
    }};

    Lienzo() {
        app->ActiveDocument(doc);
        estado.comun.acadApp = app;
        estado.comun.acadDoc = doc;
        estado.comun.acadDoc2 = doc;
        for (const auto& capa : capasVigaBanco()) doc->Layers().Add(capa.nombre)->Color(capa.color);
    }

    acad::ModelSpace& ms() { return doc->ModelSpace(); }

    template <class T>
    std::vector<std::shared_ptr<T>> de(const std::string& capa = "", size_t desde = 0) {
        std::vector<std::shared_ptr<T>> v;
        for (int i = static_cast<int>(desde); i < ms().Count(); ++i) {
            auto e = std::dynamic_pointer_cast<T>(ms().Item(i));
            if (e && !e->Erased() && (capa.empty() || e->Layer() == capa)) v.push_back(e);
        }
        return v;
    }
};

inline bool cerca(double a, double b, double tol) { return std::abs(a - b) <= tol; }

inline bool mismoPunto(const acad::Point& a, const acad::Point& b, double tol = 1e-6) {
    return cerca(a.x, b.x, tol) && cerca(a.y, b.y, tol);
}

inline std::vector<acad::Point> vertices(const acad::PolylineBase& p) {
    std::vector<acad::Point> v;
    for (int i = 0; i < p.NumberOfVertices(); ++i) v.push_back(p.Coordinate(i));
    return v;
}

inline ::testing::AssertionResult puntoCerca(const char* ea, const char*, const char*, acad::Point real,
                                             acad::Point esperado, double tol) {
    if (mismoPunto(real, esperado, tol)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ea << " = (" << real.x << ", " << real.y << "), expected ("
                                         << esperado.x << ", " << esperado.y << ") within " << tol;
}

inline acad::Point ap(const Punto& p) { return {p.x, p.y, 0}; }

}  // namespace lienzo_banco
