// What every generator's main dialog with a chain does the same way: its
// buttons wired (CONTINUAR to the plan's chain, VOLVER, AYUDA and the web
// link), the start menu shown when the user closes it or goes back, and the
// drawing step that closes the dialog and brings it back. Each plan's dialog
// lays out its own controls and runs its own chain.
#pragma once

#include <QAbstractButton>
#include <QString>
#include <functional>

#include "platform/forms/all.h"

class DialogoPrincipal : public forms::Form {
protected:
    // NOMBRE is the form's name; AYUDA opens DOCUMENTOAYUDA. With
    // VOLVERCIERRA, VOLVER closes the dialog (the next visit brings the
    // defaults) instead of hiding it with what was typed.
    DialogoPrincipal(const QString& nombre, const QString& documentoAyuda, bool volverCierra = false);

    bool onQueryUnload(forms::CloseReason reason) override;

    // CONTINUAR runs continuar(); VOLVER, AYUDA and the web link WEB do the
    // same in every main dialog.
    void conectarBotones(QAbstractButton* continuarBtn, QAbstractButton* volverBtn, QAbstractButton* ayudaBtn,
                         forms::Label* web);

    // The dialog closes, DIBUJAR runs, and the dialog comes back with its
    // defaults: minimised when DIBUJAR says it drew, normal otherwise.
    void cerrarDibujarYVolver(const std::function<bool()>& dibujar);

    virtual void continuar() = 0;

private:
    void volver();

    QString nombre_;
    QString documentoAyuda_;
    bool volverCierra_ = false;
};
