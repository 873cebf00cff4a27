// The whole facade run: block files, attachment, point pick, set-up, layer
// table, the stages in order and the finish; and the label and block helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "facade/pinon.h"
#include "kit/errores.h"
#include "lienzo_fachada.h"

using namespace lienzo_fachada;

namespace {

// Entities by layer and kind.
std::map<std::pair<std::string, std::string>, int> recuento(acad::Document& d) {
    std::map<std::pair<std::string, std::string>, int> r;
    // Erased entities are skipped, so only what remains in the drawing is counted.
    for (const auto& e : d.ModelSpace())
        if (!e->Erased()) ++r[{e->Layer(), e->ObjectName()}];
    return r;
}

// The layer table is compared as an ordered list of name and colour pairs, so a reordering fails
// just as a wrong colour does.
TEST(SeccionFachada, CapasEnOrdenYColores) {
    const std::vector<std::pair<std::string, int>> esperadas = {{"AISLAMIENTO_CUBIERTA-PIÑON", 41},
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
    EXPECT_EQ(capasSeccionFachada(), esperadas);
}

TEST(SeccionFachada, DibujoCompletoEnElPuntoDesignado) {
    Lienzo l;
    l.picks.puntos.push_back(acad::Point{10000, 5000, 250});
    int ocultado = 0;
    // The callback runs once before the point is asked for, the prompt is recorded exactly once,
    // and the call reports Dibujada.
    EXPECT_EQ(dibujarSeccionFachada(l.estado, [&] { ++ocultado; }), ResultadoFachada::Dibujada);
    EXPECT_EQ(ocultado, 1);
    EXPECT_EQ(l.picks.avisos, std::vector<std::string>{"Enter a point: "});
    EXPECT_TRUE(l.mensajes.empty());
    // Connecting points both facade document references at the open drawing, and the run stores pi
    // as 4 atan 1.
    EXPECT_EQ(l.estado.comun.acadDocFachada, l.doc);
    EXPECT_EQ(l.estado.comun.acadDocFachada2, l.doc);
    EXPECT_DOUBLE_EQ(l.estado.comun.pi, 4 * std::atan(1.0));
    EXPECT_GE(l.app->zoomAllRequests, 1);
    // The set-up's "cubierta" is the facade's "CUBIERTA", coloured after it.
    EXPECT_EQ(l.doc->Layers().Item("cubierta")->Color(), 201);
    for (const auto& [nombre, color] : capasSeccionFachada())
        EXPECT_EQ(l.doc->Layers().Item(nombre)->Color(), color);
    EXPECT_EQ(l.doc->ActiveTextStyle()->Name(), "BREXO1");

    // Counts are keyed by layer and entity kind, so an entity on the wrong layer or of the wrong
    // kind changes two entries at once.
    const auto r = recuento(*l.doc);
    // The first five stages, then case 4 "viga portante" (gable 2263): the
    // bearing beam with two plates, rail, purlin and gable insulation, the
    // exploded head blocks (five plates, three bolts), the roof build-up, the
    // crown and wall-top flashings.
    const std::map<std::pair<std::string, std::string>, int> esperado = {
        {{"ESTRUCTURA_Q2B", "AcDbLine"}, 31 + 33},
        {{"ESTRUCTURA_Q2B", "AcDb2dPolyline"}, 10},
        {{"ESTRUCTURA_Q2B", "AcDbBlockReference"}, 2},
        {{"MURO", "AcDb2dPolyline"}, 1},
        {{"MURO", "AcDbHatch"}, 1},
        {{"0", "AcDb2dPolyline"}, 1},
        {{"ESTRUCTURA_CIERRE", "AcDbBlockReference"}, 5 + 1},
        {{"ESTRUCTURA_CIERRE", "AcDb2dPolyline"}, 2 + 2},
        {{"ESTRUCTURA_CIERRE", "AcDbLine"}, 1 + 2},
        {{"CIERRE_EXTERIOR", "AcDbLine"}, 171},
        {{"ESTRUCTURA_Q2B", "AcDbPolyline"}, 5},
        {{"ESTRUCTURA_Q2B", "AcDbCircle"}, 3},
        {{"AISLAMIENTO_CUBIERTA-PIÑON", "AcDb2dPolyline"}, 3},
        {{"cubierta", "AcDbLine"}, 16},
        {{"REMATES", "AcDbLine"}, 8 + 5},
        {{"TEXTOS", "AcDbLine"}, 6 + 8},
        {{"TEXTOS", "AcDbText"}, 5 + 6}};
    EXPECT_EQ(r, esperado);
    // Everything at z = 0 from the picked x and y: the column's outer face first.
    auto cara = std::dynamic_pointer_cast<acad::Line>(l.ms().Item(0));
    ASSERT_TRUE(cara);
    // The outer face runs 6990 up from the picked y, from 5000 to 11990, and the picked z of 250
    // is not carried over.
    EXPECT_TRUE(esLinea(*cara, {10000, 5000, 0}, {10000, 11990, 0}));
    EXPECT_EQ(cara->StartPoint().z, 0);
    // Every text in the drawing uses height 40, and saving then auditing is expected to return an
    // empty string.
    for (const auto& t : l.de<acad::Text>()) EXPECT_EQ(t->Height(), 40);
    EXPECT_EQ(l.guardarYAuditar("fachada_completa"), "");
}

// Two picks and two runs on the same drawing. The second run adds no layers and exactly doubles
// the entity count. Its first entity is the column face at the second point, x = 20000, from 0 to
// 6990.
TEST(SeccionFachada, SegundaPasadaSinCapasRepetidas) {
    Lienzo l;
    l.picks.puntos = {acad::Point{0, 0, 0}, acad::Point{20000, 0, 0}};
    ASSERT_EQ(dibujarSeccionFachada(l.estado), ResultadoFachada::Dibujada);
    const int capas = l.doc->Layers().Count();
    const int entidades = l.ms().Count();
    ASSERT_EQ(dibujarSeccionFachada(l.estado), ResultadoFachada::Dibujada);
    EXPECT_EQ(l.doc->Layers().Count(), capas);
    EXPECT_EQ(l.ms().Count(), 2 * entidades);
    auto segunda = std::dynamic_pointer_cast<acad::Line>(l.ms().Item(entidades));
    ASSERT_TRUE(segunda);
    EXPECT_TRUE(esLinea(*segunda, {20000, 0, 0}, {20000, 6990, 0}));
    EXPECT_EQ(l.guardarYAuditar("fachada_dos_pasadas"), "");
}

// No point is queued, so the pick is cancelled. The callback still ran once, yet neither entities
// nor layers are created.
TEST(SeccionFachada, DesignacionCanceladaNoDibujaNada) {
    Lienzo l;
    const int capas = l.doc->Layers().Count();
    int ocultado = 0;
    EXPECT_EQ(dibujarSeccionFachada(l.estado, [&] { ++ocultado; }), ResultadoFachada::Cancelada);
    EXPECT_EQ(ocultado, 1);
    EXPECT_EQ(l.ms().Count(), 0);
    EXPECT_EQ(l.doc->Layers().Count(), capas);  // not even set up
    EXPECT_TRUE(l.mensajes.empty());
}

TEST(SeccionFachada, BloqueQueFaltaSeNombraYNoSeDibujaNada) {
    // The folder name carries the process id, so each process gets its own folder.
    const auto carpeta =
        std::filesystem::temp_directory_path() / ("fachada_bloques_" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta);
    const std::string original = acad::ResourceFolder();
    // The guard's destructor puts the resource folder back even when an ASSERT leaves the test
    // early.
    struct Restaurar {
        std::string carpeta;
        ~Restaurar() { acad::SetResourceFolder(carpeta); }
    } restaurar{original};
    acad::SetResourceFolder(carpeta.string());
    // Each pass leaves only the other block in the folder. The missing block is named in a message
    // that must start with the fixed prefix and its .dwg name; rfind at position 0 checks that
    // prefix.
    for (const char* falta : {"suelo", "c1252"}) {
        // Only the other block is there.
        std::filesystem::remove_all(carpeta);
        std::filesystem::create_directories(carpeta);
        const std::string otro = std::string(falta) == "suelo" ? "c1252.dxf" : "suelo.dxf";
        std::filesystem::copy_file(std::filesystem::path(original) / otro, carpeta / otro);
        Lienzo l;
        l.picks.puntos.push_back(acad::Point{0, 0, 0});
        int ocultado = 0;
        EXPECT_EQ(dibujarSeccionFachada(l.estado, [&] { ++ocultado; }), ResultadoFachada::FaltaBloque);
        ASSERT_EQ(l.mensajes.size(), 1u);
        EXPECT_EQ(l.mensajes[0].rfind(std::string("No se encuentra el bloque ") + falta + ".dwg (", 0), 0u)
            << l.mensajes[0];
        // The blocks are checked before anything else: the callback never ran and no prompt was
        // shown.
        EXPECT_EQ(ocultado, 0);
        EXPECT_TRUE(l.picks.avisos.empty());
        EXPECT_EQ(l.ms().Count(), 0);
    }
    std::filesystem::remove_all(carpeta);
}

// Registering .14 and .16 makes them answer with another application, yet connecting keeps the
// fixture's application. Its ProgID is tried after those two, so a later answer replaces an
// earlier one.
TEST(SeccionFachada, GanaElUltimoProgIdQueResponde) {
    Lienzo l;  // answers under "Autocad.Application", the last one tried
    auto otra = std::make_shared<acad::Application>();
    auto otroDoc = std::make_shared<acad::Document>();
    otra->ActiveDocument(otroDoc);
    acad::registry::Register("Autocad.Application.14", otra);
    acad::registry::Register("Autocad.Application.16", otra);
    conectarFachada(l.estado.comun);
    EXPECT_EQ(l.estado.comun.acadDocFachada, l.doc);
    EXPECT_EQ(l.estado.comun.acadDocFachada2, l.doc);
    EXPECT_EQ(l.estado.comun.acadApp, l.app);
    // With nothing answering, the references stay as they were.
    acad::registry::Clear();
    conectarFachada(l.estado.comun);
    EXPECT_EQ(l.estado.comun.acadDocFachada, l.doc);
    // Only the first ProgID answering.
    acad::registry::Register("Autocad.Application.14", otra);
    conectarFachada(l.estado.comun);
    EXPECT_EQ(l.estado.comun.acadDocFachada, otroDoc);
    EXPECT_EQ(l.estado.comun.acadApp, otra);
}

// With nothing registered, no drawing can be reached. The callback has already run once when
// ErrorGenerador is thrown, and nothing is drawn.
TEST(SeccionFachada, SinDibujoAbiertoFallaTrasOcultar) {
    Lienzo l;
    acad::registry::Clear();
    int ocultado = 0;
    EXPECT_THROW(dibujarSeccionFachada(l.estado, [&] { ++ocultado; }), ErrorGenerador);
    EXPECT_EQ(ocultado, 1);
    EXPECT_EQ(l.ms().Count(), 0);
}

// Runs with alignments 12 and 2. Each leader pair becomes a TEXTOS line, and the text takes height
// 40 and the given alignment at (9, 10). The context keeps the start of the last leader, (5, 6).
TEST(RotuloFachada, GuiasTextoYUltimoInicio) {
    for (int alineacion : {12, 2}) {
        Lienzo l;
        auto ctx = l.preparado();
        using namespace fachada_dibujo;
        auto t = rotulo(ctx, {{pt(1, 2), pt(3, 4)}, {pt(5, 6), pt(7, 8)}}, "Rótulo", pt(9, 10), alineacion);
        auto guias = l.de<acad::Line>("TEXTOS");
        ASSERT_EQ(guias.size(), 2u);
        EXPECT_TRUE(esLinea(*guias[0], {1, 2, 0}, {3, 4, 0}));
        EXPECT_TRUE(esLinea(*guias[1], {5, 6, 0}, {7, 8, 0}));
        EXPECT_EQ(t->TextString(), "Rótulo");
        EXPECT_EQ(t->Layer(), "TEXTOS");
        EXPECT_EQ(t->Height(), 40);
        EXPECT_EQ(t->Alignment(), alineacion);
        EXPECT_TRUE(cerca(t->TextAlignmentPoint().x, 9) && cerca(t->TextAlignmentPoint().y, 10));
        EXPECT_EQ(ctx.inicioUltimaGuia.x, 5);
        EXPECT_EQ(ctx.inicioUltimaGuia.y, 6);
    }
}

// bloque inserts at scale 1 and rotation 0 on the given layer. bloqueExplotado leaves its pieces
// but no reference, so the single remaining BlockReference is the first insertion. The entity
// count grows by exactly the number of pieces.
TEST(BloqueFachada, ReferenciaConCapaOExplotado) {
    Lienzo l;
    auto ctx = l.preparado();
    using namespace fachada_dibujo;
    auto r = bloque(ctx, "\\c1252.dwg", pt(100, 200), "ESTRUCTURA_CIERRE");
    EXPECT_EQ(r->Layer(), "ESTRUCTURA_CIERRE");
    EXPECT_EQ(r->XScaleFactor(), 1);
    EXPECT_EQ(r->Rotation(), 0);
    const int antes = l.ms().Count();
    auto piezas = bloqueExplotado(ctx, "\\suelo.dwg", pt(0, 0));
    EXPECT_FALSE(piezas.empty());
    // Only the pieces remain: the exploded reference is gone.
    EXPECT_EQ(l.de<acad::BlockReference>().size(), 1u);
    EXPECT_EQ(l.ms().Count() - antes, static_cast<int>(piezas.size()));
    acad::Point a, b;
    ASSERT_TRUE(l.doc->Extents(a, b));
    // The purlin reaches 125 outside its base point and 52 above it; the slab runs into the building.
    EXPECT_NEAR(a.x, -25, 1e-9);
    EXPECT_NEAR(b.y, 252, 1e-9);
}

}  // namespace
