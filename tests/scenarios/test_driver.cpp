// The scenario driver itself: how lines are read, and how steps pass or
// stop the run at the right line.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "kit/mensajes.h"
#include "platform/forms/all.h"
#include "platform/forms/messages.h"
#include "tests/scenarios/driver.h"

namespace {

// A scenario text that either passes (lineaFallo 0) or stops at the line
// given, with a reason that holds PORQUE.
struct CasoEscenario {
    // Label that SCOPED_TRACE attaches to any failure, so the failing case can be found among
    // many.
    const char* nombre;
    // Scenario text as a file would hold it, with lines separated by "\n"; leer numbers these
    // lines from 1.
    const char* texto;
    // Zero means the run must pass. Otherwise the message must start with "line N:" for this N.
    int lineaFallo;
    // Text that the failure message must contain somewhere; it is ignored when lineaFallo is 0.
    const char* porque;
};

// Runs the case with the settings given, within 30 s.
void correrCaso(const CasoEscenario& c, escenario::Ajustes a) {
    // The settings arrive by value, so this 30-second limit overrides whatever the caller set
    // without changing the caller's copy.
    a.limiteSegundos = 30;
    // leer runs unguarded, so a case text with an unterminated quote throws out of here instead of
    // yielding a Resultado.
    const auto r = escenario::ejecutar(escenario::leer(c.texto), a);
    if (c.lineaFallo == 0) {
        EXPECT_TRUE(r.ok) << r.mensaje.toStdString();
    } else {
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.mensaje.startsWith(QString("line %1:").arg(c.lineaFallo))) << r.mensaje.toStdString();
        EXPECT_TRUE(r.mensaje.contains(c.porque)) << r.mensaje.toStdString();
    }
}

}  // namespace

// Each entry pairs a raw line with the words palabras must split it into, or nullopt when the line
// cannot be read.
TEST(ScenarioWords, QuotesBlanksAndLineBreaks) {
    struct Caso {
        QString linea;
        std::optional<QStringList> palabras;
    };
    // The cases cover several blanks collapsing between words, an empty quoted word kept as "",
    // escaped quotes kept inside a word, and an unclosed quote.
    const Caso casos[] = {
        {"click INICIO Command1", QStringList{"click", "INICIO", "Command1"}},
        {"  type  F   luz   30000  ", QStringList{"type", "F", "luz", "30000"}},
        {R"(answer OK "el valor introducido no es correcto")",
         QStringList{"answer", "OK", "el valor introducido no es correcto"}},
        {R"(answer Yes "linea 1\nlinea 2")", QStringList{"answer", "Yes", "linea 1\nlinea 2"}},
        {R"(type F caja "")", QStringList{"type", "F", "caja", ""}},
        {R"(type F caja "dice \"hola\"")", QStringList{"type", "F", "caja", "dice \"hola\""}},
        {R"(answer OK "sin cerrar)", std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linea.toStdString());
        // Comparing optionals also checks the failure case, since nullopt equals only nullopt.
        EXPECT_EQ(escenario::palabras(c.linea), c.palabras);
    }
}

TEST(ScenarioWords, CommentsAndBlankLinesAreSkippedAndLinesNumbered) {
    // Comments and blank lines still count toward line numbers, and the "\r\n" ending does not
    // stick to the word INICIO.
    const auto pasos =
        escenario::leer("# comment\n\nexpect-visible INICIO\r\n   # indented comment\nsave a.dxf\n");
    ASSERT_EQ(pasos.size(), 2u);
    EXPECT_EQ(pasos[0].linea, 3);
    EXPECT_EQ(pasos[1].linea, 5);
    EXPECT_EQ(pasos[1].palabras, (QStringList{"save", "a.dxf"}));
    EXPECT_THROW(escenario::leer("ok\nanswer OK \"open"), std::runtime_error);
}

// The screen a scenario needs is its first step's; the offscreen platform
// is told it as a one-screen configuration.
TEST(ScenarioWords, ScreenNamedByTheFirstStep) {
    // A leading comment is not a step, so "screen" still counts as the first step.
    EXPECT_EQ(
        escenario::pantallaPedida(escenario::leer("# laptop\nscreen 1366x768\nclick INICIO Command1\n")),
        QSize(1366, 768));
    // pantallaPedida looks only at the first step, so a later screen step names no size.
    EXPECT_EQ(escenario::pantallaPedida(escenario::leer("click INICIO Command1\nscreen 1366x768\n")),
              std::nullopt);
    // An empty step list has no first step and asks for no screen.
    EXPECT_EQ(escenario::pantallaPedida({}), std::nullopt);
    // Each bad form throws: a missing size, one number, a zero side, three parts, two separate
    // words, and an oversized width.
    for (const char* malo : {"screen\n", "screen 1366\n", "screen 1366x0\n", "screen 0x768\n",
                             "screen 1366x768x24\n", "screen 1366 768\n", "screen 999999x768\n"})
        EXPECT_THROW(escenario::pantallaPedida(escenario::leer(malo)), std::runtime_error) << malo;
    // Only the width and height entries are checked in the configuration text; its other keys are
    // left unchecked.
    const QByteArray c = escenario::configuracionPantalla(QSize(1366, 768));
    EXPECT_TRUE(c.contains("\"width\": 1366")) << c.toStdString();
    EXPECT_TRUE(c.contains("\"height\": 768")) << c.toStdString();
}

// Whole runs against the real program: each scenario either passes or stops
// at the line given, with the reason.
TEST(ScenarioRuns, PassOrStopAtTheFailingLine) {
    // One folder serves every case as the scenario folder, so "open" finds roto.dxf and
    // parcela.dxf here.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // A file that is not a drawing, so opening it raises a message box that the cases either
        // answer or leave unanswered.
        QFile roto(dir.filePath("roto.dxf"));
        ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
        roto.write("esto no es un dibujo\n");
    }
    // parcela_en_L.dxf must sit beside the test executable; if the copy fails, the assertion stops
    // the whole test before any case runs.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/parcela_en_L.dxf",
                            dir.filePath("parcela.dxf")));
    // Cases run in this order against one folder. The save case's files outlive its run and are
    // checked after the loop.
    const CasoEscenario casos[] = {
        {"start state", "expect-visible INICIO\nexpect-entities 0\nexpect-no-pending\n", 0, ""},
        {"wrong state", "expect-visible INICIO\nexpect-hidden INICIO\n", 2, "is visible"},
        {"unknown form", "click NADA Command1\n", 1, "there is no form NADA"},
        {"unknown control", "\nclick INICIO NoHay\n", 2, "has no control NoHay"},
        {"unknown step", "jump INICIO\n", 1, "unknown step"},
        {"message box with nothing queued", "open roto.dxf\nexpect-visible INICIO\n", 1,
         "a message box with nothing queued"},
        {"failed open answered, drawing kept",
         "answer OK\nopen roto.dxf\nexpect-entities 0\nexpect-no-pending\n", 0, ""},
        {"answer never used", "answer OK\nexpect-no-pending\n", 2, "not used: answer at line 1"},
        {"save and audit", "save salida/vacio.dxf\nsnapshot salida/vacio.png\n", 0, ""},
        {"pick never asked", "pick-point 0 0\nexpect-no-pending\n", 2, "pick at line 1"},
        {"exit through the start menu", "click INICIO Command7\n", 0, ""},
        // A drawing minimises the dialog; the user restores it; offscreen the
        // states are read from the form at once.
        {"minimised, restored, normal",
         "click INICIO Command5\nexpect-normal Dbanco\nclick Dbanco CommandButton1\nexpect-minimized Dbanco\n"
         "restore Dbanco\nexpect-normal Dbanco\nexpect-minimized Dbanco\n",
         7, "form Dbanco is visible"},
        {"restore of a hidden form", "restore Dbanco\n", 1, "form Dbanco is not"},
        {"screen", "screenshot salida/pantalla.png\n", 0, ""},
        // The tests' offscreen screen is Qt's default, 800 by 800.
        {"screen of the size named", "screen 800x800\n", 0, ""},
        {"screen of another size", "expect-visible INICIO\nscreen 1366x768\n", 2, "the screen is 800x800"},
        {"control in sight", "click INICIO Command5\nexpect-reachable Dbanco CommandButton1\n", 0, ""},
        {"form wider than the screen", "expect-reachable INICIO Command1\n", 1, "beyond the screen's"},
        {"control on a hidden form", "expect-reachable Przentariko CommandButton1\n", 1, "is not loaded"},
        // The message comes inside the pick, and the chain goes on into its
        // first sub-dialog's wait: the run still stops at once.
        {"wrong message inside a chain",
         "open parcela.dxf\nclick INICIO Command4\npick-at 60000 10000\nanswer OK \"otro texto\"\n"
         "click Przentarikoa CommandButton1\nexpect-visible przentariko2a\n",
         5, "expected \"otro texto\""},
    };
    // Each case gets fresh settings; output goes under dir/out, so "save salida/vacio.dxf" lands
    // in dir/out/salida.
    for (const CasoEscenario& c : casos) {
        SCOPED_TRACE(c.nombre);
        escenario::Ajustes a;
        a.carpetaEscenario = dir.path();
        a.carpetaSalida = dir.filePath("out");
        // Saved drawings are audited with the same script that main uses by default, so the save
        // case passes only if the audit does.
        a.auditor = QString::fromUtf8(BREXO_AUDIT_SCRIPT);
        correrCaso(c, a);
    }
    // These files exist only if save and snapshot resolved paths against carpetaSalida and created
    // the missing salida folder.
    EXPECT_TRUE(QFile::exists(dir.filePath("out/salida/vacio.dxf")));
    EXPECT_TRUE(QFile::exists(dir.filePath("out/salida/vacio.png")));
}

// The start-up that main and the driver share.
TEST(ProgramStart, RegistersTheHostAndOpensTheDrawingGiven) {
    QTemporaryDir dir;
    const QString bueno = dir.filePath("bueno.dxf");
    {
        // A drawing with one line, so opening it gives a model space count of 1.
        acad::Document d;
        d.ModelSpace().AddLine({0, 0, 0}, {10, 0, 0});
        d.SaveAs(bueno.toStdString());
    }
    const QString roto = dir.filePath("roto.dxf");
    {
        QFile f(roto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("basura");
    }
    // A drawing beside which a save that did not finish left a newer one.
    const QString conCopia = dir.filePath("plano.dxf");
    {
        // plano.dxf is saved with one line; the hidden file beside it gets a second line, making
        // it the newer drawing.
        acad::Document d;
        d.ModelSpace().AddLine({0, 0, 0}, {10, 0, 0});
        d.SaveAs(conCopia.toStdString());
        d.ModelSpace().AddLine({0, 0, 0}, {0, 10, 0});
        d.SaveAs(dir.filePath(".brexoabcdefgh.plano.dxf").toStdString());
    }
    // A drawing whose save stopped halfway: its complete drawing beside it.
    const QString aMedias = dir.filePath("a_medias.dxf"),
                  completo = dir.filePath(".brexoabcdefgh.a_medias.dxf");
    {
        // The complete drawing holds three lines, so taking it gives a count of 3, and declining
        // leaves an empty drawing with 0.
        acad::Document d;
        d.ModelSpace().AddLine({0, 0, 0}, {10, 0, 0});
        d.ModelSpace().AddLine({0, 0, 0}, {0, 10, 0});
        d.ModelSpace().AddLine({0, 0, 0}, {10, 10, 0});
        d.SaveAs(completo.toStdString());
        QFile f(aMedias);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The half-saved file is a marker line, then the byte length of the complete file's path,
        // then that path, then the start of a DXF section.
        f.write(QByteArray("!brexo: guardado sin terminar; el dibujo completo está en:\n") +
                QByteArray::number(completo.toUtf8().size()) + "\n" + completo.toUtf8() + "\n  0\nSECTION\n");
    }
    struct Caso {
        const char* como;
        QString dxf;
        int entidades;
        bool mensaje;
        // The answer is queued only when mensaje is set. Ok is the default, and Saved is compared
        // against Yes, so only the Yes case expects an unsaved drawing.
        forms::Answer respuesta = forms::Answer::Ok;
    };
    const Caso casos[] = {
        {"empty drawing", "", 0, false},
        {"drawing given", bueno, 1, false},
        {"drawing that cannot be read: message, empty drawing", roto, 0, true},
        {"missing drawing: message, empty drawing", dir.filePath("no.dxf"), 0, true},
        // The copy beside is settled there: Cancel keeps both.
        {"drawing with a newer one a stopped save left beside it: told", conCopia, 1, true,
         forms::Answer::Cancel},
        {"drawing a save stopped halfway through: its complete one offered, not taken", aMedias, 0, true,
         forms::Answer::No},
        {"drawing a save stopped halfway through: its complete one opened in its place", aMedias, 3, true,
         forms::Answer::Yes},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        forms::ScriptedMessages mensajes;
        // Exactly one answer is queued when one message is expected; the shown count below holds
        // the program to that single box.
        if (c.mensaje) mensajes.answer(c.respuesta);
        programa::Opciones op;
        op.dxf = c.dxf;
        // iniciar returns an owner; resetting it later tears the program down and unregisters its
        // objects.
        auto p = programa::iniciar(op);
        EXPECT_EQ(p->dibujo().ModelSpace().Count(), c.entidades);
        // The complete drawing opened in the file's place is not saved there yet.
        EXPECT_EQ(p->dibujo().Saved(), c.respuesta != forms::Answer::Yes);
        if (c.respuesta == forms::Answer::Yes) {
            EXPECT_EQ(p->dibujo().FullName(), aMedias.toStdString());
        }
        EXPECT_EQ(mensajes.shown().size(), c.mensaje ? 1 : 0);
        EXPECT_TRUE(mensajes.failures().isEmpty());
        // Version "16.2" yields both the versioned and the bare ProgId, and both resolve to the
        // same application object.
        for (const char* id : {"Autocad.Application.16", "Autocad.Application"})
            EXPECT_EQ(acad::registry::GetObject(id), p->app) << id;
        // Only the running version's ProgId is registered, so a lookup under major version 15
        // throws.
        EXPECT_THROW(acad::registry::GetObject("Autocad.Application.15"), acad::Error);
        EXPECT_EQ(p->app->Version(), "16.2");
        EXPECT_EQ(p->app->GetPickService(), static_cast<acad::PickService*>(p->ventana.get()));
        EXPECT_TRUE(p->ventana->isVisible());
        ASSERT_NE(forms::registry().loaded("INICIO"), nullptr);
        EXPECT_TRUE(forms::registry().loaded("INICIO")->isVisible());
        p.reset();
        // The registration lasts only as long as the program, so after reset the bare ProgId no
        // longer resolves.
        EXPECT_THROW(acad::registry::GetObject("Autocad.Application"), acad::Error);
    }
}

// The drawing routines' messages reach the message boxes from start-up on,
// whatever forms are registered, and no longer once the program is gone.
TEST(ProgramStart, RoutineMessagesGoToTheMessageBoxes) {
    forms::ScriptedMessages mensajes;
    // Answers are used in order: Ok for a box whose text must be exactly "error", then Yes for the
    // next box with any text.
    mensajes.answer(forms::Answer::Ok, QString("error"));
    mensajes.answer(forms::Answer::Yes);
    programa::Opciones op;
    // Neither the drawing window nor INICIO is shown, so the messages reach the boxes without any
    // form on screen.
    op.mostrarVentana = false;
    op.mostrarInicio = false;
    auto p = programa::iniciar(op);
    // The Ok answer comes back to the routine as Aceptar, and the Yes answer as Si.
    EXPECT_EQ(mostrarAviso("error"), RespuestaMensaje::Aceptar);
    EXPECT_EQ(mostrarAviso("¿Seguro?", BotonesMensaje::SiNo), RespuestaMensaje::Si);
    EXPECT_TRUE(mensajes.failures().isEmpty()) << mensajes.failures().join("; ").toStdString();
    EXPECT_EQ(mensajes.pending(), 0);
    p.reset();
    // Once the program is gone, the question gets No without reaching the queue, so only the two
    // earlier boxes are counted as shown.
    EXPECT_EQ(mostrarAviso("¿Seguro?", BotonesMensaje::SiNo), RespuestaMensaje::No);
    EXPECT_EQ(mensajes.shown().size(), 2);
}

TEST(ProgramStart, ProgIdsFollowTheVersion) {
    // The part of the version before the dot becomes the suffix: "15.0" gives ".15". An empty
    // version gives only the bare ProgId.
    EXPECT_EQ(programa::progIdsPara("16.2"), (QStringList{"Autocad.Application.16", "Autocad.Application"}));
    EXPECT_EQ(programa::progIdsPara("15.0"), (QStringList{"Autocad.Application.15", "Autocad.Application"}));
    EXPECT_EQ(programa::progIdsPara(""), QStringList{"Autocad.Application"});
}

namespace {

// A form of the test's own that asks the drawing for picks, as the
// generators do, and shows what came back.
class FormaPicks : public forms::Form {
public:
    FormaPicks() : forms::Form("PRUEBA_PICK") {
        auto* resultado = forms::addLabel(this, "resultado", "", 0, 0, 3000, 300);
        auto* entidad = forms::addButton(this, "entidad", "Entidad", 0, 400, 1500, 400);
        auto* punto = forms::addButton(this, "punto", "Punto", 1600, 400, 1500, 400);
        // The application is looked up on each click, so each pick goes to the program that the
        // current run started.
        auto doc = [] { return acad::registry::GetObject("Autocad.Application")->ActiveDocument(); };
        forms::onClick(entidad, this, [=] {
            acad::EntityPtr e;
            acad::Point p;
            try {
                // A cancelled pick arrives as an acad::Error, which the label shows as "cancelado"
                // rather than an object name.
                doc()->Utility().GetEntity(e, p, "Designe una linea");
                resultado->setText(QString::fromStdString(e->ObjectName()));
            } catch (const acad::Error&) {
                resultado->setText("cancelado");
            }
        });
        forms::onClick(punto, this, [=] {
            try {
                const acad::Point p = doc()->Utility().GetPoint("Punto");
                // The point is shown as "x,y", so "pick-point 3 4" expects "3,4".
                resultado->setText(QString("%1,%2").arg(p.x).arg(p.y));
            } catch (const acad::Error&) {
                resultado->setText("cancelado");
            }
        });
    }
};

}  // namespace

TEST(ScenarioRuns, PicksAreAnsweredFromTheQueue) {
    QTemporaryDir dir;
    {
        acad::Document d;
        // The line runs from 0,0 to 100,0. "pick-at 50 0.1" lies 0.1 off it and finds it; "50 40"
        // lies 40 off it and finds nothing.
        d.ModelSpace().AddLine({0, 0, 0}, {100, 0, 0});
        d.SaveAs(dir.filePath("linea.dxf").toStdString());
    }
    const CasoEscenario casos[] = {
        {"entity, point and cancel",
         "open linea.dxf\n"
         "pick-at 50 0.1\nclick PRUEBA_PICK entidad\nexpect-text PRUEBA_PICK resultado AcDbLine\n"
         "pick-point 3 4\nclick PRUEBA_PICK punto\nexpect-text PRUEBA_PICK resultado 3,4\n"
         "pick-cancel\nclick PRUEBA_PICK entidad\nexpect-text PRUEBA_PICK resultado cancelado\n"
         "expect-no-pending\n",
         0, ""},
        {"nothing queued", "open linea.dxf\nclick PRUEBA_PICK entidad\n", 2,
         "a pick with nothing queued: \"Designe una linea\""},
        {"nothing at the point", "open linea.dxf\npick-at 50 40\nclick PRUEBA_PICK entidad\n", 3,
         "no entity at 50, 40"},
        {"a point queued for an entity pick", "pick-point 1 1\nclick PRUEBA_PICK entidad\n", 2,
         "asks for an entity"},
    };
    for (const CasoEscenario& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Registered afresh for each run; the zero timer fires only once the run's event loop
        // turns, so the form is shown inside the run.
        forms::registry().registrar("PRUEBA_PICK", [] { return std::make_unique<FormaPicks>(); });
        QTimer::singleShot(0, [] { forms::form("PRUEBA_PICK").Show(); });
        escenario::Ajustes a;
        a.carpetaEscenario = dir.path();
        correrCaso(c, a);
    }
}

namespace {

// A two-dialog chain of the test's own: CONTINUAR of CADENA_A shows
// CADENA_B and waits until CADENA_A is visible again, as the generators'
// chains do; B's VOLVER closes B and shows A.
class CadenaA : public forms::Form {
public:
    CadenaA() : forms::Form("CADENA_A") {
        auto* estado = forms::addLabel(this, "estado", "", 0, 0, 3000, 300);
        auto* continuar = forms::addButton(this, "continuar", "CONTINUAR", 0, 400, 1500, 400);
        // CONTINUAR shows B, hides A, then blocks in waitUntilVisible while the scenario's later
        // steps keep playing; the label records how the wait ended.
        forms::onClick(continuar, this, [this, estado] {
            forms::form("CADENA_B").Show();
            Hide();
            const auto r = forms::waitUntilVisible("CADENA_A");
            estado->setText(r == forms::WaitResult::Visible ? "fin" : "cancelada");
        });
    }
};

class CadenaB : public forms::Form {
public:
    CadenaB() : forms::Form("CADENA_B") {
        auto* caja = forms::addTextBox(this, "caja", "1", 0, 0, 1500, 300);
        auto* volver = forms::addButton(this, "volver", "VOLVER", 0, 400, 1500, 400);
        forms::onClick(volver, this, [this, caja] {
            // Only "2" is accepted. The box starts at "1", so the first VOLVER raises the message
            // and B stays visible.
            if (caja->text() != "2") {
                forms::mostrarMensaje("el valor introducido no es correcto");
                return;
            }
            // B is unloaded before A is shown, so expect-unloaded CADENA_B holds and A's wait ends
            // with Visible, giving "fin".
            Unload();
            forms::form("CADENA_A").Show();
        });
    }
};

}  // namespace

TEST(ScenarioRuns, StepsGoOnPlayingInsideADialogChainsWait) {
    const CasoEscenario casos[] = {
        {"the chain ends by its own dialog",
         "click CADENA_A continuar\n"
         "expect-hidden CADENA_A\nexpect-visible CADENA_B\n"
         "answer OK \"el valor introducido no es correcto\"\nclick CADENA_B volver\nexpect-visible CADENA_B\n"
         "type CADENA_B caja 2\nclick CADENA_B volver\n"
         "expect-unloaded CADENA_B\nexpect-visible CADENA_A\nexpect-text CADENA_A estado fin\n",
         0, ""},
        {"a failure inside the wait names its line", "click CADENA_A continuar\nclick CADENA_B volver\n", 2,
         "a message box with nothing queued: \"el valor introducido no es correcto\""},
        {"a hidden form cannot be clicked", "click CADENA_A continuar\nclick CADENA_A continuar\n", 2,
         "form CADENA_A is not visible"},
        {"the run may end while the chain waits", "click CADENA_A continuar\nexpect-visible CADENA_B\n", 0,
         ""},
    };
    for (const CasoEscenario& c : casos) {
        SCOPED_TRACE(c.nombre);
        forms::registry().registrar("CADENA_A", [] { return std::make_unique<CadenaA>(); });
        forms::registry().registrar("CADENA_B", [] { return std::make_unique<CadenaB>(); });
        QTimer::singleShot(0, [] { forms::form("CADENA_A").Show(); });
        escenario::Ajustes a;
        // These cases open and save no files, so the system temporary folder serves as the
        // scenario folder.
        a.carpetaEscenario = QDir::tempPath();
        correrCaso(c, a);
        // After each run, including the one that ends while A still waits, no wait may be left
        // open.
        EXPECT_EQ(forms::activeWaits(), 0);
    }
}
