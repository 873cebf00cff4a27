// The bench beam's dialog Dbanco, driven offscreen against a real drawing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <memory>

#include "bench_beam/formularios/registro.h"
#include "estado/EstadoPrograma.h"
#include "kit/mensajes.h"
#include "platform/acad/acad.h"
#include "platform/forms/all.h"
#include "platform/shell/shell.h"
#include "tests/support/dialogo_unico.h"

namespace {

constexpr char kDbanco[] = "Dbanco";

// Fixture for the Dbanco dialog: registrar() registers the bench-beam forms into the shared state,
// and SetUp points the state at the test drawing before running DialogoUnico::SetUp, so the dialog
// can reach the drawing from its first use.
struct Dialogo : soporte::DialogoUnico<kDbanco> {
    void registrar() override { registrarFormulariosVigaBanco(estado); }
    void SetUp() override {
        estado.comun.acadApp = app;
        estado.comun.acadDoc = doc;
        estado.comun.acadDoc2 = doc;
        DialogoUnico::SetUp();
    }
    // Selects the item whose text matches exactly; that item must exist, because first() on an
    // empty result is not allowed.
    static void elegir(const QString& lista, const QString& t) {
        auto* l = qobject_cast<QListWidget*>(control(lista));
        l->setCurrentItem(l->findItems(t, Qt::MatchExactly).first());
    }
};

TEST_F(Dialogo, ValoresIniciales) {
    auto& f = forms::form("Dbanco");
    EXPECT_EQ(f.windowTitle(), "BREXO S.A. DIBUJO DE VIGAS BANCO (QUERSAL 2 BANCO)");
    const std::pair<const char*, const char*> esperados[] = {
        {"ltotal", "10000"},          {"iz", "5000"},          {"dch", "5000"},
        {"Inclinacion", "0"},         {"Escala", "35"},        {"Tperfil", "IPE"},
        {"Longitud", "160"},          {"Cubierta", "Chapa"},   {"Lucernario", "Normal"},
        {"Falsotecho", "Sí"},         {"Semimodulo", "Ambos"}, {"CommandButton1", "DIBUJAR VIGA BANCO"},
        {"CommandButton2", "VOLVER"}, {"Command1", "AYUDA"},   {"Label15", "DIBUJO DE VIGA BANCO"}};
    // Texts are compared as UTF-8 so that accented values such as "Sí" match.
    for (auto [nombre, valor] : esperados) EXPECT_EQ(texto(nombre), QString::fromUtf8(valor)) << nombre;
    EXPECT_TRUE(qobject_cast<QRadioButton*>(control("Tipo1"))->isChecked());
    // The Semimodulo box is hidden while the first half-module option is checked.
    EXPECT_FALSE(control("Semimodulo")->isVisible());
    EXPECT_EQ(texto("tipo2"), QString::fromUtf8("Semimódulo lucernario"));
    EXPECT_EQ(texto("tipo3"), QString::fromUtf8("Semimódulo ciego"));
}

TEST_F(Dialogo, LaLongitudSeReparteEnLasMitades) {
    // Each total is halved into both halves; the comma decimal "9001,5" gives 4500.75, while
    // empty, non-numeric and overflowing totals all give 0.
    const std::pair<const char*, const char*> casos[] = {{"9000", "4500"},      {"9001", "4500.5"},
                                                         {"9001,5", "4500.75"}, {"", "0"},
                                                         {"diez", "0"},         {"1e400", "0"}};
    for (auto [total, mitad] : casos) {
        escribir("ltotal", total);
        EXPECT_EQ(texto("iz"), mitad) << total;
        EXPECT_EQ(texto("dch"), mitad) << total;
    }
    // Typing in a half never changes the total.
    escribir("iz", "6000");
    // The total keeps the last text typed into it, so it still reads "1e400".
    EXPECT_EQ(texto("ltotal"), "1e400");
}

// The halves are independent: with iz 6000 and dch still 5000, the module ends at 6000 + 5000 =
// 11000, while the nominal length keeps the total's 10000.
TEST_F(Dialogo, DibujaYQuedaMinimizadoConSusValores) {
    escribir("iz", "6000");
    pulsar("CommandButton1");
    EXPECT_GT(entidades(), 50);
    EXPECT_TRUE(visible("Dbanco"));
    EXPECT_EQ(forms::form("Dbanco").WindowState(), forms::WindowState::Minimized);
    EXPECT_EQ(texto("iz"), "6000");
    EXPECT_EQ(texto("ltotal"), "10000");
    // The nominal length is taken from the total box's text, not from the sum of the halves.
    EXPECT_EQ(estado.banco.longitudNominal, "10000");
    EXPECT_EQ(estado.fachada.tamanoPerfil, 160);
    EXPECT_EQ(estado.fachada.nombrePerfil, "IPE 160");
    EXPECT_DOUBLE_EQ(estado.banco.pendientes.xFinModulo, 11000);
}

TEST_F(Dialogo, SemimoduloCiegoPasaDerecho) {
    qobject_cast<QRadioButton*>(control("tipo3"))->setChecked(true);
    // Choosing the blind half-module forces the side to "Derecho"; size 200 and type IPN select
    // the profile used for the flange thickness.
    elegir("Longitud", "200");
    elegir("Tperfil", "IPN");
    pulsar("CommandButton1");
    EXPECT_EQ(texto("Semimodulo"), "Derecho");
    EXPECT_EQ(estado.fachada.nombrePerfil, "IPN 200");
    EXPECT_EQ(estado.banco.pendientes.perfil.espesorAla, 11.3);
    EXPECT_EQ(forms::form("Dbanco").WindowState(), forms::WindowState::Minimized);
}

// Bad input: the message, focus on the box, nothing drawn, the dialog stays.
TEST_F(Dialogo, ValoresIncorrectos) {
    // Each pair is a box and a value it must reject: zero or negative lengths, angles of 90 or
    // beyond, text, and malformed decimals.
    const std::pair<const char*, const char*> casos[] = {
        {"ltotal", "0"}, {"ltotal", "x"},       {"iz", "-1"},           {"iz", "1000"},
        {"dch", "-5"},   {"Inclinacion", "90"}, {"Inclinacion", "-95"}, {"Inclinacion", "a"},
        {"Escala", "0"}, {"Escala", "1,2,3"}};
    for (auto [caja, valor] : casos) {
        const QString antes = texto(caja);
        escribir(caja, valor);
        // The expected message is armed before the click that should raise it.
        responder("el valor introducido no es correcto");
        pulsar("CommandButton1");
        EXPECT_EQ(entidades(), 0) << caja << " " << valor;
        EXPECT_TRUE(visible("Dbanco"));
        // Offscreen, focus may be absent; if there is any, it must be on the rejected box.
        EXPECT_EQ(QApplication::focusWidget() == nullptr || QApplication::focusWidget() == control(caja),
                  true);
        escribir(caja, antes);
        // Writing the total overwrites both halves, so they are set back to 5000 and the next case
        // starts from the defaults.
        if (QString(caja) == "ltotal") {
            escribir("iz", "5000");
            escribir("dch", "5000");
        }
    }
}

TEST_F(Dialogo, ComaDecimalEnTodasLasCajas) {
    // The total is written first because it overwrites the halves; iz 5000,5 plus dch 5000 gives
    // 10000.5.
    escribir("ltotal", "10000,0");
    escribir("iz", "5000,5");
    escribir("Escala", "35,5");
    pulsar("CommandButton1");
    EXPECT_GT(entidades(), 50);
    EXPECT_DOUBLE_EQ(estado.banco.pendientes.xFinModulo, 10000.5);
}

TEST_F(Dialogo, VolverConservaYCerrarRestablece) {
    // VOLVER hides the dialog and keeps its values, while closing it as the user would restores
    // the default scale of 35.
    escribir("Escala", "50");
    pulsar("CommandButton2");
    EXPECT_FALSE(visible("Dbanco"));
    EXPECT_TRUE(visible("INICIO"));
    abrir();
    EXPECT_EQ(texto("Escala"), "50");
    EXPECT_TRUE(forms::form("Dbanco").UserClose());
    EXPECT_TRUE(visible("INICIO"));
    abrir();
    EXPECT_EQ(texto("Escala"), "35");
}

TEST_F(Dialogo, UnFalloAlDibujarSeAvisaYElDialogoVuelve) {
    // ZoomAll fails only after the entities are drawn; OSMODE is set beforehand to check that the
    // drawing run restores it.
    app->onZoomAll = [] { throw acad::Error("la ventana no responde", 1, "ZoomAll"); };
    doc->SetVariable("OSMODE", int16_t{37});
    responder("Error al dibujar: la ventana no responde");
    pulsar("CommandButton1");
    EXPECT_GT(entidades(), 50) << "what was drawn stays";
    EXPECT_TRUE(visible("Dbanco"));
    EXPECT_NE(forms::form("Dbanco").WindowState(), forms::WindowState::Minimized);
    EXPECT_EQ(std::get<int16_t>(doc->GetVariable("OSMODE")), 37);
}

TEST_F(Dialogo, AyudaYEnlace) {
    // The help button should open the PDF and the label's link a web address; abiertos records
    // both in that order.
    pulsar("Command1");
    emit qobject_cast<forms::Label*>(control("Label13"))->clicked();
    ASSERT_EQ(abiertos.size(), 2);
    EXPECT_TRUE(abiertos[0].endsWith("/BANCO.PDF")) << abiertos[0].toStdString();
    EXPECT_TRUE(abiertos[1].startsWith("https://")) << abiertos[1].toStdString();
}

}  // namespace
