// A fresh program for each dialog test of the regular ZENTARIKO plan: the
// dialog tests' program (tests/support/dialogos.h) with the ZENTARIKO
// dialogs registered.
#pragma once

#include "tests/support/dialogos.h"
#include "zentariko/regular/formularios/registro.h"

namespace banco {

using soporte::Guion;

struct Programa : soporte::ProgramaDialogos {
    void registrar() override { registrarFormulariosZentarikoRegular(estado); }
    // The start menu's button: show the main dialog.
    static void abrirPrincipal() { abrir("Przentariko"); }
};

}  // namespace banco
