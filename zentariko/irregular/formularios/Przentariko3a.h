// Frame-gap editor of the irregular ZENTARIKO plan: the gaps between
// consecutive portal frames along X, which must add up to the outline's
// length.
#pragma once

#include "estado/EstadoPrograma.h"
#include "kit/formularios/editor_huecos.h"
#include "platform/forms/all.h"

class Przentariko3a : public forms::DialogoCadena {
public:
    explicit Przentariko3a(EstadoPrograma& estado);

protected:
    void onLoad() override;

private:
    void continuar();

    EstadoPrograma& estado_;
    EditorHuecos editor_;
};
