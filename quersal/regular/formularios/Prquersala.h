// Main dialog of the regular QUERSAL plan: the building's values, the chain
// of per-nave dialogs and module editor, and the drawing.
#pragma once

#include "quersal/regular/formularios/principal.h"

class Prquersala : public PrincipalQuersal {
public:
    explicit Prquersala(EstadoPrograma& estado);

private:
    void continuar() override;
    bool pedirNaves(forms::Cadena& cadena);
    bool repartir();
};
