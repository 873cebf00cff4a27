// Addresses, e-mail addresses and documents of the program's folder reach
// the desktop's opener as the URLs the desktop expects.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include "platform/shell/shell.h"

// Each case gets its own recording opener for one turn of the loop, so a case that asks the
// desktop twice, or not at all, fails on its own. The last case shows that a document name with a
// leading backslash resolves to the same file in the program's folder as the name without it.
TEST(Shell, WhatReachesTheOpener) {
    const QString carpeta = QCoreApplication::applicationDirPath();
    struct Caso {
        std::function<bool()> abrir;
        QUrl esperado;
    };
    const Caso casos[] = {
        {[] { return shell::abrir("https://www.ejemplo.es/soporte"); },
         QUrl("https://www.ejemplo.es/soporte")},
        {[] { return shell::abrir("mailto:soporte@ejemplo.es"); }, QUrl("mailto:soporte@ejemplo.es")},
        {[] { return shell::abrirDocumento("ZENTARIKO.PDF"); },
         QUrl::fromLocalFile(QDir(carpeta).filePath("ZENTARIKO.PDF"))},
        {[] { return shell::abrirDocumento("\\ZENTARIKO.PDF"); },
         QUrl::fromLocalFile(QDir(carpeta).filePath("ZENTARIKO.PDF"))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado.toString().toStdString());
        QList<QUrl> pedidos;
        // The scope is destroyed at the end of each iteration, so no case sees another case's
        // requests in pedidos.
        shell::OpenerScope scope([&](const QUrl& u) {
            pedidos << u;
            return true;
        });
        EXPECT_TRUE(c.abrir());
        ASSERT_EQ(pedidos.size(), 1);
        EXPECT_EQ(pedidos[0], c.esperado);
    }
}

TEST(Shell, EmptyAddressAsksNothingAndScopesNest) {
    QStringList log;
    shell::OpenerScope exterior([&](const QUrl&) {
        log << "exterior";
        return true;
    });
    {
        shell::OpenerScope interior([&](const QUrl&) {
            log << "interior";
            return false;  // the desktop could not open it: reported, nothing else
        });
        // The innermost scope's opener is the one asked, and its false comes back as abrir's
        // result.
        EXPECT_FALSE(shell::abrir("https://a.es"));
        // A blank address returns false without asking any opener: the log ends with one
        // "interior" entry, not two.
        EXPECT_FALSE(shell::abrir("   "));
    }
    // With the inner scope gone, the outer opener answers again, and its true is returned.
    EXPECT_TRUE(shell::abrir("https://a.es"));
    EXPECT_EQ(log, (QStringList{"interior", "exterior"}));
}
