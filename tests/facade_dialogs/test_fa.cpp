// The facade section's dialog Fa, driven offscreen against a real drawing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "estado/EstadoPrograma.h"
#include "facade/formularios/registro.h"
#include "facade/seccion.h"
#include "kit/mensajes.h"
#include "platform/acad/acad.h"
#include "platform/forms/all.h"
#include "platform/shell/shell.h"
#include "tests/support/dialogo_unico.h"

namespace {

// Point picks from a queue; an empty entry is a cancelled pick.
class Puntos : public acad::PickService {
public:
    // Consumed from the front; a std::nullopt entry stands for a cancelled pick.
    std::vector<std::optional<acad::Point>> cola;
    // Counts every PickPoint call, cancelled ones included, showing whether the dialog got as far
    // as asking for a point.
    int pedidos = 0;
    // Entity picks are not part of this dialog, so this always answers as cancelled.
    std::optional<acad::PickedEntity> PickEntity(acad::Document&, const std::string&) override { return {}; }
    std::optional<acad::Point> PickPoint(acad::Document&, const std::string& prompt) override {
        ++pedidos;
        EXPECT_EQ(prompt, "Enter a point: ");
        // The dialog is hidden while the user picks.
        auto* fa = forms::registry().loaded("Fa");
        EXPECT_TRUE(fa && !fa->isVisible());
        // An empty queue answers like Esc.
        if (cola.empty()) return {};
        auto p = cola.front();
        cola.erase(cola.begin());
        return p;
    }
};

// A named array so it can be DialogoUnico's template argument, which a string literal cannot be.
constexpr char kFa[] = "Fa";

struct Dialogo : soporte::DialogoUnico<kFa> {
    Puntos puntos;

    // Registers the facade forms against this fixture's estado.
    void registrar() override { registrarFormulariosFachada(estado); }
    void SetUp() override {
        // The pick service and the registration are set before the base SetUp runs, so the dialog
        // sees the application from the start.
        app->SetPickService(&puntos);
        acad::registry::Register("Autocad.Application", app);
        DialogoUnico::SetUp();
    }
    void TearDown() override {
        DialogoUnico::TearDown();
        // Detaches puntos, which dies with the fixture. Resetting the resource folder undoes the
        // temporary folder of BloqueQueFaltaNoDibujaNada.
        acad::registry::Clear();
        app->SetPickService(nullptr);
        acad::SetResourceFolder(QCoreApplication::applicationDirPath().toStdString());
    }

    static QComboBox* lista(const QString& nombre) { return qobject_cast<QComboBox*>(control(nombre)); }
    // As the user picks an item: the list's Click runs.
    static void elegir(const QString& nombre, const QString& t) {
        auto* cb = lista(nombre);
        const int i = cb->findText(t);
        ASSERT_GE(i, 0) << t.toStdString();
        cb->setCurrentIndex(i);
        // Qt emits activated only for user choices, not for setCurrentIndex, so it is emitted by
        // hand to run the list's handler.
        emit cb->activated(i);
    }
    // After a successful drawing, Fa stays visible but minimised.
    static bool minimizado() { return forms::form("Fa").windowState() & Qt::WindowMinimized; }
};

TEST_F(Dialogo, ValoresIniciales) {
    auto& f = forms::form("Fa");
    EXPECT_EQ(f.windowTitle(), "BREXO S.A. DIBUJO SECCION FACHADA QUERSAL");
    const std::pair<const char*, const char*> esperados[] = {
        {"ap", "10000"},
        {"alt", "7000"},
        {"altm", "2000"},
        {"vp", "0"},
        {"EM", "200"},
        {"DM", "200"},
        {"ComboBox1", "2 UPN"},
        {"ComboBox2", "120"},
        {"ComboBox3", "Chapa simple horizontal"},
        {"ComboBox4", "No"},
        {"cas", "Fachada lateral 'viga portante'"},
        {"Command1", "DIBUJAR"},
        {"Command2", "VOLVER"},
        {"Command3", "AYUDA"},
        {"Label15", "DIBUJO SECCION FACHADA QUERSAL"},
        {"Label8", "Caso piñón"},
        {"Label3", "Longitud viga banco (determina la altura del piñón)"},
        {"Label12", "Altura pinón"},
        {"Label7", "Vuelo piñón"}};
    // fromUtf8 keeps the accented labels intact.
    for (auto [nombre, valor] : esperados) EXPECT_EQ(texto(nombre), QString::fromUtf8(valor)) << nombre;
    const std::pair<const char*, int> indices[] = {
        {"ComboBox1", 0}, {"ComboBox2", 2}, {"ComboBox3", 0}, {"ComboBox4", 1}, {"cas", 3}};
    for (auto [nombre, indice] : indices) {
        EXPECT_EQ(lista(nombre)->currentIndex(), indice) << nombre;
        // Drop-down lists without an edit box: nothing can be typed into them.
        EXPECT_FALSE(lista(nombre)->isEditable()) << nombre;
    }
    EXPECT_EQ(lista("ComboBox2")->count(), 12);
    EXPECT_EQ(lista("ComboBox3")->count(), 4);
    // c1 to c4 are the four sketches; the default cas index 3 shows only c4.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(control(QString("c%1").arg(i))->isVisible(), i == 4) << i;
}

// Closed, the list of gable cases shows each case whole, as the style draws
// its text field; it stays on the form, left of the section's sketch.
TEST_F(Dialogo, CasoElegidoSeVeEntero) {
    QComboBox* cas = lista("cas");
    for (int i = 0; i < cas->count(); ++i) {
        SCOPED_TRACE(cas->itemText(i).toStdString());
        QStyleOptionComboBox opt;
        opt.initFrom(cas);
        // Options as for a closed, framed, non-editable list showing item i; SC_ComboBoxEditField
        // is where the style draws that text.
        opt.editable = false;
        opt.frame = true;
        opt.currentText = cas->itemText(i);
        const QRect campo =
            cas->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, cas);
        EXPECT_LE(cas->fontMetrics().horizontalAdvance(cas->itemText(i)), campo.width());
    }
    EXPECT_GE(cas->x(), 0);
    // The list ends before Picture1 begins, and its top sits at 3360 twips.
    EXPECT_LE(cas->geometry().right(), control("Picture1")->x());
    EXPECT_EQ(cas->y(), forms::twips(3360));
}

TEST_F(Dialogo, TamanosPorPerfil) {
    struct Caso {
        const char* tipo;
        int cuenta;
        const char* elegido;
        int indice;
        const char* primero;
        const char* ultimo;
    };
    // Each type refills the sizes and preselects 160, except 2 UPN, which keeps 120. For example,
    // IPE has 18 sizes from 80 to 600, with 160 at index 4.
    for (auto c : std::vector<Caso>{{"IPE", 18, "160", 4, "80", "600"},
                                    {"HEA", 19, "160", 3, "100", "600"},
                                    {"HEB", 19, "160", 3, "100", "600"},
                                    {"2 UPN", 12, "120", 2, "80", "300"}}) {
        elegir("ComboBox1", c.tipo);
        auto* l = lista("ComboBox2");
        EXPECT_EQ(l->count(), c.cuenta) << c.tipo;
        EXPECT_EQ(l->currentText(), c.elegido) << c.tipo;
        EXPECT_EQ(l->currentIndex(), c.indice) << c.tipo;
        EXPECT_EQ(l->itemText(0), c.primero) << c.tipo;
        EXPECT_EQ(l->itemText(l->count() - 1), c.ultimo) << c.tipo;
    }
    // "270" exists only among IPE sizes: absent after 2 UPN, at index 9 after IPE.
    EXPECT_EQ(lista("ComboBox2")->findText("270"), -1);
    elegir("ComboBox1", "IPE");
    EXPECT_EQ(lista("ComboBox2")->findText("270"), 9);
}

TEST_F(Dialogo, CadaCasoMuestraSuCroquis) {
    const char* casos[] = {"Frente sur", "Frente norte", "Fachada lateral 'canalon'",
                           "Fachada lateral 'viga portante'"};
    for (int k = 0; k < 4; ++k) {
        elegir("cas", casos[k]);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(control(QString("c%1").arg(i + 1))->isVisible(), i == k) << k;
    }
}

// A bad entry: the box and the text typed into it, optionally after choosing a profile.
struct CasoMalo {
    const char* caja;
    const char* texto;
    const char* perfil = nullptr;  // profile type and size, when the case needs them
    const char* tamano = nullptr;
};
// Test names show the case, not its bytes.
void PrintTo(const CasoMalo& c, std::ostream* os) {
    *os << c.caja << " = \"" << c.texto << "\"";
    // The size is printed only when a profile is set.
    if (c.perfil) *os << " " << c.perfil << " " << (c.tamano ? c.tamano : "");
}

// Runs Dialogo's fixture once for each CasoMalo below.
class ValoresIncorrectos : public Dialogo, public ::testing::WithParamInterface<CasoMalo> {};

TEST_P(ValoresIncorrectos, AvisoFocoYNadaDibujado) {
    const auto& c = GetParam();
    // The profile is chosen first, because some limits depend on it; for example, alt = 10 with 2
    // UPN 300 leaves no room for the plate.
    if (c.perfil) {
        elegir("ComboBox1", c.perfil);
        elegir("ComboBox2", c.tamano);
    }
    escribir(c.caja, c.texto);
    // Arranged before the click, since the warning is raised during it.
    responder("el valor introducido no es correcto");
    pulsar("Command1");
    EXPECT_EQ(entidades(), 0);
    // No point is requested, so validation stops before the pick.
    EXPECT_EQ(puntos.pedidos, 0);
    EXPECT_TRUE(visible("Fa"));
    // Focus goes back to the box holding the bad value.
    EXPECT_EQ(forms::form("Fa").focusWidget(), control(c.caja));
    // Nothing stored either.
    EXPECT_EQ(estado.fachada.alturaPilar, 0);
    EXPECT_EQ(estado.banco.pendientes.tanCiego, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fa, ValoresIncorrectos,
    ::testing::Values(CasoMalo{"alt", "abc"}, CasoMalo{"alt", "-1"}, CasoMalo{"alt", "32768"},
                      CasoMalo{"alt", "10", "2 UPN", "300"},  // no room for a 200 plate under the cap
                      CasoMalo{"altm", ""}, CasoMalo{"altm", "40000"}, CasoMalo{"EM", "-5"},
                      CasoMalo{"EM", "1,5,0"}, CasoMalo{"DM", "x"}, CasoMalo{"vp", "-0,6"},
                      CasoMalo{"vp", "1e9"}, CasoMalo{"ap", "143873"},  // a gable of 32768
                      CasoMalo{"ap", "9999999999"}, CasoMalo{"ap", "diez"}));

TEST_F(Dialogo, DibujaConLosValoresPorDefecto) {
    // z = 7 is given to show the drawing ignores it and uses z = 0.
    puntos.cola.push_back(acad::Point{5000, 300, 7});
    pulsar("Command1");
    EXPECT_EQ(puntos.pedidos, 1);
    const auto& f = estado.fachada;
    EXPECT_EQ(f.alturaPilar, 7000);
    EXPECT_EQ(f.alturaMuro, 2000);
    EXPECT_EQ(f.espesorMuro, 200);
    EXPECT_EQ(f.distanciaMuro, 200);
    // casoPinon is the cas index + 1: the default index 3 gives 4, and "Frente sur" (index 0)
    // gives 1 in the next test.
    EXPECT_EQ(f.alturaPinon, 2263);
    EXPECT_EQ(f.vueloPinon, 0);
    EXPECT_EQ(f.nombrePerfil, "2 UPN");
    EXPECT_EQ(f.tamanoPerfil, 120);
    EXPECT_EQ(f.indicePerfil, 2);
    EXPECT_EQ(f.tipoChapa, 0);
    EXPECT_EQ(f.casoPinon, 4);
    EXPECT_EQ(f.falsaTerraza, "No");
    // atan(1)*4 is π and 24.5*atan(1)/45 is 24.5° in radians, so the value is 10000·tan(24.5°) ≈
    // 4557, with 10000 the default ap.
    EXPECT_NEAR(estado.banco.pendientes.ordenadaCiego,
                -10000 * std::tan(std::atan(1.0) * 4 - 24.5 * std::atan(1.0) / 45), 1e-6);
    EXPECT_GT(entidades(), 100);
    // The cubierta layer ends up with colour 201 after the facade is drawn.
    EXPECT_EQ(doc->Layers().Item("cubierta")->Color(), 201);
    // Drawn at z = 0 from the picked point.
    auto& ms = doc->ModelSpace();
    // The first model-space entity is a Line starting at the picked x and y.
    auto primera = std::dynamic_pointer_cast<acad::Line>(ms.Item(0));
    ASSERT_TRUE(primera);
    EXPECT_EQ(primera->StartPoint().x, 5000);
    EXPECT_EQ(primera->StartPoint().y, 300);
    EXPECT_EQ(primera->StartPoint().z, 0);
    EXPECT_TRUE(visible("Fa"));
    EXPECT_TRUE(minimizado());
    EXPECT_FALSE(visible("INICIO"));
    // zoomAllRequests counts zoom-all calls; drawing asks for at least one.
    EXPECT_GE(app->zoomAllRequests, 1);
}

TEST_F(Dialogo, ValoresTecleadosSeConservanTrasDibujar) {
    elegir("ComboBox1", "HEB");
    elegir("ComboBox2", "600");
    elegir("ComboBox3", "Panel sandwich chapa vertical");
    elegir("cas", "Frente sur");
    elegir("ComboBox4", "Si");
    escribir("alt", "6500,5");  // half to even: 6500
    escribir("ap", "8000");
    escribir("vp", "250");
    puntos.cola.push_back(acad::Point{0, 0, 0});
    pulsar("Command1");
    const auto& f = estado.fachada;
    EXPECT_EQ(f.alturaPilar, 6500);
    EXPECT_EQ(f.alturaPinon, 1807);
    EXPECT_EQ(f.vueloPinon, 250);
    EXPECT_EQ(f.nombrePerfil, "HEB");
    EXPECT_EQ(f.tamanoPerfil, 600);
    // 18 is the last index of HEB's 19 sizes, i.e. 600.
    EXPECT_EQ(f.indicePerfil, 18);
    EXPECT_EQ(f.tipoChapa, 3);
    EXPECT_EQ(f.casoPinon, 1);
    EXPECT_EQ(f.falsaTerraza, "Si");
    // The boxes keep the text as typed; only the stored value is rounded.
    EXPECT_EQ(texto("alt"), "6500,5");
    EXPECT_EQ(texto("ComboBox2"), "600");
    EXPECT_TRUE(visible("Fa"));
}

TEST_F(Dialogo, DesignacionCanceladaNoDibujaNada) {
    pulsar("Command1");  // nothing queued: the user presses Esc
    // One request that was cancelled, so nothing was drawn and the dialog is not minimised.
    EXPECT_EQ(puntos.pedidos, 1);
    EXPECT_EQ(entidades(), 0);
    EXPECT_TRUE(visible("Fa"));
    EXPECT_FALSE(minimizado());
    // A second try draws.
    puntos.cola.push_back(acad::Point{0, 0, 0});
    pulsar("Command1");
    // The cancel left nothing in the way, so the same dialog draws on a second press.
    EXPECT_GT(entidades(), 100);
}

TEST_F(Dialogo, BloqueQueFaltaNoDibujaNada) {
    // The process id keeps the empty folder's name apart from other runs.
    const auto vacia =
        std::filesystem::temp_directory_path() / ("fachada_sin_bloques_" + std::to_string(::getpid()));
    std::filesystem::create_directories(vacia);
    acad::SetResourceFolder(vacia.string());
    // With no blocks in the folder, the check names suelo.dwg, and that exact text is the warning
    // answered below.
    const auto aviso = comprobarBloquesFachada(estado.fachada);
    EXPECT_NE(aviso.find("suelo.dwg"), std::string::npos) << aviso;
    responder(QString::fromStdString(aviso));
    puntos.cola.push_back(acad::Point{0, 0, 0});
    pulsar("Command1");
    // The block check comes before the pick: a point was queued but never asked for, hence the
    // clear afterwards.
    EXPECT_EQ(puntos.pedidos, 0);
    EXPECT_EQ(entidades(), 0);
    EXPECT_TRUE(visible("Fa"));
    puntos.cola.clear();
    std::filesystem::remove_all(vacia);
}

TEST_F(Dialogo, FalloAlDibujarSeAvisaYVuelveElDialogo) {
    // No application answers: the run fails after the dialog was hidden.
    acad::registry::Clear();
    // The failure reaches the user as this message, with the run's error text appended.
    responder("Error al dibujar: No hay ningún dibujo abierto");
    pulsar("Command1");
    EXPECT_EQ(entidades(), 0);
    EXPECT_TRUE(visible("Fa"));
    // After a failed run the dialog is shown again and is not minimised.
    EXPECT_FALSE(minimizado());
}

TEST_F(Dialogo, VolverYCerrar) {
    escribir("alt", "5000");
    elegir("ComboBox1", "IPE");
    pulsar("Command2");
    EXPECT_TRUE(visible("INICIO"));
    // Command2 unloads Fa, so the registry no longer holds it and the start menu is shown.
    EXPECT_EQ(forms::registry().loaded("Fa"), nullptr);
    abrir();
    // The reopened form shows its defaults, not the values typed before VOLVER.
    EXPECT_EQ(texto("alt"), "7000");
    EXPECT_EQ(texto("ComboBox1"), "2 UPN");
    // Closed from its title bar: the start menu comes back.
    forms::form("Fa").UserClose();
    EXPECT_TRUE(visible("INICIO"));
    EXPECT_EQ(forms::registry().loaded("Fa"), nullptr);
}

TEST_F(Dialogo, AyudaAbreElDocumento) {
    pulsar("Command3");
    // abiertos collects what was handed to the shell to open; exactly one PDF is expected.
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_TRUE(abiertos[0].endsWith("/FACHADAS.PDF")) << abiertos[0].toStdString();
}

}  // namespace
