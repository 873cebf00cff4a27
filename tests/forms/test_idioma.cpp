// Qt's own texts in Spanish: the program's message boxes show "Sí / No /
// Cancelar", not Qt's English defaults.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/forms/idioma.h"
#include "platform/forms/messages.h"

namespace {

QString sinAtajo(QString t) { return t.remove(QLatin1Char('&')); }

}  // namespace

TEST(Idioma, TheProgramsMessageBoxesShowSpanishButtons) {
    ASSERT_TRUE(forms::instalarTraduccionesQt()) << "Qt's Spanish translations (qtbase_es) are not installed";
    EXPECT_TRUE(forms::instalarTraduccionesQt());  // a second call changes nothing
    struct Caso {
        forms::Buttons botones;
        QStringList textos;  // the buttons' captions, in any order
        QString pulsar;      // the button the user clicks
        forms::Answer esperada;
    };
    const Caso casos[] = {
        {forms::Buttons::Ok, {"Aceptar"}, "Aceptar", forms::Answer::Ok},
        {forms::Buttons::YesNo, {QString::fromUtf8("Sí"), "No"}, QString::fromUtf8("Sí"), forms::Answer::Yes},
        {forms::Buttons::YesNoCancel,
         {QString::fromUtf8("Sí"), "No", "Cancelar"},
         "Cancelar",
         forms::Answer::Cancel},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pulsar.toStdString());
        QStringList vistos;
        // The real box (no scripted handler): read it while it waits, then click.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            QAbstractButton* elegido = nullptr;
            for (QAbstractButton* b : box->buttons()) {
                vistos << sinAtajo(b->text());
                if (sinAtajo(b->text()) == c.pulsar) elegido = b;
            }
            if (elegido)
                elegido->click();
            else
                box->reject();
        });
        const forms::Answer a = forms::mostrarMensaje(QString::fromUtf8("¿Seguir?"), c.botones);
        vistos.sort();
        QStringList esperados = c.textos;
        esperados.sort();
        EXPECT_EQ(vistos.join(" / ").toStdString(), esperados.join(" / ").toStdString());
        EXPECT_EQ(a, c.esperada);
    }
}
