// Main dialog of the regular ZENTARIKO plan: the values the whole building
// shares, and the chain that leads to the drawing.
#pragma once

#include "estado/EstadoPrograma.h"
#include "platform/forms/all.h"
#include "zentariko/regular/formularios/principal.h"

class Przentariko : public PrincipalZentariko {
public:
    explicit Przentariko(EstadoPrograma& estado);

private:
    // The chain: the boxes, each nave's dialogs, the frame gaps, the drawing.
    void continuar() override;
    bool pedirNaves(forms::Cadena& cadena);
    void guardarNave(int i);
    bool repartirPorticos();
    void dibujar(double alturaPortico);
};
