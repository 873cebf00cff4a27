/*
 * Exercises the drawing set-up routines of each family (Zentariko, Quersal, VigaBanco, Fachada)
 * against a fake application registered as release 16, with one shared drawing. The fixture
 * connects EstadoComun from the registry, then points both facade references at that same drawing.
 * Tests read back system variables, text and dimension styles, layers, linetypes and OSMODE.
 * Values are read through numero, which accepts either stored numeric type. Several tests run a
 * routine twice, or after changing the registrations, to check that it updates existing objects
 * and re-links by version.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cad/enlace.h"
#include "cad/osmode.h"
#include "cad/preparar.h"
#include "cad/tiposlinea.h"
#include "tests/support/dibujo.h"

namespace {

// Casts through unsigned char because std::toupper on a negative char is undefined; used to
// compare linetype names whatever case the drawing keeps.
std::string mayusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A running application registered as release 16, its drawing attached as
// the start menu attaches it.
class Preparar : public testing::Test {
protected:
    // SetUp gives it version "16.2", from which the Zentariko routine derives the program name it
    // re-links to.
    std::shared_ptr<acad::Application> app = std::make_shared<acad::Application>();
    std::shared_ptr<acad::Document> doc = std::make_shared<acad::Document>();
    EstadoPrograma estado;

    void SetUp() override {
        // The linetypes loaded by asegurarTipoLinea are looked for under this folder.
        acad::SetResourceFolder(BREXO_RESOURCES_DIR);
        acad::registry::Clear();
        app->Version("16.2");
        app->ActiveDocument(doc);
        acad::registry::Register("Autocad.Application.16", app);
        acad::registry::Register("Autocad.Application", app);
        // Connecting fills acadDoc, acadDoc2 and acadApp from the registry. Both facade references
        // are then set by hand to the same drawing, so every family writes to doc.
        conectarConAplicacion(estado.comun);
        estado.comun.acadDocFachada = doc;
        estado.comun.acadDocFachada2 = doc;
    }
    void TearDown() override { acad::registry::Clear(); }

    // The drawing keeps each variable in its own type (DIMSCALE is a real
    // even when set from a whole number): read either as a number.
    double numero(const std::string& variable) const {
        acad::Variant v = doc->GetVariable(variable);
        if (auto* e = std::get_if<int16_t>(&v)) return *e;
        // A string variable such as DIMTXSTY makes std::get throw std::bad_variant_access, which
        // is why DIMTXSTY is always read with std::get<std::string>.
        return std::get<double>(v);
    }
    // Truncates toward zero; used for variables holding whole numbers, whether stored as int16_t
    // or double.
    int entero(const std::string& variable) const { return static_cast<int>(numero(variable)); }

    void esperarCapas(const std::vector<std::pair<std::string, int>>& capas) {
        for (const auto& [nombre, color] : capas) {
            SCOPED_TRACE(nombre);
            // Item throws acad::Error for an absent layer, so a missing layer fails the test here.
            EXPECT_EQ(doc->Layers().Item(nombre)->Color(), color);
        }
    }
};

// The 38 variables, in the order they are set, with the type each is passed as.
TEST_F(Preparar, VariablesEnSuOrdenYTipo) {
    const char* nombres[] = {"LTSCALE",  "DIMTXSTY", "DIMSCALE", "DIMEXO",  "DIMEXE",  "DIMTSZ",  "DIMASZ",
                             "DIMTXT",   "DIMCLRD",  "DIMCLRE",  "DIMCLRT", "DIMCEN",  "DIMDLI",  "DIMGAP",
                             "DIMLIM",   "DIMTAD",   "DIMTIH",   "DIMTIX",  "DIMJUST", "DIMTOFL", "DIMTOH",
                             "DIMFIT",   "DIMUNIT",  "DIMAUNIT", "DIMADEC", "DIMDEC",  "DIMSE1",  "DIMSE2",
                             "DIMSD1",   "DIMSD2",   "AUNITS",   "AUPREC",  "LUNITS",  "LUPREC",  "DRAGMODE",
                             "MIRRTEXT", "CHAMFERA", "CHAMFERB"};
    // The height only feeds the values; the names and types checked here do not depend on it.
    const auto variables = variablesSistemaDibujo(250);
    ASSERT_EQ(variables.size(), std::size(nombres));
    for (size_t i = 0; i < variables.size(); ++i) {
        SCOPED_TRACE(nombres[i]);
        EXPECT_EQ(variables[i].nombre, nombres[i]);
        // The seven doubles are LTSCALE, DIMEXO, DIMEXE, DIMASZ, DIMTXT, DIMDLI and DIMGAP, the
        // ones scaled by text height. Index 1 is DIMTXSTY, the only string; every other entry is
        // int16_t.
        const bool esDoble = i == 0 || i == 3 || i == 4 || i == 6 || i == 7 || i == 12 || i == 13;
        if (i == 1)
            EXPECT_EQ(variables[i].valor, acad::Variant(std::string("BREXO1")));
        else if (esDoble)
            EXPECT_TRUE(std::holds_alternative<double>(variables[i].valor));
        else
            EXPECT_TRUE(std::holds_alternative<int16_t>(variables[i].valor));
    }
}

// Values follow text height h: LTSCALE = h/10, DIMEXO = 0.8h, DIMEXE = h/2, DIMDLI = 2h, DIMGAP =
// h/3, DIMASZ = DIMTXT = h. For example, h = 40 gives 4, 32, 20, 80 and 13.33.
TEST_F(Preparar, ValoresSegunLaAlturaDeTexto) {
    const struct {
        double h, ltscale, dimexo, dimexe, dimdli, dimgap;
    } casos[] = {{250, 25, 200, 125, 500, 83.333333333333333}, {40, 4, 32, 20, 80, 13.333333333333333}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.h);
        prepararDibujoFachada(estado, c.h);
        EXPECT_DOUBLE_EQ(numero("LTSCALE"), c.ltscale);
        EXPECT_DOUBLE_EQ(numero("DIMEXO"), c.dimexo);
        EXPECT_DOUBLE_EQ(numero("DIMEXE"), c.dimexe);
        EXPECT_DOUBLE_EQ(numero("DIMASZ"), c.h);
        EXPECT_DOUBLE_EQ(numero("DIMTXT"), c.h);
        EXPECT_DOUBLE_EQ(numero("DIMDLI"), c.dimdli);
        EXPECT_DOUBLE_EQ(numero("DIMGAP"), c.dimgap);
        // Compared after truncation because DIMSCALE may come back as a real.
        EXPECT_EQ(entero("DIMSCALE"), 1);
        EXPECT_EQ(entero("DIMCLRD"), 256);
        EXPECT_EQ(entero("AUPREC"), 4);
        EXPECT_EQ(std::get<std::string>(doc->GetVariable("DIMTXSTY")), "BREXO1");

        auto estilo = doc->ActiveTextStyle();
        ASSERT_TRUE(estilo);
        EXPECT_EQ(estilo->Name(), "BREXO1");
        EXPECT_EQ(estilo->fontFile(), "romans.shx");
        EXPECT_DOUBLE_EQ(estilo->Height(), c.h);
        EXPECT_DOUBLE_EQ(estilo->Width(), 0.8);
        // The set-up also makes "BREXO" the active dimension style, and it must hold the same
        // DIMGAP and DIMTXT as the drawing's variables.
        auto cotas = doc->ActiveDimStyle();
        ASSERT_TRUE(cotas);
        EXPECT_EQ(cotas->Name(), "BREXO");
        // The dimension style carries the values just set.
        EXPECT_EQ(cotas->Variables().at("DIMGAP"), acad::Variant(c.h / 3));
        EXPECT_EQ(cotas->Variables().at("DIMTXT"), acad::Variant(c.h));
    }
}

// Every variable lands in the drawing with its value for h = 40, in the
// order of the set-up: a wrong constant anywhere in the list shows here.
TEST_F(Preparar, LasTreintaYOchoVariablesEnElDibujo) {
    const struct {
        const char* nombre;
        double valor;
    } esperadas[] = {
        {"LTSCALE", 4},  {"DIMSCALE", 1}, {"DIMEXO", 32},       {"DIMEXE", 20},   {"DIMTSZ", 0},
        {"DIMASZ", 40},  {"DIMTXT", 40},  {"DIMCLRD", 256},     {"DIMCLRE", 256}, {"DIMCLRT", 1},
        {"DIMCEN", 0},   {"DIMDLI", 80},  {"DIMGAP", 40.0 / 3}, {"DIMLIM", 0},    {"DIMTAD", 1},
        {"DIMTIH", 0},   {"DIMTIX", 1},   {"DIMJUST", 0},       {"DIMTOFL", 1},   {"DIMTOH", 0},
        {"DIMFIT", 1},   {"DIMUNIT", 2},  {"DIMAUNIT", 1},      {"DIMADEC", 2},   {"DIMDEC", 0},
        {"DIMSE1", 0},   {"DIMSE2", 0},   {"DIMSD1", 0},        {"DIMSD2", 0},    {"AUNITS", 1},
        {"AUPREC", 4},   {"LUNITS", 2},   {"LUPREC", 1},        {"DRAGMODE", 2},  {"MIRRTEXT", 0},
        {"CHAMFERA", 0}, {"CHAMFERB", 0},
    };
    // Values the drawing starts with that the set-up must overwrite.
    for (const auto& e : esperadas) doc->SetVariable(e.nombre, e.valor + 7);
    // Every variable was first offset by 7, so one the routine failed to write reads back as its
    // value + 7 and fails.
    prepararDibujoFachada(estado, 40);
    for (const auto& e : esperadas) {
        SCOPED_TRACE(e.nombre);
        EXPECT_DOUBLE_EQ(numero(e.nombre), e.valor);
    }
    EXPECT_EQ(std::get<std::string>(doc->GetVariable("DIMTXSTY")), "BREXO1");

    const auto variables = variablesSistemaDibujo(40);
    // There are 37 numeric entries plus DIMTXSTY, which the loop skips. k advances only on numeric
    // entries, so esperadas stays aligned with the list.
    ASSERT_EQ(variables.size(), std::size(esperadas) + 1);
    for (size_t i = 0, k = 0; i < variables.size(); ++i) {
        if (variables[i].nombre == "DIMTXSTY") continue;
        SCOPED_TRACE(variables[i].nombre);
        EXPECT_EQ(variables[i].nombre, esperadas[k].nombre);
        const acad::Variant& v = variables[i].valor;
        // Normalises either stored type to double. DIMTXSTY was skipped, so std::get<double> never
        // meets a string here.
        const double valor = std::holds_alternative<int16_t>(v) ? std::get<int16_t>(v) : std::get<double>(v);
        EXPECT_DOUBLE_EQ(valor, esperadas[k].valor);
        ++k;
    }
}

TEST_F(Preparar, CapasDeCadaFamilia) {
    // Loaded before the set-up because the "ejes" layer checked below carries this linetype.
    asegurarTipoLinea(estado, "Trazo_y_punto");
    int16_t osmode = 0;
    // Each later family recolours layers that already exist: Quersal turns correas from 9 to 5,
    // then VigaBanco turns it to 2.
    prepararDibujoZentariko(estado, 250);
    esperarCapas({{"ejes", 1},
                  {"correas", 9},
                  {"cotas", 8},
                  {"pilares", 2},
                  {"portico", 151},
                  {"cubierta", 12},
                  {"grua", 6}});
    // Linetype names keep the case of the linetype file and compare without it.
    EXPECT_EQ(mayusculas(doc->Layers().Item("ejes")->Linetype()), "TRAZO_Y_PUNTO");

    prepararDibujoQuersal(estado, 250, osmode);
    esperarCapas({{"ejes", 1}, {"correas", 5}, {"cotas", 8}, {"pilares", 2}});
    EXPECT_EQ(mayusculas(doc->Layers().Item("ejes")->Linetype()), "TRAZO_Y_PUNTO");

    prepararDibujoVigaBanco(estado, 100, osmode);
    esperarCapas({{"correas", 2}, {"cubierta", 4}, {"cotas", 8}});
}

TEST_F(Preparar, FachadaYVigaBancoNoCreanEjes) {
    int16_t osmode = 0;
    prepararDibujoFachada(estado, 40);
    esperarCapas({{"correas", 2}, {"cubierta", 4}, {"cotas", 8}});
    prepararDibujoVigaBanco(estado, 40, osmode);
    // On a fresh drawing neither Fachada nor VigaBanco creates ejes or portico, so Item throws
    // acad::Error.
    EXPECT_THROW(doc->Layers().Item("ejes"), acad::Error);
    EXPECT_THROW(doc->Layers().Item("portico"), acad::Error);
}

TEST_F(Preparar, UnaSegundaVezDejaCadaCosaUnaVez) {
    asegurarTipoLinea(estado, "Trazo_y_punto");
    prepararDibujoZentariko(estado, 250);
    // Counts after the first run. The second run, with another height, must match them, so styles
    // and layers are updated in place, not duplicated.
    const int estilos = doc->TextStyles().Count(), estilosCota = doc->DimStyles().Count(),
              capas = doc->Layers().Count();
    // A hand edit that the rerun must set back to 9.
    doc->Layers().Item("correas")->Color(3);  // changed by hand between the runs
    prepararDibujoZentariko(estado, 40);
    EXPECT_EQ(doc->TextStyles().Count(), estilos);
    EXPECT_EQ(doc->DimStyles().Count(), estilosCota);
    EXPECT_EQ(doc->Layers().Count(), capas);
    EXPECT_EQ(doc->Layers().Item("correas")->Color(), 9);
    // The text height, DIMGAP (40/3) and the dimension style's DIMASZ all follow the second run's
    // h = 40.
    EXPECT_DOUBLE_EQ(doc->TextStyles().Item("BREXO1")->Height(), 40);
    EXPECT_DOUBLE_EQ(numero("DIMGAP"), 40 / 3.0);
    EXPECT_EQ(doc->DimStyles().Item("BREXO")->Variables().at("DIMASZ"), acad::Variant(40.0));
}

TEST_F(Preparar, ModoDeReferenciaAObjetos) {
    const struct {
        const char* familia;
        bool guarda;
    } casos[] = {{"quersal", true}, {"vigabanco", true}, {"zentariko", false}, {"fachada", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.familia);
        // Reset for each case, since an earlier case may have left it at 0.
        doc->SetVariable("OSMODE", int16_t{37});
        // -1 marks "not written". Quersal and VigaBanco store the previous OSMODE (37) here and
        // set OSMODE to 0; Zentariko and Fachada touch neither.
        int16_t guardado = -1;
        const std::string familia = c.familia;
        asegurarTipoLinea(estado, "Trazo_y_punto");
        if (familia == "quersal") prepararDibujoQuersal(estado, 250, guardado);
        if (familia == "vigabanco") prepararDibujoVigaBanco(estado, 250, guardado);
        if (familia == "zentariko") prepararDibujoZentariko(estado, 250);
        if (familia == "fachada") prepararDibujoFachada(estado, 40);
        if (c.guarda) {
            EXPECT_EQ(guardado, 37);
            EXPECT_EQ(entero("OSMODE"), 0);
        } else {
            EXPECT_EQ(guardado, -1);
            EXPECT_EQ(entero("OSMODE"), 37);
        }
    }
}

// A run that fails after its set-up still leaves OSMODE as the user had it:
// the run's guard writes it back however the run ends.
TEST_F(Preparar, GuardaDeOsmodeLoDevuelveAunqueFalleLaCorrida) {
    const struct {
        const char* como;
        bool falla;
    } casos[] = {{"run ends normally", false}, {"run throws after its set-up", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        doc->SetVariable("OSMODE", int16_t{37});
        try {
            // The guard reads OSMODE (37) when built and writes it back from its destructor, which
            // runs during unwinding before the catch.
            GuardaOsmode osmode(estado.comun.acadDoc2);
            prepararDibujoQuersal(estado, 250, estado.comun.osmodeGuardado);
            EXPECT_EQ(entero("OSMODE"), 0);
            if (c.falla) throw acad::Error("fallo", 5, "prueba");
        } catch (const acad::Error&) {
        }
        // In both cases OSMODE reads 37 once the guard's scope has ended.
        EXPECT_EQ(entero("OSMODE"), 37);
    }
    // Without a drawing the guard does nothing, and never throws.
    EXPECT_NO_THROW(GuardaOsmode(nullptr));
}

TEST_F(Preparar, ZentarikoVuelveAEnlazarPorLaVersion) {
    // Another release registered under the name the version gives.
    auto otra = std::make_shared<acad::Application>();
    auto otroDoc = std::make_shared<acad::Document>();
    otra->ActiveDocument(otroDoc);
    // Takes the ".16" name over from app; the generic name still answers with app.
    acad::registry::Register("Autocad.Application.16", otra);
    asegurarTipoLinea(estado, "Trazo_y_punto");
    // Version "16.2" gives ".16", so acadDoc2 is re-linked to otroDoc while acadDoc stays doc.
    // Styles then go to acadDoc2 and layers to acadDoc.
    prepararDibujoZentariko(estado, 250);
    EXPECT_EQ(estado.comun.acadDoc2, otroDoc);
    EXPECT_EQ(estado.comun.acadDoc, doc);
    // Styles went to the new acadDoc2, layers to acadDoc.
    EXPECT_EQ(otroDoc->ActiveTextStyle()->Name(), "BREXO1");
    EXPECT_EQ(doc->Layers().Item("portico")->Color(), 151);
    EXPECT_THROW(otroDoc->Layers().Item("portico"), acad::Error);

    // A version whose name nobody answers to: the error passes, unguarded.
    app->Version("15.0");
    EXPECT_THROW(prepararDibujoZentariko(estado, 250), acad::Error);
}

TEST_F(Preparar, SinDibujoEnlazadoDaUnError) {
    // A default state has no connected drawing, so every routine throws acad::Error instead of
    // writing anything.
    EstadoPrograma vacio;
    int16_t osmode = 0;
    EXPECT_THROW(prepararDibujoZentariko(vacio, 250), acad::Error);
    EXPECT_THROW(prepararDibujoQuersal(vacio, 250, osmode), acad::Error);
    EXPECT_THROW(prepararDibujoVigaBanco(vacio, 250, osmode), acad::Error);
    EXPECT_THROW(prepararDibujoFachada(vacio, 40), acad::Error);
    EXPECT_THROW(asegurarTipoLinea(vacio, "Trazos"), acad::Error);
}

TEST_F(Preparar, TipoDeLineaSeCargaUnaSolaVez) {
    // Taken before loading, so exactly one new linetype shows in the count.
    const int antes = doc->Linetypes().Count();
    asegurarTipoLinea(estado, "Trazo_y_punto");
    EXPECT_EQ(doc->Linetypes().Count(), antes + 1);
    EXPECT_NO_THROW(doc->Linetypes().Item("Trazo_y_punto"));
    // Names compare without regard to case: nothing is loaded twice.
    asegurarTipoLinea(estado, "TRAZO_Y_PUNTO");
    asegurarTipoLinea(estado, "trazo_y_punto");
    EXPECT_EQ(doc->Linetypes().Count(), antes + 1);
    // A different name is loaded as a second linetype.
    asegurarTipoLinea(estado, "Trazos");
    EXPECT_EQ(doc->Linetypes().Count(), antes + 2);
}

// Saves the prepared drawing, with a line on ejes and an aligned dimension on cotas, then audits
// it; the test expects no report text back.
TEST_F(Preparar, ElDibujoPreparadoSeGuardaLimpio) {
    asegurarTipoLinea(estado, "Trazo_y_punto");
    prepararDibujoZentariko(estado, 250);
    auto linea = doc->ModelSpace().AddLine({0, 0, 0}, {1000, 0, 0});
    linea->Layer("ejes");
    doc->ModelSpace().AddDimAligned({0, 0, 0}, {1000, 0, 0}, {500, 500, 0})->Layer("cotas");
    EXPECT_EQ(soporte::guardarYAuditar(*doc, "brexo_preparar_zentariko"), "");
}

}  // namespace
