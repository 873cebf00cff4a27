// The main dialog on its own: defaults, checks of its boxes, VOLVER, closing,
// help document.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <ostream>

#include "platform/shell/shell.h"
#include "tests/zentariko_dialogs/banco.h"

namespace {

using banco::Programa;
using forms::Answer;

// Principal adds nothing to Programa; it only gives the main-dialog tests their own suite name.
class Principal : public Programa {};

// The defaults are checked with nothing typed. Size and control positions are given in twips and
// compared exactly, so moving any of these controls in the form breaks this test.
TEST_F(Principal, ValoresPorDefectoYTitulo) {
    abrirPrincipal();
    auto& f = forms::form("Przentariko");
    EXPECT_EQ(f.Caption(), "BREXO S.A. DIBUJO DE PLANTAS ZENTARIKO (PLANTA REGULAR)");
    EXPECT_EQ(f.size(), QSize(forms::twips(9300), forms::twips(5040)));
    EXPECT_EQ(texto("Przentariko", "pinter"), "2");
    EXPECT_EQ(texto("Przentariko", "ALTURA"), "10000");
    EXPECT_EQ(texto("Przentariko", "escala"), "250");
    EXPECT_EQ(texto("Przentariko", "nnaves"), "1");
    EXPECT_EQ(texto("Przentariko", "pendiente"), "10");
    EXPECT_FALSE(qobject_cast<QCheckBox*>(control("Przentariko", "ALI"))->isChecked());
    EXPECT_FALSE(qobject_cast<QCheckBox*>(control("Przentariko", "pex"))->isChecked());
    EXPECT_EQ(texto("Przentariko", "CommandButton1"), "CONTINUAR");
    EXPECT_EQ(texto("Przentariko", "CommandButton2"), "VOLVER");
    EXPECT_EQ(texto("Przentariko", "Command1"), "AYUDA");
    EXPECT_EQ(control("Przentariko", "CommandButton1")->geometry(), forms::twipsRect(2520, 1320, 2175, 855));
    EXPECT_EQ(control("Przentariko", "Frame1")->geometry(), forms::twipsRect(120, 2640, 4440, 2160));
    EXPECT_EQ(control("Przentariko", "Frame2")->geometry(), forms::twipsRect(4800, 2640, 4320, 1800));
}

struct CasoCaja {
    const char* caja;
    const char* texto;
};
// Test output names the case, not its bytes.
void PrintTo(const CasoCaja& c, std::ostream* os) { *os << c.caja << " = \"" << c.texto << "\""; }

// Each case pairs one box of the main dialog with a text that its check must refuse.
class CajaIncorrecta : public Programa, public ::testing::WithParamInterface<CasoCaja> {};

// A bad box: the message, the dialog stays, nothing stored, no sub-dialog.
TEST_P(CajaIncorrecta, SeRechazaSinTocarNada) {
    // The Ok answer to the error message is queued before CONTINUAR is pressed. pending() at zero
    // afterwards shows the message was shown and answered. numNaves and alturaTexto staying 0 show
    // nothing was stored. The box keeps the bad text and gets the focus back.
    const auto& c = GetParam();
    abrirPrincipal();
    escribir("Przentariko", c.caja, c.texto);
    responder(Answer::Ok, "el valor introducido no es correcto");
    pulsar("Przentariko", "CommandButton1");
    EXPECT_EQ(mensajes->pending(), 0);
    EXPECT_TRUE(visible("Przentariko"));
    EXPECT_EQ(cargado("przentariko2"), nullptr);
    EXPECT_EQ(estado.comun.numNaves, 0);
    EXPECT_EQ(estado.comun.alturaTexto, 0);
    EXPECT_EQ(texto("Przentariko", c.caja), c.texto);
    EXPECT_EQ(forms::form("Przentariko").focusWidget(), control("Przentariko", c.caja));
}

// The columns box rounds before its range check: 49,5 goes half to even, to 50, and -0,6 to -1, so
// both fall outside 0 to 49. ALTURA 1000000,001 passes the 1 km limit.
INSTANTIATE_TEST_SUITE_P(
    Casos, CajaIncorrecta,
    ::testing::Values(CasoCaja{"ALTURA", "diez"}, CasoCaja{"ALTURA", "0"}, CasoCaja{"ALTURA", "99999999999"},
                      CasoCaja{"ALTURA", "1000000,001"}, CasoCaja{"escala", ""}, CasoCaja{"escala", "-250"},
                      CasoCaja{"escala", "1e7"}, CasoCaja{"pinter", "50"}, CasoCaja{"pinter", "49,5"},
                      CasoCaja{"pinter", "-1"}, CasoCaja{"pinter", "-0,6"}, CasoCaja{"nnaves", "0"},
                      CasoCaja{"nnaves", "11"}, CasoCaja{"nnaves", "1.5"}, CasoCaja{"pendiente", "0"},
                      CasoCaja{"pendiente", "40000"}, CasoCaja{"pendiente", "1,2,3"}),
    [](const auto& info) { return std::string(info.param.caja) + "_" + std::to_string(info.index); });

// VOLVER only hides the dialog, so reopening it shows the typed 7400. A user close unloads it
// (cargado gives nullptr), so the next open builds it again with the default 10000.
TEST_F(Principal, VolverGuardaLoEscritoYCerrarTraeLosValoresPorDefecto) {
    abrirPrincipal();
    escribir("Przentariko", "ALTURA", "7400");
    pulsar("Przentariko", "CommandButton2");
    EXPECT_FALSE(visible("Przentariko"));
    EXPECT_TRUE(visible("INICIO"));
    abrirPrincipal();
    EXPECT_EQ(texto("Przentariko", "ALTURA"), "7400");

    EXPECT_TRUE(forms::form("Przentariko").UserClose());
    EXPECT_EQ(cargado("Przentariko"), nullptr);
    EXPECT_TRUE(visible("INICIO"));
    abrirPrincipal();
    EXPECT_EQ(texto("Przentariko", "ALTURA"), "10000");
}

// Help must open ZENTARIKO.PDF from the program folder, and must tell the user when that file is
// missing.
TEST_F(Principal, AyudaAbreElDocumentoDeLaCarpetaDelPrograma) {
    QList<QUrl> pedidas;
    // While abridor lives, every open request goes to this recorder, which reports success;
    // nothing is launched and each requested URL is kept.
    shell::OpenerScope abridor([&](const QUrl& u) {
        pedidas.push_back(u);
        return true;
    });
    abrirPrincipal();
    const QString ruta = shell::programFolder() + "/ZENTARIKO.PDF";
    // The rest of the test depends on the document being there beforehand.
    ASSERT_TRUE(QFile::exists(ruta)) << ruta.toStdString();
    pulsar("Przentariko", "Command1");
    ASSERT_EQ(pedidas.size(), 1);
    EXPECT_TRUE(pedidas[0].toLocalFile().endsWith("/ZENTARIKO.PDF")) << pedidas[0].toString().toStdString();

    // Without the document the user is told so and nothing is opened.
    const QString apartado = ruta + ".aparte";
    // Renaming the file aside makes it missing for the second press, whose message answer is
    // queued first.
    ASSERT_TRUE(QFile::rename(ruta, apartado));
    responder(Answer::Ok, "No se encuentra el documento de ayuda ZENTARIKO.PDF en la carpeta del programa");
    pulsar("Przentariko", "Command1");
    // The file is put back before the check so that later tests still find it; pedidas staying at
    // 1 shows the second press opened nothing.
    QFile::rename(apartado, ruta);
    EXPECT_EQ(pedidas.size(), 1);
}

// Without a drawing the chain does not start.
TEST_F(Principal, SinDibujoNoEmpiezaLaCadena) {
    // With acadDoc reset there is no open drawing.
    estado.comun.acadDoc.reset();
    abrirPrincipal();
    responder(Answer::Ok, "No hay ningún dibujo abierto en el que dibujar");
    pulsar("Przentariko", "CommandButton1");
    EXPECT_TRUE(visible("Przentariko"));
    EXPECT_EQ(cargado("przentariko2"), nullptr);
}

}  // namespace
