// A fresh drawing registered as the running application, the dialog's
// default facade inputs, scripted point picks and recorded messages, and
// ways to find what landed in the drawing, for the facade section tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cad/preparar.h"
#include "estado/EstadoPrograma.h"
#include "facade/contexto.h"
#include "facade/seccion.h"
#include "kit/mensajes.h"
#include "platform/acad/acad.h"
#include "tests/support/dibujo.h"

namespace lienzo_fachada {

// Serves point picks from a queue; an empty entry is a cancelled pick.
class Designaciones : public acad::PickService {
public:
    std::vector<std::optional<acad::Point>> puntos;
    std::vector<std::string> avisos;
    std::optional<acad::PickedEntity> PickEntity(acad::Document&, const std::string&) override { return {}; }
    std::optional<acad::Point> PickPoint(acad::Document&, const std::string& prompt) override {
        avisos.push_back(prompt);
        if (puntos.empty()) return {};
        auto p = puntos.front();
        puntos.erase(puntos.begin());
        return p;
    }
};

// The untouched dialog: "2 UPN" 120, column 7000, wall 2000 by 200 at 200,
// gable 2263 (bench beam 10000), no overhang, sheet type 0, case 4, no
// false terrace.
inline EstadoFachada valoresPorDefecto() {
    EstadoFachada f;
    f.nombrePerfil = "2 UPN";
    f.tamanoPerfil = 120;
    f.indicePerfil = 2;
    f.alturaPilar = 7000;
    f.alturaMuro = 2000;
    f.espesorMuro = 200;
    f.distanciaMuro = 200;
    f.alturaPinon = 2263;
    f.vueloPinon = 0;
    f.tipoChapa = 0;
    f.casoPinon = 4;
    f.falsaTerraza = "No";
    return f;
}

struct Lienzo {
    EstadoPrograma estado;
    std::shared_ptr<acad::Application> app = std::make_shared<acad::Application>();
    std::shared_ptr<acad::Document> doc = std::make_shared<acad::Document>();
    Designaciones picks;
    std::vector<std::string> mensajes;
    ServicioMensajesTemporal servicio{[this](const std::string& t, BotonesMensaje) {
        mensajes.push_back(t);
        return RespuestaMensaje::Aceptar;
    }};

    Lienzo() {
        app->ActiveDocument(doc);
        app->SetPickService(&picks);
        acad::registry::Register("Autocad.Application", app);
        estado.fachada = valoresPorDefecto();
    }
    ~Lienzo() {
        acad::registry::Clear();
        app->SetPickService(nullptr);
    }
    Lienzo(const Lienzo&) = delete;
    Lienzo& operator=(const Lienzo&) = delete;

    // The drawing as the entry leaves it before its stages: set up with 40,
    // the facade's layers.
    ContextoFachada preparado(double x0 = 0, double y0 = 0) {
        estado.comun.acadDocFachada = doc;
        estado.comun.acadDocFachada2 = doc;
        estado.comun.acadApp = app;
        prepararDibujoFachada(estado, 40);
        crearCapasSeccionFachada(*doc);
        estado.comun.pi = 4 * std::atan(1.0);
        return contextoFachada(estado, *doc, x0, y0);
    }

    acad::ModelSpace& ms() { return doc->ModelSpace(); }

    // Entities of kind T on CAPA (any layer when empty), from index DESDE on.
    template <class T>
    std::vector<std::shared_ptr<T>> de(const std::string& capa = "", int desde = 0) {
        return soporte::entidadesDe<T>(ms(), capa, static_cast<size_t>(desde), true);
    }

    std::shared_ptr<acad::Text> texto(const std::string& s) {
        for (auto& t : de<acad::Text>())
            if (t->TextString() == s) return t;
        return nullptr;
    }

    // Saves the drawing and audits it; empty when the audit passed.
    std::string guardarYAuditar(const std::string& nombre) { return soporte::guardarYAuditar(*doc, nombre); }
};

inline bool cerca(double a, double b, double tol = 1e-6) { return std::abs(a - b) <= tol; }

// A line from A to B (either way round when EXACTA is false).
inline bool esLinea(const acad::Line& l, acad::Point a, acad::Point b, double tol = 1e-6) {
    auto s = l.StartPoint(), e = l.EndPoint();
    return cerca(s.x, a.x, tol) && cerca(s.y, a.y, tol) && cerca(e.x, b.x, tol) && cerca(e.y, b.y, tol);
}

template <class Lista>
int cuentaLineas(const Lista& lineas, acad::Point a, acad::Point b) {
    int n = 0;
    for (const auto& l : lineas)
        if (esLinea(*l, a, b)) ++n;
    return n;
}

inline std::vector<acad::Point> vertices(const acad::PolylineBase& p) {
    std::vector<acad::Point> v;
    for (int i = 0; i < p.NumberOfVertices(); ++i) v.push_back(p.Coordinate(i));
    return v;
}

}  // namespace lienzo_fachada
