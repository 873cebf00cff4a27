// A fresh drawing prepared as a QUERSAL plan prepares it, module records
// built by hand as the module drawer returns them, and ways to find what
// landed in the drawing.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cad/preparar.h"
#include "cad/tiposlinea.h"
#include "estado/EstadoPrograma.h"
#include "kit/tablas.h"
#include "platform/acad/acad.h"
#include "quersal/regular/nave.h"
#include "tests/support/dibujo.h"

namespace lienzo_quersal {

constexpr double kPi = 3.14159265358979323846;
// Fixed record values of every module of a plan (nominal length 10000).
constexpr double kPrimeraCorreaLucernario = 95.069;
constexpr double kYBase = -134.19;
constexpr double kYPlacaCumbrera = 2128.68;
constexpr double kAlturaPlacaCumbrera = kYPlacaCumbrera - kYBase;  // 2262.87
constexpr double kAlturaCumbrera = 2278.63;

// The record of a module with halves S and C: the fields the drawer fixes
// (ridge ends W3 ∓ 20, first face purlin, base, ridge plate, blind slope)
// with chord ends and lengths of a plausible module.
inline ModuloVigaBanco registroModulo(double S, double C) {
    ModuloVigaBanco r;
    r.xFinCordonLucernario() = 1200;
    r.xInicioCordonCubierta() = 1300;
    r.xFinCordonCubierta() = S - 20;
    r.xInicioCordonCiego() = S + 20;
    r.xFinCordonCiego() = S + C - 100;
    r.longitudCordonLucernario() = 2000;
    r.longitudCordonCubierta() = (S - 20 - 1300) / std::cos(7 * kPi / 180);
    r.anguloCiego() = C != 0 ? std::atan(kAlturaCumbrera / C) : 24.5 * kPi / 180;
    r.longitudCordonCiego() = (C - 120) / std::cos(r.anguloCiego());
    r.xPrimeraCorreaLucernario() = kPrimeraCorreaLucernario;
    r.xSegundaCorreaLucernario() = 700;
    r.yBase() = kYBase;
    r.yPlacaCumbrera() = kYPlacaCumbrera;
    return r;
}

struct Lienzo {
    std::unique_ptr<EstadoPrograma> propio = std::make_unique<EstadoPrograma>();
    EstadoPrograma& estado = *propio;
    std::shared_ptr<acad::Application> app = std::make_shared<acad::Application>();
    std::shared_ptr<acad::Document> doc = std::make_shared<acad::Document>();

    Lienzo(double alturaTexto = 250) {
        app->ActiveDocument(doc);
        estado.comun.acadApp = app;
        estado.comun.acadDoc = doc;
        estado.comun.acadDoc2 = doc;
        asegurarTipoLinea(estado, "Trazo_y_punto");
        prepararDibujoQuersal(estado, alturaTexto, estado.quersal.regular.osmodeGuardado);
    }

    acad::ModelSpace& ms() { return doc->ModelSpace(); }

    // The module row: one (S, C) pair per module, records as the drawer gives.
    void modulos(const std::vector<std::pair<double, double>>& filas) {
        auto& q = estado.quersal;
        q.numModulos = static_cast<int16_t>(filas.size());
        double total = 0;
        for (size_t k = 1; k <= filas.size(); ++k) {
            q.semimodulosLucernario[k] = filas[k - 1].first;
            q.semimodulosCiegos[k] = filas[k - 1].second;
            q.modulosVigaBanco[k] = registroModulo(filas[k - 1].first, filas[k - 1].second);
            q.regular.vigaRedActual = q.modulosVigaBanco[k];
            total += filas[k - 1].first + filas[k - 1].second;
        }
        q.longitudTotal = total;
    }

    template <class T>
    std::vector<std::shared_ptr<T>> de(const std::string& capa = "*", size_t desde = 0) {
        std::vector<std::shared_ptr<T>> v;
        for (int i = static_cast<int>(desde); i < ms().Count(); ++i) {
            auto e = std::dynamic_pointer_cast<T>(ms().Item(i));
            if (e && (capa == "*" || e->Layer() == capa)) v.push_back(e);
        }
        return v;
    }

    // Entities per (layer, object name).
    std::map<std::pair<std::string, std::string>, int> recuento(size_t desde = 0) {
        std::map<std::pair<std::string, std::string>, int> r;
        for (int i = static_cast<int>(desde); i < ms().Count(); ++i) {
            const auto& e = ms().Item(i);
            ++r[{e->Layer(), e->ObjectName()}];
        }
        return r;
    }

    // Saves the drawing and audits it; empty when the audit passed.
    std::string guardarYAuditar(const std::string& nombre) { return soporte::guardarYAuditar(*doc, nombre); }
};

// One nave of a building as the plan's entry hands it over.
struct NaveObra {
    double luz = 30000;
    std::string grua = "No";
    double toneladas = 10;
    double longitud = 50000;
    double desplazamiento = 0;
};

// The naves of a building on the drawing fixture L and the arguments the
// plan's entry hands over for each: the column-line rules (crane class and
// column size at every line between naves) and the 19 arguments.
template <class L>
struct NavesObra : L {
    double altura = 10000, texto = 250, nieve = 80, longitudModulo = 10000;
    std::vector<NaveObra> naves;
    std::vector<NaveQuersal> llamadas;

    using L::L;

    // Nave I's arguments, at Y origin ORIGEN, with the building's running
    // total length LONGITUDTOTAL.
    NaveQuersal argumentosNave(int i, double origen, double longitudTotal) const {
        const int m = static_cast<int>(naves.size());
        const auto h = static_cast<int16_t>(std::nearbyint(altura));
        auto conGrua = [&](int k) { return naves[k].grua != "No"; };
        auto clase = [&](int k) -> double {
            if (k == 0) return conGrua(0) ? 1 : 0;
            if (k == m) return conGrua(m - 1) ? 1 : 0;
            return (conGrua(k - 1) ? 2 : 0) + (conGrua(k) ? 1 : 0);
        };
        auto tamano = [&](int k) -> int16_t {
            if (k == 0) return calcularTamanoPilar(h, naves[0].toneladas, conGrua(0) ? "Si" : "No");
            if (k == m) return calcularTamanoPilar(h, naves[m - 1].toneladas, naves[m - 1].grua);
            const bool antes = conGrua(k - 1), despues = conGrua(k);
            const double t = antes && despues ? std::max(naves[k - 1].toneladas, naves[k].toneladas)
                             : antes          ? naves[k - 1].toneladas
                                              : naves[k].toneladas;
            return calcularTamanoPilar(h, t, antes || despues ? "Si" : "No");
        };
        const auto& q = this->estado.quersal;
        NaveQuersal a;
        a.numModulos = q.numModulos;
        a.longitudModulo = longitudModulo;
        a.luzNave = naves[i].luz;
        a.alturaNave = altura;
        a.alturaTexto = texto;
        a.cargaNieve = nieve;
        a.origenYNave = origen;
        a.esUltimaNave = i == m - 1 ? 1 : 0;
        a.esPrimeraNave = i == 0 ? 1 : 0;
        a.claseGruaInicio = clase(i);
        a.claseGruaFin = clase(i + 1);
        a.tamanoPilarInicio = tamano(i);
        a.tamanoPilarFin = tamano(i + 1);
        a.orientacion = q.orientacion;
        a.desplazamientoNave = naves[i].desplazamiento;
        a.desplazamientoNaveAnterior = i == 0 ? 0 : naves[i - 1].desplazamiento;
        a.longitudTotal = longitudTotal;
        a.longitudNave = naves[i].longitud;
        a.longitudNaveAnterior = i == 0 ? 0 : naves[i - 1].longitud;
        return a;
    }
};

// The naves of a building drawn as the regular entry draws them: one call
// per nave.
struct Obra : NavesObra<Lienzo> {
    explicit Obra(std::vector<NaveObra> n) { naves = std::move(n); }

    void dibujar() {
        double origen = 0;
        for (int i = 0; i < static_cast<int>(naves.size()); ++i) {
            const NaveQuersal a = argumentosNave(i, origen, estado.quersal.longitudTotal);
            llamadas.push_back(a);
            dibujarNaveQuersal(estado, a);
            origen += naves[i].luz;
        }
    }
};

inline bool cerca(double a, double b, double tol = 1e-6) { return std::abs(a - b) <= tol; }
inline bool mismoPunto(const acad::Point& a, const acad::Point& b, double tol = 1e-6) {
    return cerca(a.x, b.x, tol) && cerca(a.y, b.y, tol);
}

// Lines from a to b (in that direction) among LINEAS.
inline int cuantasLineas(const std::vector<std::shared_ptr<acad::Line>>& lineas, acad::Point a, acad::Point b,
                         double tol = 1e-6) {
    int n = 0;
    for (const auto& l : lineas)
        if (mismoPunto(l->StartPoint(), a, tol) && mismoPunto(l->EndPoint(), b, tol)) ++n;
    return n;
}

// The five vertices (x, y) of a closed outline.
inline std::vector<acad::Point> vertices(const acad::Polyline& p) {
    const auto c = p.Coordinates();
    std::vector<acad::Point> v;
    for (size_t i = 0; i + 2 < c.size(); i += 3) v.push_back({c[i], c[i + 1], c[i + 2]});
    return v;
}

// Outlines with exactly these vertices, in order (the first repeated last).
inline int cuantosContornos(const std::vector<std::shared_ptr<acad::Polyline>>& contornos,
                            const std::vector<acad::Point>& esperados, double tol = 1e-6) {
    int n = 0;
    for (const auto& p : contornos) {
        const auto v = vertices(*p);
        if (v.size() != esperados.size() + 1) continue;
        bool igual = mismoPunto(v.back(), v.front(), 0);
        for (size_t i = 0; igual && i < esperados.size(); ++i) igual = mismoPunto(v[i], esperados[i], tol);
        if (igual) ++n;
    }
    return n;
}

// The rectangle x1..x2 by y1..y2 in the order the plans draw it.
inline std::vector<acad::Point> rect(double x1, double x2, double y1, double y2) {
    return {{x1, y1, 0}, {x2, y1, 0}, {x2, y2, 0}, {x1, y2, 0}};
}

}  // namespace lienzo_quersal
