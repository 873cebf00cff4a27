// The whole chain: per-nave dialog and facade editor for each nave, the frame
// editor, the drawing, and a chain abandoned by closing a sub-dialog.
#include <unistd.h>

#include <QKeyEvent>
#include <QListWidget>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "tests/support/dibujo.h"
#include "tests/zentariko_dialogs/banco.h"

namespace {

using banco::Guion;
using banco::Programa;
using forms::Answer;

class Cadena : public Programa {
protected:
    void nave(const QString& luz, const QString& longitud, const QString& desplaz,
              const QString& pilares = "5") {
        guion.paso([=, this] {
            ASSERT_TRUE(visible("przentariko2"));
            escribir("przentariko2", "luz", luz);
            escribir("przentariko2", "longitud", longitud);
            escribir("przentariko2", "desplaz", desplaz);
            escribir("przentariko2", "pinterf", pilares);
            pulsar("przentariko2", "CommandButton1");
        });
        guion.paso([this] {
            ASSERT_TRUE(visible("Przentariko4"));
            pulsar("Przentariko4", "CommandButton3");
        });
    }
    void continuarPrincipal(const QString& naves) {
        abrirPrincipal();
        escribir("Przentariko", "nnaves", naves);
        guion.correr([] { pulsar("Przentariko", "CommandButton1"); });
    }
};

// The default road: two naves, the second dialog keeps the first nave's
// values, the even spreads, the drawing, the dialog back minimised.
TEST_F(Cadena, DosNavesHastaElDibujoGuardado) {
    guion.paso([this] {
        EXPECT_FALSE(visible("Przentariko"));
        EXPECT_EQ(forms::form("przentariko2").Caption(), "Nave 1");
        EXPECT_EQ(texto("przentariko2", "Texto"), "NAVE 1");
        EXPECT_EQ(texto("przentariko2", "luz"), "30000");
        escribir("przentariko2", "luz", "25002");
        escribir("przentariko2", "pinterf", "3");
        escribir("przentariko2", "longitud", "40000");
        qobject_cast<QListWidget*>(control("przentariko2", "pgrua"))->setCurrentRow(1);
        pulsar("przentariko2", "CommandButton1");
    });
    guion.paso([this] {
        EXPECT_FALSE(visible("przentariko2"));
        EXPECT_EQ(texto("Przentariko4", "Texto"), "DISTANCIAS ENTRE PILARES FACHADA NAVE 1");
        EXPECT_EQ(texto("Przentariko4", "1A"), "6250");  // 6250.5 to the even neighbour
        EXPECT_EQ(texto("Przentariko4", "4B"), "6252");
        pulsar("Przentariko4", "CommandButton3");
    });
    guion.paso([this] {
        // The second nave opens with what the first one was given.
        EXPECT_EQ(forms::form("przentariko2").Caption(), "Nave 2");
        EXPECT_EQ(texto("przentariko2", "Texto"), "NAVE 2");
        EXPECT_EQ(texto("przentariko2", "luz"), "25002");
        EXPECT_EQ(texto("przentariko2", "pgrua"), "Si");
        EXPECT_EQ(texto("przentariko2", "pinterf"), "3");
        EXPECT_EQ(texto("przentariko2", "longitud"), "40000");
        EXPECT_EQ(texto("przentariko2", "desplaz"), "0");
        escribir("przentariko2", "luz", "25006");
        escribir("przentariko2", "longitud", "50000");
        qobject_cast<QListWidget*>(control("przentariko2", "pgrua"))->setCurrentRow(0);
        pulsar("przentariko2", "CommandButton1");
    });
    guion.paso([this] {
        EXPECT_EQ(texto("Przentariko4", "1B"), "6252");  // 6251.5 to the even neighbour
        pulsar("Przentariko4", "CommandButton3");
    });
    guion.paso([this] {
        EXPECT_EQ(texto("Przentariko3", "1A"), "16667");
        EXPECT_EQ(texto("Przentariko3", "3A"), "16666");
        pulsar("Przentariko3", "CommandButton3");
    });
    continuarPrincipal("2");
    ASSERT_TRUE(guion.terminado());

    const auto& c = estado.comun;
    const auto& z = estado.zentariko;
    EXPECT_EQ(c.numNaves, 2);
    EXPECT_EQ(c.lucesNave[0], 25002);
    EXPECT_EQ(c.lucesNave[1], 25006);
    EXPECT_EQ(c.puenteGruaNave[0], "Si");
    EXPECT_EQ(c.puenteGruaNave[1], "No");
    EXPECT_EQ(z.longitudMaxima, 50000);
    EXPECT_EQ(z.huecosFachada[0][0][1], 6250);
    EXPECT_EQ(z.huecosFachada[1][1][1], 6252);
    EXPECT_EQ(z.numPilaresFachadaNave[0][1], 3);

    // Drawn, shown whole; the dialog is back minimised with its defaults.
    EXPECT_GT(doc->ModelSpace().Count(), 0);
    EXPECT_TRUE(app->Visible());
    EXPECT_EQ(app->zoomAllRequests, 1);
    EXPECT_TRUE(visible("Przentariko"));
    EXPECT_EQ(forms::form("Przentariko").WindowState(), forms::WindowState::Minimized);
    EXPECT_EQ(texto("Przentariko", "nnaves"), "1");
    EXPECT_FALSE(visible("INICIO"));

    EXPECT_EQ(soporte::guardarYAuditar(*doc, "zentariko_cadena_dos_naves"), "");
}

// The greatest nave end sets the frames' length, whatever the order.
TEST_F(Cadena, LongitudMaximaDeNavesEscalonadas) {
    nave("20000", "50000", "0");
    nave("20000", "30000", "10000");
    nave("20000", "60000", "0");
    double longitud = 0;
    QStringList cajas;
    guion.paso([&, this] {
        longitud = estado.zentariko.longitudMaxima;
        for (int k = 1; k <= 3; ++k) cajas << texto("Przentariko3", QString::number(k) + "A");
        forms::form("Przentariko3").close();  // abandon before drawing
    });
    continuarPrincipal("3");
    EXPECT_EQ(longitud, 60000);
    EXPECT_EQ(cajas, QStringList({"20000", "20000", "20000"}));
    EXPECT_EQ(doc->ModelSpace().Count(), 0);
}

struct CasoCierre {
    const char* nombre;
    int pasosAntes;       // dialogs passed before the close
    const char* cerrado;  // the sub-dialog the user closes
    bool escAntes;        // Esc pressed first (no close)
};
// Test output names the case, not its bytes.
void PrintTo(const CasoCierre& c, std::ostream* os) { *os << c.nombre; }

class CierreSubdialogo : public Cadena, public ::testing::WithParamInterface<CasoCierre> {};

// Closing a sub-dialog abandons the whole chain: nothing drawn, the building
// as it was, the chain's dialogs closed, the start menu back.
TEST_P(CierreSubdialogo, AbandonaLaCadena) {
    const auto& c = GetParam();
    estado.comun.lucesNave[0] = 111;
    estado.comun.numNaves = 7;
    estado.zentariko.huecosFachada[0][0][1] = 222;
    estado.zentariko.longitudMaxima = 333;
    const EstadoZentariko antes = estado.zentariko;

    const char* orden[] = {"przentariko2", "Przentariko4", "przentariko2", "Przentariko4", "Przentariko3"};
    for (int i = 0; i < c.pasosAntes; ++i) {
        const char* f = orden[i];
        guion.paso([this, f] {
            ASSERT_TRUE(visible(f));
            pulsar(f, QString(f) == "przentariko2" ? "CommandButton1" : "CommandButton3");
        });
    }
    guion.paso([&c] { cerrarPorUsuario(c.cerrado, c.escAntes); });
    continuarPrincipal("2");
    ASSERT_TRUE(guion.terminado());
    forms::registry().purge();

    EXPECT_EQ(doc->ModelSpace().Count(), 0);
    EXPECT_EQ(doc->Layers().Count(), acad::Document().Layers().Count());
    EXPECT_EQ(estado.comun.lucesNave[0], 111);
    EXPECT_EQ(estado.comun.numNaves, 7);
    EXPECT_EQ(estado.zentariko.huecosFachada[0][0][1], 222);
    EXPECT_EQ(estado.zentariko.longitudMaxima, 333);
    EXPECT_EQ(estado.zentariko.distPorticos, antes.distPorticos);
    EXPECT_EQ(estado.zentariko.numPilaresFachadaNave, antes.numPilaresFachadaNave);
    for (const char* f : {"Przentariko", "przentariko2", "Przentariko4", "Przentariko3"})
        EXPECT_EQ(cargado(f), nullptr) << f;
    EXPECT_TRUE(visible("INICIO"));
    EXPECT_EQ(forms::activeWaits(), 0);

    // A new chain starts afresh and runs to the drawing.
    nave("20000", "30000", "0", "1");
    guion.paso([this] { pulsar("Przentariko3", "CommandButton3"); });
    continuarPrincipal("1");
    EXPECT_TRUE(guion.terminado());
    EXPECT_GT(doc->ModelSpace().Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Casos, CierreSubdialogo,
                         ::testing::Values(CasoCierre{"primera_nave", 0, "przentariko2", false},
                                           CasoCierre{"segunda_nave_tras_esc", 2, "przentariko2", true},
                                           CasoCierre{"editor_fachada", 3, "Przentariko4", false},
                                           CasoCierre{"editor_porticos", 4, "Przentariko3", true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A run the entry refuses (a crane block missing) tells why, draws nothing
// and brings the dialog back.
TEST_F(Cadena, BloqueDeGruaAusenteNoDibujaNada) {
    acad::SetResourceFolder("/nonexistent-brexo-folder");
    guion.paso([this] {
        qobject_cast<QListWidget*>(control("przentariko2", "pgrua"))->setCurrentRow(1);
        pulsar("przentariko2", "CommandButton1");
    });
    guion.paso([this] { pulsar("Przentariko4", "CommandButton3"); });
    guion.paso([this] { pulsar("Przentariko3", "CommandButton3"); });
    responder(Answer::Ok,
              "No se encuentra el bloque de grúa pgrua1.dwg (/nonexistent-brexo-folder/pgrua1.dxf); "
              "no se dibuja nada");
    continuarPrincipal("1");
    EXPECT_TRUE(guion.terminado());
    EXPECT_EQ(mensajes->pending(), 0);
    EXPECT_EQ(doc->ModelSpace().Count(), 0);
    EXPECT_TRUE(visible("Przentariko"));
    EXPECT_EQ(forms::form("Przentariko").WindowState(), forms::WindowState::Normal);
    EXPECT_EQ(estado.comun.puenteGruaNave[0], "Si");  // what was entered is kept
}

struct CasoEnteras {
    const char* pinter;
    const char* pendiente;
    int porticos;
    int pendientePorcentaje;
};
// Test names show the case, not its bytes.
void PrintTo(const CasoEnteras& c, std::ostream* os) { *os << c.pinter << " / " << c.pendiente; }

class CajasEnteras : public Cadena, public ::testing::WithParamInterface<CasoEnteras> {};

// The whole-number boxes take a fraction, rounded half to even, and the
// chain starts; left early, the chain puts the building back.
TEST_P(CajasEnteras, RedondeanAlParYLaCadenaEmpieza) {
    const auto& c = GetParam();
    int porticos = -1, pendiente = -1;
    guion.paso([&, this] {
        ASSERT_TRUE(visible("przentariko2"));
        porticos = estado.zentariko.numPorticosIntermedios;
        pendiente = estado.zentariko.pendientePorcentaje;
        forms::form("przentariko2").close();
    });
    abrirPrincipal();
    escribir("Przentariko", "pinter", c.pinter);
    escribir("Przentariko", "pendiente", c.pendiente);
    guion.correr([] { pulsar("Przentariko", "CommandButton1"); });
    EXPECT_TRUE(guion.terminado());
    EXPECT_EQ(porticos, c.porticos);
    EXPECT_EQ(pendiente, c.pendientePorcentaje);
    EXPECT_EQ(estado.zentariko.numPorticosIntermedios, 0);
    EXPECT_EQ(estado.zentariko.pendientePorcentaje, 0);
}

INSTANTIATE_TEST_SUITE_P(Casos, CajasEnteras,
                         ::testing::Values(CasoEnteras{"2,4", "10,5", 2, 10},
                                           CasoEnteras{"2,5", "11,5", 2, 12}, CasoEnteras{"3,5", "9,4", 4, 9},
                                           CasoEnteras{"48,6", "1", 49, 1},
                                           CasoEnteras{"49", "32767", 49, 32767}),
                         [](const auto& info) { return "caso_" + std::to_string(info.index); });

// A run that fails halfway (a crane block that cannot be read) says so as a
// drawing error, keeps what was drawn and brings the dialog back, normal.
TEST_F(Cadena, FalloAMitadDeDibujoSeMuestraYSeConservaLoDibujado) {
    namespace fs = std::filesystem;
    const fs::path carpeta = fs::temp_directory_path() / ("brexo_gruas_" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
    const fs::path recursos = QCoreApplication::applicationDirPath().toStdString();
    for (const char* f : {"acadiso.lin", "pgrua2.dxf", "pgrua3.dxf"})
        fs::copy_file(recursos / f, carpeta / f, fs::copy_options::overwrite_existing);
    std::ofstream(carpeta / "pgrua1.dxf") << "basura";
    acad::SetResourceFolder(carpeta.string());

    guion.paso([this] {
        qobject_cast<QListWidget*>(control("przentariko2", "pgrua"))->setCurrentRow(1);
        pulsar("przentariko2", "CommandButton1");
    });
    guion.paso([this] { pulsar("Przentariko4", "CommandButton3"); });
    guion.paso([this] { pulsar("Przentariko3", "CommandButton3"); });
    responder(Answer::Ok);
    continuarPrincipal("1");
    fs::remove_all(carpeta);
    EXPECT_TRUE(guion.terminado());
    ASSERT_EQ(mensajes->shown().size(), 1);
    EXPECT_TRUE(mensajes->shown()[0].startsWith("Error al dibujar: ")) << mensajes->shown()[0].toStdString();
    EXPECT_GT(doc->ModelSpace().Count(), 0);  // kept, no roll-back
    EXPECT_TRUE(visible("Przentariko"));
    EXPECT_EQ(forms::form("Przentariko").WindowState(), forms::WindowState::Normal);
}

// Naves that all end before the origin leave no length to spread the frames on.
TEST_F(Cadena, EdificioSinLongitudVuelveAlDialogo) {
    nave("20000", "30000", "-60000");
    responder(Answer::Ok, "Ninguna nave termina más allá del origen: la longitud del edificio es 0");
    continuarPrincipal("1");
    EXPECT_TRUE(visible("Przentariko"));
    EXPECT_EQ(cargado("Przentariko3"), nullptr);
    EXPECT_EQ(estado.comun.lucesNave[0], 0);
    EXPECT_EQ(doc->ModelSpace().Count(), 0);
}

}  // namespace
