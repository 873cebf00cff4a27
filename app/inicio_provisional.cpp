/*
 * Builds the start form registered as "INICIO": a fixed-size window with a banner and a "SALIR"
 * button. Both that button and a user's close of the window end the program through
 * forms::terminarPrograma.
 */
#include "app/inicio_provisional.h"

#include "platform/forms/controls.h"
#include "platform/forms/events.h"
#include "platform/forms/program.h"

namespace programa {

InicioProvisional::InicioProvisional() : forms::Form("INICIO") {
    Caption("BREXO S.A. PROGRAMAS DE DIBUJO");
    SizeTwips(6000, 2400);
    setFont(forms::fuente("MS Sans Serif", 12, true));
    forms::bannerStyle(forms::addLabel(this, "Label4", "PROGRAMAS DE DIBUJO", 240, 240, 5400, 735));
    auto* salir = forms::addButton(this, "Command7", "SALIR", 1200, 1200, 3555, 850);
    forms::onClick(salir, this, [] { forms::terminarPrograma(); });
}

bool InicioProvisional::onQueryUnload(forms::CloseReason reason) {
    // Closing the start menu ends the program, as its "SALIR" does.
    if (reason == forms::CloseReason::User) return forms::terminarPrograma();
    // Any other close reason lets the form go without passing through the program's exit.
    return true;
}

}  // namespace programa
