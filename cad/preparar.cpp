/*
 * Applies a drawing family's set-up to two documents of the shared state. Each public set-up picks
 * its two references and its layer list, checks that each reference is set, and hands them to
 * prepararDibujo. prepararDibujo creates the text and dimension styles on the first document and
 * sets the system variables from variablesSistemaDibujo there. It can save and clear OSMODE along
 * the way, then adds and colours the layers on the second document. The ZENTARIKO set-up first
 * attaches acadDoc2 again through obtenerDocumentoActivo.
 */
#include "cad/preparar.h"

#include <cmath>
#include <variant>

#include "cad/enlace.h"
#include "kit/numeros.h"

namespace {

// Each reference is checked before any set-up step, so an empty one raises acad::Error carrying
// NOMBRE and leaves both drawings untouched.
acad::Document& referencia(const std::shared_ptr<acad::Document>& doc, const char* nombre) {
    if (!doc) throw acad::Error("No hay ningún dibujo abierto en el que dibujar", 91, nombre);
    return *doc;
}

// OSMODE may come back as a 16-bit whole number or as a double. A double is accepted only when
// redondearEntero16 gives a value; anything else raises acad::Error.
int16_t comoEntero16(const acad::Variant& valor) {
    if (auto* e = std::get_if<int16_t>(&valor)) return *e;
    if (auto* d = std::get_if<double>(&valor)) {
        if (auto r = redondearEntero16(*d)) return *r;
    }
    throw acad::Error("OSMODE no tiene un valor entero", 13, "GetVariable");
}

// The steps shared by every set-up, on the style document and the layer
// document; OSMODEGUARDADO, when given, receives OSMODE before it is set to 0.
void prepararDibujo(acad::Document& estilos, acad::Document& capas, double h,
                    const std::vector<CapaDibujo>& listaCapas, int16_t* osmodeGuardado) {
    // Both styles exist before the variables are set, since DIMTXSTY names "BREXO1".
    auto estiloTexto = estilos.TextStyles().Add("BREXO1");
    auto estiloCotas = estilos.DimStyles().Add("BREXO");
    estilos.ActiveTextStyle(estiloTexto);
    estilos.ActiveDimStyle(estiloCotas);
    estiloTexto->fontFile("romans.shx");
    estiloTexto->Height(h);
    estiloTexto->Width(0.8);

    for (const auto& variable : variablesSistemaDibujo(h)) {
        // OSMODE is saved and cleared just before CHAMFERA, after the 36 variables ahead of it. A
        // failure in reading it therefore leaves those 36 already set.
        if (osmodeGuardado && variable.nombre == "CHAMFERA") {
            *osmodeGuardado = comoEntero16(estilos.GetVariable("OSMODE"));
            estilos.SetVariable("OSMODE", int16_t{0});
        }
        estilos.SetVariable(variable.nombre, variable.valor);
    }
    // This comes after the loop, so the dimension style takes the DIM variables just set.
    estiloCotas->CopyFrom(estilos);

    // All layers are added first. Then each is fetched by name to set its colour, and its linetype
    // only when one is named.
    for (const auto& capa : listaCapas) capas.Layers().Add(capa.nombre);
    for (const auto& capa : listaCapas) {
        auto layer = capas.Layers().Item(capa.nombre);
        layer->Color(capa.color);
        if (!capa.tipoLinea.empty()) layer->Linetype(capa.tipoLinea);
    }
}

}  // namespace

// Lengths scale with H. With H = 40, as for the facade, LTSCALE is 4, DIMEXO 32, DIMEXE 20, DIMDLI
// 80 and DIMGAP about 13.3.
std::vector<VariableSistema> variablesSistemaDibujo(double h) {
    using I = int16_t;
    return {
        {"LTSCALE", h / 10}, {"DIMTXSTY", std::string("BREXO1")},
        {"DIMSCALE", I{1}},  {"DIMEXO", h / 1.25},
        {"DIMEXE", h / 2},   {"DIMTSZ", I{0}},
        {"DIMASZ", h},       {"DIMTXT", h},
        {"DIMCLRD", I{256}}, {"DIMCLRE", I{256}},
        {"DIMCLRT", I{1}},   {"DIMCEN", I{0}},
        {"DIMDLI", 2 * h},   {"DIMGAP", h / 3},
        {"DIMLIM", I{0}},    {"DIMTAD", I{1}},
        {"DIMTIH", I{0}},    {"DIMTIX", I{1}},
        {"DIMJUST", I{0}},   {"DIMTOFL", I{1}},
        {"DIMTOH", I{0}},    {"DIMFIT", I{1}},
        {"DIMUNIT", I{2}},   {"DIMAUNIT", I{1}},
        {"DIMADEC", I{2}},   {"DIMDEC", I{0}},
        {"DIMSE1", I{0}},    {"DIMSE2", I{0}},
        {"DIMSD1", I{0}},    {"DIMSD2", I{0}},
        {"AUNITS", I{1}},    {"AUPREC", I{4}},
        {"LUNITS", I{2}},    {"LUPREC", I{1}},
        {"DRAGMODE", I{2}},  {"MIRRTEXT", I{0}},
        {"CHAMFERA", I{0}},  {"CHAMFERB", I{0}},
    };
}

std::vector<CapaDibujo> capasZentariko() {
    return {{"ejes", 1, "Trazo_y_punto"}, {"correas", 9, ""},   {"cotas", 8, ""}, {"pilares", 2, ""},
            {"portico", 151, ""},         {"cubierta", 12, ""}, {"grua", 6, ""}};
}

std::vector<CapaDibujo> capasQuersal() {
    return {{"ejes", 1, "Trazo_y_punto"}, {"correas", 5, ""}, {"cotas", 8, ""}, {"pilares", 2, ""}};
}

std::vector<CapaDibujo> capasVigaBanco() {
    return {{"correas", 2, ""}, {"cubierta", 4, ""}, {"cotas", 8, ""}};
}

std::vector<CapaDibujo> capasFachada() { return {{"correas", 2, ""}, {"cubierta", 4, ""}, {"cotas", 8, ""}}; }

void prepararDibujoZentariko(EstadoPrograma& estado, double h) {
    auto& comun = estado.comun;
    acad::Document& capas = referencia(comun.acadDoc, "acadDoc");
    acad::Application* aplicacion = capas.Application();
    // The version string of acadDoc's application picks the ProgID: a version "16.1" gives
    // "Autocad.Application.16".
    if (!aplicacion) throw acad::Error("El dibujo no pertenece a ninguna aplicación", 91, "acadDoc");
    const std::string version = aplicacion->Version();
    // acadDoc2 is replaced only when obtenerDocumentoActivo returns. If it raises acad::Error,
    // acadDoc2 keeps its old value and nothing is set up.
    comun.acadDoc2 = obtenerDocumentoActivo("Autocad.Application." + version.substr(0, 2));
    prepararDibujo(*comun.acadDoc2, capas, h, capasZentariko(), nullptr);
}

void prepararDibujoQuersal(EstadoPrograma& estado, double h, int16_t& osmodeGuardado) {
    auto& comun = estado.comun;
    // The generator's own OSMODEGUARDADO receives the value read before clearing, for that
    // generator to write back.
    prepararDibujo(referencia(comun.acadDoc2, "acadDoc2"), referencia(comun.acadDoc, "acadDoc"), h,
                   capasQuersal(), &osmodeGuardado);
}

void prepararDibujoVigaBanco(EstadoPrograma& estado, double h, int16_t& osmodeGuardado) {
    auto& comun = estado.comun;
    prepararDibujo(referencia(comun.acadDoc2, "acadDoc2"), referencia(comun.acadDoc, "acadDoc"), h,
                   capasVigaBanco(), &osmodeGuardado);
}

void prepararDibujoFachada(EstadoPrograma& estado, double h) {
    auto& comun = estado.comun;
    // The facade uses its own pair of references, and OSMODE is not touched here.
    prepararDibujo(referencia(comun.acadDocFachada2, "acadDocFachada2"),
                   referencia(comun.acadDocFachada, "acadDocFachada"), h, capasFachada(), nullptr);
}
