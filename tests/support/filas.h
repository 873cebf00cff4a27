// What the user sees of a gap or module editor whose rows scroll: the page
// of rows ("Filas"), whether a control is in sight, and scrolling it.
//
//   QScrollArea* filas = soporte::filas(form);
//   soporte::alFinal(filas);
//   EXPECT_TRUE(soporte::aLaVista(form, control));
//   soporte::fijosEnSuSitio(form, {{"Texto", forms::twipsRect(240, 0, 5655, 255)}});
#pragma once

#include <gtest/gtest.h>

#include <QRect>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <initializer_list>
#include <utility>

#include "platform/forms/controls.h"

namespace soporte {

// The scroll area the editor's rows lie on, or nullptr.
inline QScrollArea* filas(QWidget& form) { return forms::control<QScrollArea>(&form, "Filas"); }

// Scrolls the rows to their end, as the user drags the scroll bar down.
inline void alFinal(QScrollArea* filas) {
    filas->verticalScrollBar()->setValue(filas->verticalScrollBar()->maximum());
}

// The control's rectangle on the form.
inline QRect enFormulario(QWidget& form, QWidget* c) {
    return QRect(c->mapTo(&form, QPoint(0, 0)), c->size());
}

// Whether the whole of C is in sight: inside the form and, where it lies
// on a scrolled page, inside the part of the page shown.
inline bool aLaVista(QWidget& form, QWidget* c) {
    const QRect r = enFormulario(form, c);
    if (!form.rect().contains(r)) return false;
    for (QWidget* p = c->parentWidget(); p && p != &form; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            if (!enFormulario(form, area->viewport()).contains(r)) return false;
    return true;
}

// Whether C lies on the scrolling rows.
inline bool enLasFilas(QWidget& form, QWidget* c) {
    QScrollArea* a = filas(form);
    return a && a->isAncestorOf(c);
}

// The form's fixed controls (heading, column captions, buttons), each named
// with where it stands on the form, twips: there, off the scrolling rows and
// in sight, however far the rows are scrolled.
inline void fijosEnSuSitio(QWidget& form, std::initializer_list<std::pair<const char*, QRect>> fijos) {
    for (const auto& [nombre, sitio] : fijos) {
        QWidget* w = forms::control(&form, nombre);
        ASSERT_NE(w, nullptr) << nombre;
        EXPECT_FALSE(enLasFilas(form, w)) << nombre;
        EXPECT_EQ(enFormulario(form, w), sitio) << nombre;
        EXPECT_TRUE(aLaVista(form, w)) << nombre;
    }
}

}  // namespace soporte
