// A bench beam ready for its roof: the slope set of a beam (IPE 160 unless
// said), and the chord ends the half-modules leave, placed on the outer face
// lines at chosen lengths so that each roof layout can be reached. Also the
// side-view formulas the roof is checked against, written out here from the
// line equations rather than through the code under test.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "bench_beam/contexto.h"
#include "bench_beam/perfiles.h"
#include "lienzo_banco.h"

namespace cubierta_prueba {

using namespace lienzo_banco;

inline const double kPi = 4 * std::atan(1.0);

struct VigaCubierta : Lienzo {
    PendientesVigaBanco& p = estado.banco.pendientes;
    PuntosVigaBanco& pts = estado.banco.puntos;
    ContextoVigaBanco ctx = contextoVigaBanco(estado);
    double semicanto = 80;
    double w3 = 5000;

    explicit VigaCubierta(double l = 10000, double semimoduloLucernario = 5000,
                          double semimoduloCiego = 5000) {
        p.perfil = *buscarPerfilVigaBanco(160, "IPE");
        w3 = semimoduloLucernario;
        double w4 = semimoduloCiego;
        calcularPendientesVigaBanco(p, estado.banco.anguloCiegoInicial, l, w3, w4, 0);
        cara(10, 1227.04);
        cubierta(3772.51);
        ciego(5423.17);
    }

    // Outer face lines of the upper flanges. Each chord's length is set as
    // the half-modules set it.
    Punto enCara(double x) const { return {x, p.tanLucernario * x + p.ordenadaLucernarioAlaSuperior, 0}; }
    Punto enCubierta(double x) const {
        return {x, p.tanCubiertaLucernario * x + p.ordenadaCubiertaAlaSuperior, 0};
    }
    Punto enCiego(double x) const { return {x, p.tanCiego * x + p.ordenadaCiegoAlaSuperior, 0}; }

    void cara(double xInferior, double xSuperior) {
        pts.inferiorLucernario.alaSuperior = enCara(xInferior);
        pts.superiorLucernario.alaSuperior = enCara(xSuperior);
        pts.longitudCordonLucernario = (xSuperior - xInferior) / std::cos(p.anguloLucernario);
    }
    // The 7-degree chord LC long, from its corner end at X0.
    void cubierta(double lc, double x0 = 1320) {
        pts.inferiorCubierta.alaSuperior = enCubierta(x0);
        pts.superiorCubierta.alaSuperior = enCubierta(x0 + lc * std::cos(p.anguloCubiertaLucernario));
        pts.longitudCordonCubierta = lc;
    }
    // The blind chord LC long, from its ridge end 20 beyond the ridge.
    void ciego(double lc) {
        const double xr = w3 + 20;
        pts.superiorCiego.alaSuperior = enCiego(xr);
        pts.superiorCiego.alaInferior = {xr, p.tanCiego * xr + p.ordenadaCiegoAlaInferior, 0};
        pts.inferiorCiego.alaSuperior = enCiego(xr + lc * std::cos(p.anguloCiego));
        pts.longitudCordonCiego = lc;
    }

    // S along the 7-degree chord from its corner end; S along the blind chord from its ridge end.
    Punto sCubierta(double s) const {
        return enCubierta(pts.extremoInferiorCubierta().x + s * std::cos(p.anguloCubiertaLucernario));
    }
    Punto sCiego(double s) const {
        return enCiego(pts.extremoSuperiorCiego().x + s * std::cos(p.anguloCiego));
    }

    // Line at offset K beyond the outer face of each chord's upper flange.
    double yCara(double x, double k) const {
        return p.tanLucernario * x + (semicanto + k) / std::cos(p.anguloLucernario);
    }
    double yCubierta(double x, double k) const {
        return p.tanCubiertaLucernario * x + p.ordenadaCubiertaLucernario +
               (semicanto + k) / std::cos(p.anguloCubiertaLucernario);
    }
    double yCiego(double x, double k) const {
        return p.tanCiego * x + p.ordenadaCiego -
               (semicanto + k) * p.tanCiego / std::sin(kPi - p.anguloCiego);
    }

    void activar(const std::string& capa) { doc->ActiveLayer(doc->Layers().Item(capa)); }
    int16_t n() { return static_cast<int16_t>(ms().Count()); }
};

// Purlin sections (colour 2) in drawing order: the foot of the web, the web's
// direction (degrees from +x) and whether the section is turned over.
struct CorreaVista {
    acad::Point pie;
    double angulo;
    bool volteada;
    std::string capa;
};

inline std::vector<CorreaVista> correas(Lienzo& l, size_t desde = 0) {
    std::vector<CorreaVista> r;
    for (const auto& s : l.de<acad::Polyline>("", desde)) {
        if (s->Color() != 2) continue;
        const auto v = vertices(*s);
        // Vertices 2 and 3 lie on the web, vertex 1 on the upper flange's tip.
        const double wx = v[2].x - v[3].x, wy = v[2].y - v[3].y;
        const double ux = v[1].x - v[2].x, uy = v[1].y - v[2].y;
        // Unturned, the upper flange points 90 degrees counter-clockwise from the web.
        const bool volteada = (-wy * ux + wx * uy) < 0;
        r.push_back({v[3], std::atan2(wy, wx) * 180 / kPi - 90, volteada, s->Layer()});
    }
    return r;
}

inline std::vector<std::shared_ptr<acad::Text>> textos(Lienzo& l) { return l.de<acad::Text>(); }

}  // namespace cubierta_prueba
