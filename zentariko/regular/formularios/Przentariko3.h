// Frame-gap editor: the gaps between consecutive portal frames, which must
// add up to the building's length.
#pragma once

#include "estado/EstadoPrograma.h"
#include "kit/formularios/editor_huecos.h"
#include "platform/forms/all.h"

class Przentariko3 : public forms::DialogoCadena {
public:
    explicit Przentariko3(EstadoPrograma& estado);

protected:
    void onLoad() override;

private:
    void continuar();

    EstadoPrograma& estado_;
    EditorHuecos editor_;
};
