// The drawing fixture of the drawing tests: a fresh program state attached
// to an empty drawing (application, document, both document references),
// the headless routines' messages recorded, optionally a generator's layers,
// and queries of what landed in model space by layer and kind.
//
//   soporte::Dibujo d;                              // no layers
//   soporte::Dibujo d(capasZentariko());            // with a set-up's layers
//   d.de<acad::Line>("ejes");                       // entities by kind and layer
//   d.contar("cotas", "AcDbAlignedDimension");
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cad/preparar.h"
#include "estado/EstadoPrograma.h"
#include "kit/mensajes.h"
#include "platform/acad/acad.h"

namespace soporte {

// The entities of kind T in MS on CAPA (any layer when empty), from index
// DESDE, in drawing order; erased ones left out when SINBORRADAS.
template <class T>
std::vector<std::shared_ptr<T>> entidadesDe(acad::ModelSpace& ms, const std::string& capa = "",
                                            size_t desde = 0, bool sinBorradas = false) {
    std::vector<std::shared_ptr<T>> v;
    for (int i = static_cast<int>(desde); i < ms.Count(); ++i) {
        auto e = std::dynamic_pointer_cast<T>(ms.Item(i));
        if (e && !(sinBorradas && e->Erased()) && (capa.empty() || e->Layer() == capa)) v.push_back(e);
    }
    return v;
}

struct Dibujo {
    // The state is large: kept on the heap so a fixture fits any stack.
    std::unique_ptr<EstadoPrograma> estadoPropio = std::make_unique<EstadoPrograma>();
    EstadoPrograma& estado = *estadoPropio;
    std::shared_ptr<acad::Application> app = std::make_shared<acad::Application>();
    std::shared_ptr<acad::Document> doc = std::make_shared<acad::Document>();
    // Texts the routines showed through mostrarAviso, answered OK (No to a question).
    std::vector<std::string> mensajes;
    ServicioMensajesTemporal servicio{[this](const std::string& texto, BotonesMensaje botones) {
        mensajes.push_back(texto);
        return botones == BotonesMensaje::SiNo ? RespuestaMensaje::No : RespuestaMensaje::Aceptar;
    }};

    // CAPAS: layers made with their colours, as a set-up makes them (no
    // linetypes: those need the linetype file).
    explicit Dibujo(const std::vector<CapaDibujo>& capas = {}) {
        app->ActiveDocument(doc);
        estado.comun.acadApp = app;
        estado.comun.acadDoc = doc;
        estado.comun.acadDoc2 = doc;
        for (const auto& capa : capas) doc->Layers().Add(capa.nombre)->Color(capa.color);
    }
    Dibujo(const Dibujo&) = delete;
    Dibujo& operator=(const Dibujo&) = delete;

    acad::ModelSpace& ms() { return doc->ModelSpace(); }
    int entidades() const { return doc->ModelSpace().Count(); }

    // The entities of kind T on CAPA (any layer when empty), from index DESDE.
    template <class T>
    std::vector<std::shared_ptr<T>> de(const std::string& capa = "", size_t desde = 0) {
        return entidadesDe<T>(ms(), capa, desde);
    }

    // How many entities of OBJECTNAME ("AcDbLine"...) lie on CAPA (any when empty).
    int contar(const std::string& capa, const std::string& objectName = "") const {
        int n = 0;
        for (const auto& e : doc->ModelSpace())
            if ((capa.empty() || e->Layer() == capa) && (objectName.empty() || e->ObjectName() == objectName))
                ++n;
        return n;
    }
};

inline bool cerca(double a, double b, double tol) { return std::abs(a - b) <= tol; }

inline bool mismoPunto(const acad::Point& a, const acad::Point& b, double tol = 1e-6) {
    return cerca(a.x, b.x, tol) && cerca(a.y, b.y, tol);
}

// A line from A to B (in that direction) among LINEAS.
inline bool hayLinea(const std::vector<std::shared_ptr<acad::Line>>& lineas, acad::Point a, acad::Point b,
                     double tol = 1e-6) {
    for (const auto& l : lineas)
        if (mismoPunto(l->StartPoint(), a, tol) && mismoPunto(l->EndPoint(), b, tol)) return true;
    return false;
}

// EXPECT_PRED_FORMAT3(soporte::puntoCerca, real, esperado, tol)
inline ::testing::AssertionResult puntoCerca(const char* ea, const char*, const char*, acad::Point real,
                                             acad::Point esperado, double tol) {
    if (mismoPunto(real, esperado, tol)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ea << " = (" << real.x << ", " << real.y << "), expected ("
                                         << esperado.x << ", " << esperado.y << ") within " << tol;
}

inline acad::Point ap(const Punto& p) { return {p.x, p.y, 0}; }

#ifdef BREXO_AUDIT_SCRIPT
// Saves DOC as "<nombre>_<pid>.dxf" in the temporary folder and audits it;
// empty when the audit passed, else the audit's command.
inline std::string guardarYAuditar(acad::Document& doc, const std::string& nombre) {
    const auto ruta =
        std::filesystem::temp_directory_path() / (nombre + "_" + std::to_string(::getpid()) + ".dxf");
    doc.SaveAs(ruta.string());
    const std::string orden = std::string("/usr/bin/python3 ") + BREXO_AUDIT_SCRIPT + " " + ruta.string();
    const int rc = std::system(orden.c_str());
    std::filesystem::remove(ruta);
    return rc == 0 ? "" : "audit failed: " + orden;
}
#endif

}  // namespace soporte
