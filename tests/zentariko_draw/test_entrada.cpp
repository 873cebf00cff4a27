// Entry of the regular ZENTARIKO plan: the arguments of every nave call, the
// free-height maximum, the drawing set-up and a whole run saved to DXF.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cad/preparar.h"
#include "estado/EstadoPrograma.h"
#include "platform/acad/acad.h"
#include "tests/support/dibujo.h"
#include "zentariko/regular/entrada.h"

namespace {

// Each byte goes through unsigned char so std::toupper never gets a negative value; the tests use
// this to compare linetype names whatever their case.
std::string mayusculas(std::string s) {
    for (auto& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

// The drawing fixture with the application registered under its ProgIDs (the
// set-up attaches again) and recorders in place of the per-nave routines.
struct Dibujo : soporte::Dibujo {
    // Each drawing call's argument, in call order.
    std::vector<NaveZentariko> naves;
    // Each free-height call's argument, in call order.
    std::vector<AlturaLibreNave> alturas;
    // What the free-height recorder returns, one per call; at() throws if a test fills fewer
    // values than there are calls.
    std::vector<int32_t> resultadosAltura;
    // Passed to the entry routine unless a test gives other services.
    ServiciosPlantaRegular recorder;

    // The registry is cleared first so only this fixture's app answers both ProgIDs when the
    // set-up attaches.
    Dibujo() {
        acad::registry::Clear();
        acad::registry::Register("Autocad.Application.16", app);
        acad::registry::Register("Autocad.Application", app);
        acad::SetResourceFolder(std::filesystem::current_path().string());
        // Both recorders capture this, so the fixture must outlive each run that uses them.
        recorder.dibujarNave = [this](EstadoPrograma&, const NaveZentariko& n) { naves.push_back(n); };
        recorder.calcularAlturaLibre = [this](EstadoPrograma&, const AlturaLibreNave& a) {
            alturas.push_back(a);
            return resultadosAltura.at(alturas.size() - 1);
        };
    }
    // Clearing again keeps this fixture's registrations out of later tests.
    ~Dibujo() { acad::registry::Clear(); }

    // Every nave gets values that tell it apart: nave i has length 40000 + 1000·i and offset
    // 100·i, so nave 2 has 42000 and 200. The slope is typed as 10 per cent.
    void ponerNaves(const std::vector<double>& luces) {
        estado.comun.numNaves = static_cast<double>(luces.size());
        for (size_t i = 0; i < luces.size(); ++i) {
            estado.comun.lucesNave[i] = luces[i];
            estado.comun.puenteGruaNave[i] = "No";
            estado.zentariko.longitudesNavePortico[i] = 40000 + 1000.0 * static_cast<double>(i);
            estado.zentariko.desplazamientosNavePortico[i] = 100.0 * static_cast<double>(i);
        }
        estado.zentariko.pendientePorcentaje = 10;
    }

    // Each run has 2 intermediate frames and text height 250. s, when given, replaces the
    // recorders.
    void correr(bool alturaLibre, double altura = 10000, const ServiciosPlantaRegular* s = nullptr) {
        double numNaves = estado.comun.numNaves;
        int16_t porticos = 2;
        double texto = 250;
        dibujarPlantaRegularZentariko(estado, numNaves, altura, porticos, texto, alturaLibre,
                                      s ? *s : recorder);
    }
};

// One arrangement of spans, with the origins expected for the drawing and free-height calls.
struct CasoOrigenes {
    std::string nombre;
    std::vector<double> luces;
    std::vector<double> yDibujo;       // argument 7 of each drawing call
    std::vector<double> yAlturaLibre;  // argument 4 of each free-height call
};
// Test output names the case, not its bytes.
void PrintTo(const CasoOrigenes& c, std::ostream* os) { *os << c.nombre; }

class OrigenesNaves : public ::testing::TestWithParam<CasoOrigenes> {};

// Only nave 0 has a crane, so only nave 1 sees "Si" on its left. A missing neighbour gives "0" for
// the crane and 0 for span, length and offset. The typed 10 per cent arrives as 0.1.
TEST_P(OrigenesNaves, ArgumentosDeCadaNave) {
    const auto& c = GetParam();
    Dibujo d;
    d.ponerNaves(c.luces);
    d.estado.comun.puenteGruaNave[0] = "Si";
    d.resultadosAltura.assign(c.luces.size(), 9000);
    d.correr(true);

    const int n = static_cast<int>(c.luces.size());
    ASSERT_EQ(static_cast<int>(d.naves.size()), n);
    ASSERT_EQ(static_cast<int>(d.alturas.size()), n);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE("nave " + std::to_string(i));
        const auto& a = d.naves[i];
        const bool primera = i == 0, ultima = i == n - 1;
        EXPECT_EQ(a.indiceNave, i);
        EXPECT_DOUBLE_EQ(a.yOrigen, c.yDibujo[i]);
        EXPECT_EQ(a.esPrimera, primera ? 1 : 0);
        EXPECT_EQ(a.esUltima, ultima ? 1 : 0);
        EXPECT_DOUBLE_EQ(a.luzNave, c.luces[i]);
        EXPECT_DOUBLE_EQ(a.luzIzda, primera ? 0 : c.luces[i - 1]);
        EXPECT_DOUBLE_EQ(a.luzDcha, ultima ? 0 : c.luces[i + 1]);
        EXPECT_EQ(a.puenteGruaIzda, primera ? "0" : (i == 1 ? "Si" : "No"));
        EXPECT_EQ(a.puenteGruaDcha, ultima ? "0" : "No");
        EXPECT_DOUBLE_EQ(a.longitudNave, 40000 + 1000.0 * i);
        EXPECT_DOUBLE_EQ(a.desplazamientoNave, 100.0 * i);
        EXPECT_DOUBLE_EQ(a.longitudIzda, primera ? 0 : 40000 + 1000.0 * (i - 1));
        EXPECT_DOUBLE_EQ(a.desplazamientoIzda, primera ? 0 : 100.0 * (i - 1));
        EXPECT_DOUBLE_EQ(a.longitudDcha, ultima ? 0 : 40000 + 1000.0 * (i + 1));
        EXPECT_DOUBLE_EQ(a.desplazamientoDcha, ultima ? 0 : 100.0 * (i + 1));
        EXPECT_DOUBLE_EQ(a.pendienteCubierta, 0.1);
        EXPECT_DOUBLE_EQ(a.alturaPortico, 10000);
        EXPECT_EQ(a.numPorticosIntermedios, 2);

        const auto& h = d.alturas[i];
        EXPECT_DOUBLE_EQ(h.yOrigen, c.yAlturaLibre[i]);
        EXPECT_DOUBLE_EQ(h.luzNave, c.luces[i]);
        EXPECT_DOUBLE_EQ(h.alturaPortico, 10000);
        EXPECT_EQ(h.esPrimera, primera ? 1 : 0);
        EXPECT_EQ(h.esUltima, ultima ? 1 : 0);
        EXPECT_EQ(h.puenteGruaIzda, primera ? "0" : (i == 1 ? "Si" : "No"));
    }
}

// Origins are running sums of the spans: 0, 20000, 45000 for 20000, 25000, 30000. With two naves,
// the drawing's origin 20000.5 becomes 20000 and 20001.5 becomes 20002, while the free-height call
// gets them unrounded. With four naves the expected drawing origins are the plain sums.
INSTANTIATE_TEST_SUITE_P(
    Casos, OrigenesNaves,
    ::testing::Values(CasoOrigenes{"una", {30000}, {0}, {0}},
                      // Two naves: the drawing rounds the second origin, half to even.
                      CasoOrigenes{"dos_media_a_par", {20000.5, 25000}, {0, 20000}, {0, 20000.5}},
                      CasoOrigenes{"dos_media_arriba", {20001.5, 25000}, {0, 20002}, {0, 20001.5}},
                      CasoOrigenes{"tres", {20000, 25000, 30000}, {0, 20000, 45000}, {0, 20000, 45000}},
                      CasoOrigenes{"cuatro",
                                   {20000.5, 25000, 30000, 15000},
                                   {0, 20000.5, 45000.5, 75000.5},
                                   {0, 20000.5, 45000.5, 75000.5}}),
    [](const auto& info) { return info.param.nombre; });

// Free heights 11200, 11650 and 11400 give 11650, the largest, both stored and passed to every
// nave.
TEST(AlturaLibre, SeGuardaLaMayorYCadaNaveLaRecibe) {
    Dibujo d;
    d.ponerNaves({20000, 25000, 30000});
    d.resultadosAltura = {11200, 11650, 11400};
    d.correr(true, 7400);
    EXPECT_DOUBLE_EQ(d.estado.zentariko.alturaPorticoCalculada, 11650);
    ASSERT_EQ(d.naves.size(), 3u);
    for (const auto& n : d.naves) {
        EXPECT_TRUE(n.alturaLibreInterior);
        EXPECT_DOUBLE_EQ(n.alturaPorticoCalculada, 11650);
        EXPECT_DOUBLE_EQ(n.alturaPortico, 7400);  // the typed height travels unchanged
    }
}

// With the box unchecked the free-height routine is never called and the earlier 4321 stays.
TEST(AlturaLibre, SinMarcarNoSeCalculaYSeConservaLaAnterior) {
    Dibujo d;
    d.ponerNaves({20000, 25000});
    d.estado.zentariko.alturaPorticoCalculada = 4321;
    d.correr(false);
    EXPECT_TRUE(d.alturas.empty());
    EXPECT_DOUBLE_EQ(d.estado.zentariko.alturaPorticoCalculada, 4321);
    ASSERT_EQ(d.naves.size(), 2u);
    EXPECT_FALSE(d.naves[0].alturaLibreInterior);
}

// The real free-height routine: a single 30 m nave typed 10 m high gives 10798.
TEST(AlturaLibre, CalculoRealDeUnaNave) {
    // Only the drawing recorder is copied into s; its free-height entry is left as built, which
    // the expected 10798 relies on.
    Dibujo d;
    d.ponerNaves({30000});
    ServiciosPlantaRegular s;
    s.dibujarNave = d.recorder.dibujarNave;
    d.correr(true, 10000, &s);
    EXPECT_DOUBLE_EQ(d.estado.zentariko.alturaPorticoCalculada, 10798);
}

// The set-up checks: the dash-dot linetype is loaded once over two runs and used by layer ejes,
// grua has colour 6, and style BREXO1 takes text height 250. The application ends visible, with
// one zoom-all per run.
TEST(PreparacionDibujo, TipoDeLineaSetUpYVistaFinal) {
    Dibujo d;
    d.ponerNaves({20000});
    // The drawing's view is regenerated only after the naves are drawn.
    std::vector<std::string> orden;
    d.recorder.dibujarNave = [&](EstadoPrograma&, const NaveZentariko&) { orden.push_back("nave"); };
    d.app->onRegen = [&] { orden.push_back("regen"); };
    d.correr(false);
    d.correr(false);  // a second run on the same drawing loads nothing again
    EXPECT_EQ(orden, (std::vector<std::string>{"nave", "regen", "nave", "regen"}));
    int trazos = 0;
    for (int k = 0; k < d.doc->Linetypes().Count(); ++k)
        if (mayusculas(d.doc->Linetypes().Item(k)->Name()) == "TRAZO_Y_PUNTO") ++trazos;
    EXPECT_EQ(trazos, 1);
    EXPECT_EQ(mayusculas(d.doc->Layers().Item("ejes")->Linetype()), "TRAZO_Y_PUNTO");
    EXPECT_EQ(d.doc->Layers().Item("grua")->Color(), 6);
    EXPECT_EQ(d.doc->TextStyles().Item("BREXO1")->Height(), 250);
    EXPECT_TRUE(d.app->Visible());
    EXPECT_EQ(d.app->zoomAllRequests, 2);
}

// Each case preloads the dash-dot linetype under a different letter case.
class TipoLineaYaCargado : public ::testing::TestWithParam<const char*> {};

// Whatever the case of its name, a linetype already in the drawing is kept.
TEST_P(TipoLineaYaCargado, NoSeCargaOtraVez) {
    Dibujo d;
    d.ponerNaves({20000});
    // The count taken after loading lets the test see whether the run added another linetype.
    d.doc->Linetypes().Load(GetParam(), "acadiso.lin");
    const int antes = d.doc->Linetypes().Count();
    d.correr(false);
    EXPECT_EQ(d.doc->Linetypes().Count(), antes);
    int trazos = 0;
    for (int k = 0; k < d.doc->Linetypes().Count(); ++k)
        if (mayusculas(d.doc->Linetypes().Item(k)->Name()) == "TRAZO_Y_PUNTO") ++trazos;
    EXPECT_EQ(trazos, 1);
}

INSTANTIATE_TEST_SUITE_P(Casos, TipoLineaYaCargado,
                         ::testing::Values("Trazo_y_punto", "TRAZO_Y_PUNTO", "trazo_y_punto",
                                           "tRAZO_y_PUNTO"),
                         [](const auto& info) { return std::string(info.param); });

struct CasoRechazo {
    std::string nombre;
    double numNaves;
    int16_t porticos;
    bool sinDibujo;
    std::string mensaje;
};
// Test output names the case, not its bytes.
void PrintTo(const CasoRechazo& c, std::ostream* os) { *os << c.nombre; }

class EntradaRechaza : public ::testing::TestWithParam<CasoRechazo> {};

// Messages are compared with what() word for word.
const char* const kNaves = "El número de naves debe ser un número entero de 1 a 10";
const char* const kPorticos = "El número de pórticos intermedios debe estar entre 0 y 49";
const char* const kSinDibujo = "No hay ningún dibujo abierto en el que dibujar";

// A building that cannot be drawn is refused before anything lands in the drawing.
TEST_P(EntradaRechaza, SinDibujarNada) {
    const auto& c = GetParam();
    Dibujo d;
    d.ponerNaves({20000, 20000});
    // Resetting acadDoc leaves the routine without a drawing.
    if (c.sinDibujo) d.estado.comun.acadDoc.reset();
    const int capas = d.doc->Layers().Count();
    double numNaves = c.numNaves, altura = 10000, texto = 250;
    int16_t porticos = c.porticos;
    bool libre = true;
    try {
        dibujarPlantaRegularZentariko(d.estado, numNaves, altura, porticos, texto, libre, d.recorder);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), c.mensaje);
    }
    EXPECT_TRUE(d.naves.empty());
    EXPECT_TRUE(d.alturas.empty());
    EXPECT_EQ(d.doc->ModelSpace().Count(), 0);
    EXPECT_EQ(d.doc->Layers().Count(), capas);
}

// The number of naves must be a whole number from 1 to 10, so 0, 11 and 2.5 are refused.
// Intermediate frames must be from 0 to 49, so 50 and -1 are refused.
INSTANTIATE_TEST_SUITE_P(Casos, EntradaRechaza,
                         ::testing::Values(CasoRechazo{"cero_naves", 0, 2, false, kNaves},
                                           CasoRechazo{"once_naves", 11, 2, false, kNaves},
                                           CasoRechazo{"naves_no_enteras", 2.5, 2, false, kNaves},
                                           CasoRechazo{"porticos_de_mas", 2, 50, false, kPorticos},
                                           CasoRechazo{"porticos_negativos", 2, -1, false, kPorticos},
                                           CasoRechazo{"sin_dibujo", 2, 2, true, kSinDibujo}),
                         [](const auto& info) { return info.param.nombre; });

// 49 intermediate frames, the most the frame gaps hold, are drawn; 50 are
// refused (the table above).
TEST(EntradaAcepta, CuarentaYNuevePorticosIntermedios) {
    Dibujo d;
    d.ponerNaves({20000});
    double numNaves = 1, altura = 10000, texto = 250;
    int16_t porticos = 49;
    bool libre = false;
    dibujarPlantaRegularZentariko(d.estado, numNaves, altura, porticos, texto, libre, d.recorder);
    ASSERT_EQ(d.naves.size(), 1u);
    EXPECT_EQ(d.naves[0].numPorticosIntermedios, 49);
}

// A whole run with the real nave drawing, saved and audited.
TEST(PlantaCompleta, DosNavesConGruaSeGuardaYPasaLaAuditoria) {
    // Nave 1 has the crane. Three frame gaps of 50000/3 fill the 50000 length. On each facade side
    // of each nave, one column splits the span into two equal gaps at indices 1 and 2.
    Dibujo d;
    d.ponerNaves({20000, 30000});
    d.estado.comun.puenteGruaNave[1] = "Si";
    auto& z = d.estado.zentariko;
    z.longitudMaxima = 50000;
    for (int k = 1; k <= 3; ++k) z.distPorticos[k] = 50000.0 / 3;
    for (int i = 0; i < 2; ++i) {
        z.longitudesNavePortico[i] = 50000;
        z.desplazamientosNavePortico[i] = 0;
        for (int s = 0; s < 2; ++s) {
            z.numPilaresFachadaNave[s][i] = 1;
            z.huecosFachada[s][i][1] = z.huecosFachada[s][i][2] = d.estado.comun.lucesNave[i] / 2;
        }
    }
    // Services left as built are passed in place of the recorders.
    ServiciosPlantaRegular reales;
    d.correr(true, 8000, &reales);
    EXPECT_GT(d.doc->ModelSpace().Count(), 0);
    int enPortico = 0;
    for (const auto& e : d.doc->ModelSpace())
        if (e->Layer() == "portico") ++enPortico;
    EXPECT_GT(enPortico, 0);

    // The drawing is saved under this name, and guardarYAuditar must return an empty string for
    // it.
    EXPECT_EQ(soporte::guardarYAuditar(*d.doc, "zentariko_entrada_dos_naves"), "");
}

}  // namespace
