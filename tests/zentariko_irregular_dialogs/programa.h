// A fresh program for each dialog test of the irregular ZENTARIKO plan: the
// irregular plans' dialog program (tests/support/dialogos_contorno.h) with
// the irregular ZENTARIKO dialogs registered.
#pragma once

#include "tests/support/dialogos_contorno.h"
#include "zentariko/irregular/formularios/registro.h"

namespace programa {

using soporte::Guion;

struct Programa : soporte::ProgramaContorno {
    void registrar() override { registrarFormulariosZentarikoIrregular(estado); }
    static void abrirPrincipal() { abrir("Przentarikoa"); }
    soporte::FormulariosCadena formularios() const override {
        return {"Przentarikoa", "przentariko2a", "Przentariko3a"};
    }
};

}  // namespace programa
