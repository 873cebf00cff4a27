// The scenario driver itself: how lines are read, and how steps pass or
// stop the run at the right line.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/scenarios/driver.h"

TEST(ScenarioWords, QuotesBlanksAndLineBreaks) {
    struct Caso {
        QString linea;
        std::optional<QStringList> palabras;
    };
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
        EXPECT_EQ(escenario::palabras(c.linea), c.palabras);
    }
}

TEST(ScenarioWords, CommentsAndBlankLinesAreSkippedAndLinesNumbered) {
    const auto pasos = escenario::leer("# comment\n\nexpect-visible INICIO\r\n   # indented comment\nsave a.dxf\n");
    ASSERT_EQ(pasos.size(), 2u);
    EXPECT_EQ(pasos[0].linea, 3);
    EXPECT_EQ(pasos[1].linea, 5);
    EXPECT_EQ(pasos[1].palabras, (QStringList{"save", "a.dxf"}));
    EXPECT_THROW(escenario::leer("ok\nanswer OK \"open"), std::runtime_error);
}

// Whole runs against the real program: each scenario either passes or stops
// at the line given, with the reason.
TEST(ScenarioRuns, PassOrStopAtTheFailingLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        QFile roto(dir.filePath("roto.dxf"));
        ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
        roto.write("esto no es un dibujo\n");
    }
    struct Caso {
        const char* nombre;
        const char* texto;
        int lineaFallo;  // 0: passes
        const char* porque;
    };
    const Caso casos[] = {
        {"start state", "expect-visible INICIO\nexpect-entities 0\nexpect-no-pending\n", 0, ""},
        {"wrong state", "expect-visible INICIO\nexpect-hidden INICIO\n", 2, "is visible"},
        {"unknown form", "click NADA Command1\n", 1, "there is no form NADA"},
        {"unknown control", "\nclick INICIO NoHay\n", 2, "has no control NoHay"},
        {"unknown step", "jump INICIO\n", 1, "unknown step"},
        {"message box with nothing queued", "open roto.dxf\nexpect-visible INICIO\n", 1,
         "a message box with nothing queued"},
        {"failed open answered, drawing kept", "answer OK\nopen roto.dxf\nexpect-entities 0\nexpect-no-pending\n", 0,
         ""},
        {"answer never used", "answer OK\nexpect-no-pending\n", 2, "not used: answer at line 1"},
        {"save and audit", "save salida/vacio.dxf\nsnapshot salida/vacio.png\n", 0, ""},
        {"pick never asked", "pick-point 0 0\nexpect-no-pending\n", 2, "pick at line 1"},
        {"exit through the start menu", "click INICIO Command7\n", 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        escenario::Ajustes a;
        a.carpetaEscenario = dir.path();
        a.carpetaSalida = dir.filePath("out");
        a.auditor = QString::fromUtf8(BREXO_AUDIT_SCRIPT);
        a.limiteSegundos = 30;
        const auto r = escenario::ejecutar(escenario::leer(c.texto), a);
        if (c.lineaFallo == 0) {
            EXPECT_TRUE(r.ok) << r.mensaje.toStdString();
        } else {
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.mensaje.startsWith(QString("line %1:").arg(c.lineaFallo))) << r.mensaje.toStdString();
            EXPECT_TRUE(r.mensaje.contains(c.porque)) << r.mensaje.toStdString();
        }
    }
    EXPECT_TRUE(QFile::exists(dir.filePath("out/salida/vacio.dxf")));
    EXPECT_TRUE(QFile::exists(dir.filePath("out/salida/vacio.png")));
}
