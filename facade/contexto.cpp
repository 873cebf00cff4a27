/*
 * Builds the facade drawing context and the helpers every stage shares: labels with leader lines,
 * block inserts kept whole or exploded, and the section's layers with their colours. rotulo
 * records the start of its last leader in ctx.inicioUltimaGuia, which later stages read to place
 * their own labels, so the order in which labels are drawn matters.
 */
#include "facade/contexto.h"

#include "cad/recursos.h"

ContextoFachada contextoFachada(EstadoPrograma& estado, acad::Document& doc, double x0, double y0) {
    ContextoFachada ctx{{estado, &doc}};
    ctx.x0 = x0;
    ctx.y0 = y0;
    return ctx;
}

namespace fachada_dibujo {

std::shared_ptr<acad::Text> rotulo(ContextoFachada& ctx, std::initializer_list<Guia> guias,
                                   const std::string& texto, const Punto& puntoTexto, int alineacion) {
    // Each guide is drawn on TEXTOS, and only the last one's start is kept. An empty list leaves
    // inicioUltimaGuia as it was.
    for (const auto& g : guias) {
        linea(ctx, g.inicio, g.fin, "TEXTOS");
        ctx.inicioUltimaGuia = g.inicio;
    }
    auto t = ctx.doc().ModelSpace().AddText(texto, ap(puntoTexto), kAlturaTexto);
    t->Layer("TEXTOS");
    t->Alignment(alineacion);
    // The alignment point is the same point as the insertion, so the text is anchored at
    // puntoTexto under the chosen alignment.
    t->TextAlignmentPoint(ap(puntoTexto));
    return t;
}

std::shared_ptr<acad::BlockReference> bloque(ContextoFachada& ctx, const std::string& literal,
                                             const Punto& punto, const std::string& capa) {
    auto r = ctx.doc().ModelSpace().InsertBlock(ap(punto), rutaRecurso(literal), 1, 1, 1, 0);
    r->Layer(capa);
    return r;
}

std::vector<acad::EntityPtr> bloqueExplotado(ContextoFachada& ctx, const std::string& literal,
                                             const Punto& punto) {
    auto r = ctx.doc().ModelSpace().InsertBlock(ap(punto), rutaRecurso(literal), 1, 1, 1, 0);
    // The reference is exploded and then deleted, leaving its pieces as loose entities in model
    // space; the pieces are returned.
    auto piezas = r->Explode();
    r->Delete();
    return piezas;
}

}  // namespace fachada_dibujo

std::vector<std::pair<std::string, int>> capasSeccionFachada() {
    return {{"AISLAMIENTO_CUBIERTA-PIÑON", 41},
            {"CANALON", 10},
            {"CARPINTERIA", 10},
            {"CIERRE_EXTERIOR", 7},
            {"CIERRE_EXTERIOR_RELLENO", 7},
            {"CIERRE_INTERIOR_NAVE", 254},
            {"CIERRE_INTERIOR_NAVE_RELLENO", 254},
            {"CIERRE_INTERIOR_PETO", 201},
            {"CIERRE_INTERIOR_PETO_RELLENO", 201},
            {"CUBIERTA", 201},
            {"ESTRUCTURA_CIERRE", 141},
            {"ESTRUCTURA_Q2B", 141},
            {"FALSO_TECHO", 254},
            {"MURO", 253},
            {"MURO_RELLENO", 253},
            {"REMATES", 3},
            {"TEXTOS", 7}};
}

void crearCapasSeccionFachada(acad::Document& doc) {
    const auto capas = capasSeccionFachada();
    // Every layer is added before any colour is set; the colours then go by name, each layer
    // looked up again with Item.
    for (const auto& [nombre, color] : capas) doc.Layers().Add(nombre);
    for (const auto& [nombre, color] : capas) doc.Layers().Item(nombre)->Color(color);
}
