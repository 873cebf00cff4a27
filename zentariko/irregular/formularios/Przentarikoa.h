// Main dialog of the irregular ZENTARIKO plan: the values the whole building
// shares, the outline pick, and the chain that leads to the drawing.
#pragma once

#include "estado/EstadoPrograma.h"
#include "platform/forms/all.h"
#include "zentariko/regular/formularios/principal.h"

class Przentarikoa : public PrincipalZentariko {
public:
    explicit Przentarikoa(EstadoPrograma& estado);

private:
    // The run: the boxes, the outline pick, each nave's dialog, the frame
    // gaps, the drawing.
    void continuar() override;
    bool seleccionarContornoPlanta();
    bool pedirNaves(forms::Cadena& cadena);
    void dibujar(double alturaPortico);
};
