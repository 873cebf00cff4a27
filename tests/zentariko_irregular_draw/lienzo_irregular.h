// A fresh drawing with the ZENTARIKO layers and a picked outline, and ways to
// find what landed in it, for the irregular plan's drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cad/preparar.h"
#include "estado/EstadoPrograma.h"
#include "kit/contorno.h"
#include "kit/mensajes.h"
#include "platform/acad/acad.h"
#include "tests/support/dibujo.h"
#include "tests/support/seleccion.h"
#include "zentariko/comun/nave.h"

namespace lienzo {

struct V {
    double x, y;
};

using soporte::UnaSeleccion;

struct LienzoIrregular {
    EstadoPrograma estado;
    std::shared_ptr<acad::Application> app = std::make_shared<acad::Application>();
    std::shared_ptr<acad::Document> doc = std::make_shared<acad::Document>();
    std::vector<std::string> mensajes;
    ServicioMensajesTemporal servicio{[this](const std::string& texto, BotonesMensaje) {
        mensajes.push_back(texto);
        return RespuestaMensaje::Aceptar;
    }};
    UnaSeleccion picks;

    LienzoIrregular() {
        app->ActiveDocument(doc);
        app->SetPickService(&picks);
        estado.comun.acadApp = app;
        estado.comun.acadDoc = doc;
        estado.comun.acadDoc2 = doc;
        for (const auto& capa : capasZentariko()) doc->Layers().Add(capa.nombre)->Color(capa.color);
        // The ZENTARIKO set-up attaches its second document reference anew.
        acad::registry::Clear();
        acad::registry::Register("Autocad.Application.16", app);
        acad::registry::Register("Autocad.Application", app);
    }
    ~LienzoIrregular() {
        app->SetPickService(nullptr);
        acad::registry::Clear();
    }

    // Draws the outline as a lightweight polyline and picks it as the user
    // would; longitudMaxima as the main dialog sets it. Returns the model
    // space count after it, so that tests can look at what came later.
    size_t contorno(const std::vector<V>& v) {
        acad::DoubleList xy;
        for (auto p : v) xy.insert(xy.end(), {p.x, p.y});
        picks.entidad = doc->ModelSpace().AddLightWeightPolyline(xy);
        EXPECT_EQ(seleccionarContorno(estado), SeleccionContorno::Hecha);
        estado.zentariko.longitudMaxima =
            std::fabs(estado.contorno.xMaxContorno - estado.contorno.xMinContorno);
        mensajes.clear();
        return static_cast<size_t>(doc->ModelSpace().Count());
    }

    // Gaps 1 to n + 1 of the frames.
    void huecos(std::initializer_list<double> h) {
        int k = 1;
        for (double d : h) estado.zentariko.distPorticos[k++] = d;
    }

    acad::ModelSpace& ms() { return doc->ModelSpace(); }

    template <class T>
    std::vector<std::shared_ptr<T>> de(const std::string& capa = "", size_t desde = 0) {
        return soporte::entidadesDe<T>(ms(), capa, desde);
    }
};

// A nave of the irregular plan as the entry passes it.
inline NaveZentariko nave(double luz, double yOrigen, int16_t n, bool primera, bool ultima,
                          double altura = 10000, double e = 250) {
    NaveZentariko a;
    a.alturaPortico = altura;
    a.luzNave = luz;
    a.numPorticosIntermedios = n;
    a.alturaTexto = e;
    a.yOrigen = yOrigen;
    a.esPrimera = primera ? 1 : 0;
    a.esUltima = ultima ? 1 : 0;
    a.luzIzda = primera ? 0 : luz;
    a.luzDcha = ultima ? 0 : luz;
    a.puenteGruaIzda = primera ? "0" : "No";
    a.puenteGruaDcha = ultima ? "0" : "No";
    a.pendienteCubierta = 0.1;
    return a;
}

inline bool cerca(double a, double b, double tol = 1e-6) { return std::abs(a - b) <= tol; }

inline bool mismoPunto(const acad::Point& a, const acad::Point& b, double tol = 1e-6) {
    return cerca(a.x, b.x, tol) && cerca(a.y, b.y, tol);
}

// Centre of a polyline's vertices 0 to 3 (a column outline).
inline acad::Point centro(const acad::PolylineBase& p) {
    acad::Point c;
    for (int i = 0; i < 4; ++i) {
        c.x += p.Coordinate(i).x / 4;
        c.y += p.Coordinate(i).y / 4;
    }
    return c;
}

}  // namespace lienzo
