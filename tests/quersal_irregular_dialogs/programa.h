// A fresh program for each dialog test of the irregular QUERSAL plan: the
// irregular plans' dialog program (tests/support/dialogos_contorno.h) with
// the irregular QUERSAL dialogs registered.
#pragma once

#include "quersal/irregular/formularios/registro.h"
#include "tests/support/dialogos_contorno.h"

namespace programa {

using soporte::Guion;

struct Programa : soporte::ProgramaContorno {
    void registrar() override { registrarFormulariosQuersalIrregular(estado); }
    static void abrirPrincipal() { abrir("Prquersalb"); }
    soporte::FormulariosCadena formularios() const override {
        return {"Prquersalb", "Prquersal2b", "prquersal3b"};
    }
};

}  // namespace programa
