// Main dialog of the irregular QUERSAL plan: the values the whole building
// shares, the outline pick, the chain of per-nave dialogs and module editor,
// and the drawing.
#pragma once

#include "quersal/regular/formularios/principal.h"

class Prquersalb : public PrincipalQuersal {
public:
    explicit Prquersalb(EstadoPrograma& estado);

private:
    void continuar() override;
    bool seleccionarContornoPlanta(const Datos& datos);
    bool pedirNaves(forms::Cadena& cadena);
};
