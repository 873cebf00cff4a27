/*
 * Shared behaviour of the main dialogs: conectarBotones wires the four controls to continuar(),
 * volver(), the help document and the web address; closing by the user or going back shows the
 * start menu; cerrarDibujarYVolver unloads the dialog, hides a freshly loaded copy, runs the
 * drawing and then shows that copy again.
 */
#include "kit/formularios/principal.h"

#include "kit/direcciones.h"
#include "platform/forms/ayuda.h"
#include "platform/shell/shell.h"

DialogoPrincipal::DialogoPrincipal(const QString& nombre, const QString& documentoAyuda, bool volverCierra)
    : forms::Form(nombre), nombre_(nombre), documentoAyuda_(documentoAyuda), volverCierra_(volverCierra) {}

bool DialogoPrincipal::onQueryUnload(forms::CloseReason reason) {
    // Only a close made by the user shows the start menu; the unload itself is always allowed.
    if (reason == forms::CloseReason::User) forms::mostrarInicio();
    return true;
}

void DialogoPrincipal::conectarBotones(QAbstractButton* continuarBtn, QAbstractButton* volverBtn,
                                       QAbstractButton* ayudaBtn, forms::Label* web) {
    forms::onClick(continuarBtn, this, [this] { continuar(); });
    forms::onClick(volverBtn, this, [this] { volver(); });
    forms::onClick(ayudaBtn, this, [this] { forms::abrirAyuda(documentoAyuda_); });
    forms::onClick(web, this, [] { shell::abrir(direcciones::kWeb); });
}

void DialogoPrincipal::volver() {
    if (volverCierra_)
        Unload();
    else
        Hide();
    forms::mostrarInicio();
}

void DialogoPrincipal::cerrarDibujarYVolver(const std::function<bool()>& dibujar) {
    // Copied first, so nothing of this dialog is read once it has been unloaded.
    const QString nombre = nombre_;
    Unload();
    // Hiding the closed dialog loads it again with its defaults.
    forms::form(nombre).Hide();
    const bool dibujado = dibujar();
    auto& nuevo = forms::form(nombre);
    nuevo.Show();
    if (dibujado) nuevo.WindowState(forms::WindowState::Minimized);
}
