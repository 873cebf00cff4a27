// A fresh drawing with the bench beam's layers, and ways to find what landed
// in it, for the bench-beam drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench_beam/contexto.h"
#include "bench_beam/entrada.h"
#include "cad/preparar.h"
#include "estado/EstadoPrograma.h"
#include "kit/mensajes.h"
#include "platform/acad/acad.h"
#include "tests/support/dibujo.h"

namespace lienzo_banco {

// The point checks every drawing test shares.
using soporte::ap;
using soporte::cerca;
using soporte::mismoPunto;
using soporte::puntoCerca;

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
        return soporte::entidadesDe<T>(ms(), capa, desde, true);
    }

    // How many times a run hid the dialog (dibujar's OCULTAR).
    int ocultaciones = 0;
};

// The dialog's boxes as the entry takes them, with the dialog's defaults.
struct Viga {
    std::string seleccion = "Ambos", tipo = "IPE";
    int16_t tamano = 160;
    std::string L = "10000", W3 = "5000", W4 = "5000", giro = "0", h = "35", cubierta = "Chapa",
                lucernario = "Normal", falsoTecho = "Sí";
};

// A run of the entry with the boxes of V, as the dialog's DIBUJAR makes it.
inline void dibujar(Lienzo& l, Viga v) {
    dibujarVigaBanco(l.estado, v.seleccion, v.tipo, v.tamano, v.L, v.W3, v.W4, v.giro, v.h, v.cubierta,
                     v.lucernario, "", "", "", "", v.falsoTecho, [&l] { ++l.ocultaciones; });
}

inline std::vector<acad::Point> vertices(const acad::PolylineBase& p) {
    std::vector<acad::Point> v;
    for (int i = 0; i < p.NumberOfVertices(); ++i) v.push_back(p.Coordinate(i));
    return v;
}

}  // namespace lienzo_banco
