// What the stages of the facade section hand on to one another, and the
// drawing conventions every stage follows: entities added to model space and
// then given their layer, the facade label (leader lines + one text, height
// 40) and the facade block (a reference with a layer, or exploded).
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "estado/EstadoPrograma.h"
#include "kit/dibujo.h"
#include "platform/acad/acad.h"

// One run's shared quantities. Each is written once, by the stage that
// computes it, and read unchanged by the later ones.
// The drawing context's document is acadDocFachada.
struct ContextoFachada : ContextoDibujo {
    double x0 = 0, y0 = 0;  // the picked point: foot of the column's outer face

    double C = 0;                    // column depth (stage 1)
    double I = 0;                    // flange thickness, or channel flange width (stage 2)
    double Q = 0;                    // sheet offset, 24 or 74 (stage 3)
    double alturaSobrePilar = 0;     // rise of the cladding above the column top (stage 5)
    double desplazamientoVuelo = 0;  // overhang offset (stage 7)

    // Start point of the leader line drawn last; labels that measure from it
    // ("Chapa interior") read it. Every facade label moves it.
    Punto inicioUltimaGuia{};

    const EstadoFachada& f() const { return estado.fachada; }
};

ContextoFachada contextoFachada(EstadoPrograma& estado, acad::Document& doc, double x0, double y0);

namespace fachada_dibujo {

inline constexpr double kAlturaTexto = 40;
inline constexpr int kAlineacionIzquierdaAbajo = 12;  // text starts at the point, above it
inline constexpr int kAlineacionDerecha = 2;          // baseline ends at the point

using dibujo::ap;
using dibujo::pt;

// A leader line of a label: from the labelled element towards the text.
struct Guia {
    Punto inicio, fin;
};

// Facade label: each leader line on "TEXTOS", then TEXTO at PUNTOTEXTO,
// height 40, on "TEXTOS", with ALINEACION (12 or 2) and its alignment point
// at PUNTOTEXTO. The start of the last leader becomes ctx.inicioUltimaGuia.
std::shared_ptr<acad::Text> rotulo(ContextoFachada& ctx, std::initializer_list<Guia> guias,
                                   const std::string& texto, const Punto& puntoTexto, int alineacion);

// Facade block kept as a reference, scale 1, rotation 0, put on LAYER.
std::shared_ptr<acad::BlockReference> bloque(ContextoFachada& ctx, const std::string& literal,
                                             const Punto& punto, const std::string& capa);

// Facade block exploded: its pieces stay on the block drawing's layers, the
// reference is deleted. Returns the pieces.
std::vector<acad::EntityPtr> bloqueExplotado(ContextoFachada& ctx, const std::string& literal,
                                             const Punto& punto);

}  // namespace fachada_dibujo

// The facade's seventeen layers with their colour indices, in the order
// they are added and coloured.
std::vector<std::pair<std::string, int>> capasSeccionFachada();

// Adds the seventeen layers (an existing one is given back), then colours
// them, in the table's order.
void crearCapasSeccionFachada(acad::Document& doc);
