/*
 * These tests check the start menu INICIO, built by registrarFormulariosInicio(estado) and created
 * on first use by forms::form. Each test gets cleared form and drawing registries and a drawing
 * host whose active document is doc. The fixture also installs an exit handler that counts
 * requests and returns permitirSalida, and a scoped opener that records each URL as a string. The
 * tests cover twip geometry and fonts, the link to the drawing on load, buttons enabled only for
 * registered generator dialogs, hiding the menu behind a dialog, links, and the exit paths.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "platform/forms/all.h"
#include "platform/shell/shell.h"
#include "start/INICIO.h"

namespace {

// A generator dialog standing in for the real ones: a box with a default,
// and "VOLVER" hiding it and showing the menu again.
class DialogoPrueba : public forms::Form {
public:
    // VOLVER only hides the dialog. Its box therefore keeps what was typed until the form is
    // closed and purged, and a fresh instance then gets "10000" again from onLoad.
    explicit DialogoPrueba(const QString& nombre) : forms::Form(nombre) {
        SizeTwips(3000, 2000);
        caja = forms::addTextBox(this, "caja", "", 120, 120, 1500, 300);
        auto* volver = forms::addButton(this, "VOLVER", "VOLVER", 120, 600, 1500, 450);
        forms::onClick(volver, this, [this] {
            Hide();
            forms::form("INICIO").Visible(true);
        });
    }
    QLineEdit* caja;

protected:
    void onLoad() override { caja->setText("10000"); }
};

class Inicio : public testing::Test {
protected:
    EstadoPrograma estado;
    std::shared_ptr<acad::Application> app = std::make_shared<acad::Application>();
    std::shared_ptr<acad::Document> doc = std::make_shared<acad::Document>();
    QStringList abiertos;
    // This opener lives as long as the fixture, so every link the menu opens ends up in abiertos.
    shell::OpenerScope abridor{[this](const QUrl& url) {
        abiertos << url.toString();
        return true;
    }};
    int peticionesSalida = 0;
    // This is the exit handler's answer, read on each request; false plays a user cancelling the
    // question about unsaved work.
    bool permitirSalida = false;
    // The handler that was in place before is kept here, so TearDown can put it back for the tests
    // that follow.
    forms::ExitHandler salidaAnterior;

    void SetUp() override {
        // Clearing comes first, so no form or drawing host left by an earlier test is reused.
        forms::registry().clear();
        acad::registry::Clear();
        app->ActiveDocument(doc);
        acad::registry::Register("Autocad.Application", app);
        salidaAnterior = forms::setExitHandler([this] {
            ++peticionesSalida;
            return permitirSalida;
        });
        // This only registers the menu's factory; the menu is not created until menu() first calls
        // forms::form, which is why estado.comun.acadDoc is still empty at the start of
        // AlCargarseEnlazaConElDibujo.
        registrarFormulariosInicio(estado);
    }
    void TearDown() override {
        forms::registry().clear();
        forms::setExitHandler(salidaAnterior);
        acad::registry::Clear();
    }

    void registrarDialogo(const QString& nombre) {
        forms::registry().registrar(nombre, [nombre] { return std::make_unique<DialogoPrueba>(nombre); });
    }
    INICIO& menu() { return forms::form<INICIO>("INICIO"); }
    template <class T = QWidget>
    T* control(const char* nombre) {
        auto* c = forms::control<T>(&menu(), nombre);
        // EXPECT rather than ASSERT, because the helper returns a value: a missing control is
        // reported with its name and comes back as null.
        EXPECT_TRUE(c) << nombre;
        return c;
    }
    // A real mouse click at the widget, so labels that act as links are exercised the way the user
    // triggers them.
    void pulsar(const char* nombre) { QTest::mouseClick(control(nombre), Qt::LeftButton); }
};

TEST_F(Inicio, TituloYControlesEnSuSitio) {
    menu().Show();
    EXPECT_EQ(menu().Caption(), "BREXO S.A. PROGRAMAS DE DIBUJO");
    EXPECT_EQ(menu().WidthTwips(), 12135);
    EXPECT_EQ(menu().HeightTwips(), 9480);
    const struct {
        const char* nombre;
        const char* texto;  // null: not checked (the picture)
        int left, top, width, height;
        double puntos;
    } controles[] = {
        {"Image1", nullptr, 240, 240, 4260, 2250, 0},
        {"Label3", "BREXO S.A.  ", 4800, 600, 7005, 735, 24},
        {"Label4", "PROGRAMAS DE DIBUJO", 4800, 1320, 7005, 735, 24},
        {"Label11", "www.brexo.example", 360, 2520, 2655, 375, 12},
        {"Label1", "DIBUJO PLANTAS QUERSAL", 960, 3000, 4995, 495, 12},
        {"Label2", "DIBUJO PLANTAS ZENTARIKO", 6240, 3000, 4995, 495, 12},
        {"Command3", "PLANTA REGULAR", 960, 3720, 5000, 850, 12},
        {"Command1", "PLANTA REGULAR", 6240, 3720, 5000, 850, 12},
        {"Command2", "PLANTA IRREGULAR", 960, 4680, 5000, 850, 12},
        {"Command4", "PLANTA IRREGULAR", 6240, 4680, 5000, 850, 12},
        {"Label5", "DIBUJO VIGA BANCO", 960, 6120, 4995, 495, 12},
        {"Label6", "DIBUJO SECCION FACHADA QUERSAL", 6240, 6120, 4995, 495, 12},
        {"Command5", "DIBUJAR", 960, 6840, 5000, 850, 12},
        {"Command6", "DIBUJAR", 6240, 6840, 5000, 850, 12},
        {"Command7", "SALIR", 1200, 8280, 3555, 850, 12},
        {"Label10", "Descarga y soporte web", 5520, 8280, 2655, 255, 9.75},
        {"Label7", "www.brexo.example/soporte", 8160, 8280, 3015, 255, 9.75},
        {"Label9", "Soporte e-mail", 5520, 8760, 2655, 255, 9.75},
        {"Label8", "soporte@brexo.example", 8160, 8760, 2535, 255, 9.75},
    };
    for (const auto& c : controles) {
        SCOPED_TRACE(c.nombre);
        QWidget* w = control(c.nombre);
        ASSERT_TRUE(w);
        // All positions are in twips and are compared with the geometry that forms::twipsRect
        // converts them to.
        EXPECT_EQ(w->geometry(), forms::twipsRect(c.left, c.top, c.width, c.height));
        if (c.texto) {
            EXPECT_EQ(forms::controlText(w), c.texto);
        }
        // The picture has puntos 0 and skips the font checks.
        if (c.puntos > 0) {
            // The menu's size, or smaller where the desktop's stand-in font
            // would cut the caption; never a cut caption.
            EXPECT_TRUE(w->font().bold());
            EXPECT_LE(w->font().pointSizeF(), c.puntos);
            EXPECT_LE(QFontMetrics(w->font()).horizontalAdvance(c.texto), w->width());
            QFont deTabla = forms::fuente("MS Sans Serif", c.puntos, true);
            deTabla.setUnderline(w->font().underline());
            // The size must be exactly the table's only when a bold MS Sans Serif caption at that
            // size, with the widget's underline, fits with 4 pixels to spare; otherwise a smaller
            // size is accepted, provided the caption is not cut.
            if (QFontMetrics(deTabla).horizontalAdvance(c.texto) <= w->width() - 4) {
                EXPECT_DOUBLE_EQ(w->font().pointSizeF(), c.puntos);
            }
        }
    }
    for (const char* enlace : {"Label11", "Label7", "Label8"})
        EXPECT_TRUE(control(enlace)->font().underline());
    auto* imagen = control<QLabel>("Image1");
    ASSERT_TRUE(imagen);
    EXPECT_FALSE(imagen->pixmap().isNull()) << "inicio.png beside the executable";
}

TEST_F(Inicio, AlCargarseEnlazaConElDibujo) {
    EXPECT_FALSE(estado.comun.acadDoc);
    menu();
    // Loading the menu takes the registered application's active document, for both document
    // slots.
    EXPECT_EQ(estado.comun.acadDoc, doc);
    EXPECT_EQ(estado.comun.acadDoc2, doc);
    EXPECT_EQ(estado.comun.acadApp, app);
}

TEST_F(Inicio, SinAplicacionAbreIgualYSinMensajes) {
    // This removes the application registered in SetUp, so the menu loads with no drawing host; it
    // must still show, leave the links empty and raise no message box.
    acad::registry::Clear();
    forms::ScriptedMessages mensajes;
    menu().Show();
    EXPECT_TRUE(menu().Visible());
    EXPECT_FALSE(estado.comun.acadDoc);
    EXPECT_FALSE(estado.comun.acadApp);
    EXPECT_TRUE(mensajes.shown().isEmpty());
}

TEST_F(Inicio, BotonesDeGeneradoresQueExisten) {
    registrarDialogo("Przentariko");
    registrarDialogo("Dbanco");
    menu().Show();
    const struct {
        const char* boton;
        const char* formulario;
        bool activo;
    } casos[] = {{"Command1", "Przentariko", true}, {"Command2", "Prquersalb", false},
                 {"Command3", "Prquersala", false}, {"Command4", "Przentarikoa", false},
                 {"Command5", "Dbanco", true},      {"Command6", "Fa", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.boton);
        EXPECT_EQ(INICIO::formularioDeBoton(c.boton), c.formulario);
        // Only Przentariko and Dbanco are registered, so only Command1 and Command5 are enabled.
        EXPECT_EQ(control(c.boton)->isEnabled(), c.activo);
    }
    // A dialog that lands later is offered the next time the menu shows.
    registrarDialogo("Fa");
    // Enabling is decided each time the menu is shown, so Hide then Show picks up "Fa", registered
    // after the first show.
    menu().Hide();
    menu().Show();
    EXPECT_TRUE(control("Command6")->isEnabled());
}

TEST_F(Inicio, UnBotonMuestraSuDialogoYEscondeElMenu) {
    registrarDialogo("Przentariko");
    menu().Show();
    pulsar("Command1");
    // loaded returns the form only if it already exists, without creating it.
    auto* dialogo = forms::registry().loaded("Przentariko");
    ASSERT_TRUE(dialogo);
    EXPECT_TRUE(dialogo->Visible());
    EXPECT_FALSE(menu().Visible());
    EXPECT_TRUE(forms::registry().loaded("INICIO"));  // hidden, not closed

    // Hidden by its VOLVER, it comes back with what was typed.
    forms::control<QLineEdit>(dialogo, "caja")->setText("7777");
    QTest::mouseClick(forms::control(dialogo, "VOLVER"), Qt::LeftButton);
    EXPECT_TRUE(menu().Visible());
    EXPECT_FALSE(dialogo->Visible());
    pulsar("Command1");
    EXPECT_EQ(forms::control<QLineEdit>(&forms::form("Przentariko"), "caja")->text(), "7777");

    // Closed, it comes back with its defaults.
    forms::form("Przentariko").UserClose();
    // purge drops the closed dialog, so the next click builds a new one and its onLoad writes
    // "10000".
    forms::registry().purge();
    menu().Show();
    pulsar("Command1");
    EXPECT_EQ(forms::control<QLineEdit>(&forms::form("Przentariko"), "caja")->text(), "10000");
}

TEST_F(Inicio, EnlacesAbrenSusDirecciones) {
    menu().Show();
    pulsar("Label11");
    pulsar("Label7");
    pulsar("Label8");
    EXPECT_EQ(abiertos, (QStringList{"https://www.brexo.example/", "https://www.brexo.example/soporte",
                                     "mailto:soporte@brexo.example"}));
    EXPECT_TRUE(menu().Visible());
}

TEST_F(Inicio, SalirPasaPorLaPreguntaDelDibujo) {
    menu().Show();
    permitirSalida = false;  // the user cancels the question about unsaved work
    pulsar("Command7");
    // The exit button asks the handler once; on false the menu stays loaded and visible.
    EXPECT_EQ(peticionesSalida, 1);
    EXPECT_TRUE(menu().Visible());

    EXPECT_FALSE(menu().UserClose());  // the title bar's close box, cancelled too
    EXPECT_EQ(peticionesSalida, 2);
    EXPECT_TRUE(forms::registry().loaded("INICIO"));
    EXPECT_TRUE(menu().Visible());

    permitirSalida = true;
    // With the handler answering true, the close box unloads the menu from the registry.
    EXPECT_TRUE(menu().UserClose());
    EXPECT_EQ(peticionesSalida, 3);
    EXPECT_FALSE(forms::registry().loaded("INICIO"));
}

TEST_F(Inicio, EscNoTerminaElPrograma) {
    permitirSalida = true;
    menu().Show();
    QTest::keyClick(&menu(), Qt::Key_Escape);
    // Esc never reaches the exit handler, even though it would allow the exit, and the menu stays
    // loaded and visible.
    EXPECT_EQ(peticionesSalida, 0);
    EXPECT_TRUE(forms::registry().loaded("INICIO"));
    EXPECT_TRUE(menu().Visible());
}

}  // namespace
