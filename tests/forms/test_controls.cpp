// Controls by name, in twips, created and removed at run time.
#include <QTest>

#include "test_forms.h"

// Twips become pixels at 15 to one, as the expected rectangles show: the box's 150, 300, 1080 and
// 360 give 10, 20, 72 and 24.
TEST_F(FormsTest, ControlsArePlacedInTwipsAndFoundByName) {
    forms::Form f("Rejilla");
    auto* marco = forms::addFrame(&f, "Frame1", "", 120, 2640, 4440, 2160, false);
    auto* altura = forms::addTextBox(marco, "ALTURA", "10000", 150, 300, 1080, 360);
    auto* enlace = forms::addLinkLabel(&f, "Label11", "www.ejemplo.es", 360, 2520, 2655, 375);
    auto* lista = forms::addListBox(&f, "pgrua", 0, 0, 1200, 600);
    lista->addItems({"No", "Si"});
    lista->setCurrentRow(0);
    auto* opcion = forms::addOptionButton(&f, "op1", "Uno", 0, 0, 0, 0);

    EXPECT_EQ(forms::control(&f, "ALTURA"), altura);  // inside a frame
    // The box's place is relative to its frame, not the form, though control() still finds it from
    // the form.
    EXPECT_EQ(altura->geometry(), QRect(10, 20, 72, 24));
    EXPECT_EQ(marco->geometry(), QRect(8, 176, 296, 144));
    EXPECT_TRUE(enlace->font().underline());
    EXPECT_EQ(enlace->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(enlace->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // A list box's text is its current row's item, here row 0, "No"; an option button's text is
    // its caption, even at zero size.
    EXPECT_EQ(forms::controlText(lista), "No");
    EXPECT_EQ(forms::controlText(opcion), "Uno");
    EXPECT_EQ(forms::controlText(altura), "10000");
    EXPECT_EQ(forms::control(&f, "nada"), nullptr);

    int clicks = 0;
    forms::onClick(enlace, &f, [&] { ++clicks; });
    f.show();
    QTest::mouseClick(enlace, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(FormsTest, RunTimeControlsAreCreatedAndRemovedByName) {
    forms::Form f("Editor");
    for (int k = 1; k <= 3; ++k) {
        // Row k sits at 300k + 400 twips; row 2 gives 1000 twips, 66.67 rounded to 67 px, and x
        // 1700 gives 113.
        forms::createControl<QLineEdit>(&f, QString("%1A").arg(k), 100, 300 * k + 400, 1500, 300);
        forms::createControl<QLineEdit>(&f, QString("%1B").arg(k), 1700, 300 * k + 400, 1500, 300);
    }
    auto* b2 = forms::control<QLineEdit>(&f, "2B");
    ASSERT_NE(b2, nullptr);
    EXPECT_EQ(b2->geometry(), QRect(113, 67, 100, 20));
    EXPECT_TRUE(forms::removeControl(&f, "3A"));
    EXPECT_FALSE(forms::removeControl(&f, "3A"));
    EXPECT_EQ(forms::control(&f, "3A"), nullptr);  // gone at once
    // The name can be used again right away.
    auto* nuevo = forms::createControl<QLineEdit>(&f, "3A", 100, 1300, 1500, 300);
    EXPECT_EQ(forms::control(&f, "3A"), nuevo);
    // Deferred deletions are flushed before counting, so six remain: six were made, 3A was removed
    // and a new 3A was made.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.findChildren<QLineEdit*>().size(), 6);
}

// A link grows to show its whole address; a plain label keeps the size its
// form gives it, however long its text (the form's layout relies on it).
TEST_F(FormsTest, OnlyLinksGrowToFitTheirText) {
    forms::Form f("Etiquetas");
    auto* enlace = forms::addLinkLabel(&f, "Label11", "x", 360, 2520, 600, 375);
    auto* etiqueta = forms::addLabel(&f, "Label1", "x", 360, 120, 600, 375);
    const QString largo = "www.una-direccion-mucho-mas-larga-que-su-etiqueta.es";
    enlace->setText(largo);
    etiqueta->setText(largo);
    QFont grande = etiqueta->font();
    grande.setPointSize(grande.pointSize() * 2);
    etiqueta->setFont(grande);
    enlace->setFont(grande);
    // The label keeps its 600 by 375 twips, 40 by 25 px, through longer text and a doubled font;
    // the link grows past its text's width but keeps its height.
    EXPECT_EQ(etiqueta->size(), QSize(40, 25));
    EXPECT_GT(enlace->width(), enlace->fontMetrics().horizontalAdvance(largo));
    EXPECT_EQ(enlace->height(), 25);
}
