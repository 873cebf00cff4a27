// Per-nave dialog of the irregular ZENTARIKO plan: the nave's span and crane.
// The last nave takes what is left of the outline's width.
#pragma once

#include "estado/EstadoPrograma.h"
#include "kit/formularios/dialogo_nave.h"
#include "platform/forms/all.h"

class przentariko2a : public DialogoNave {
public:
    explicit przentariko2a(EstadoPrograma& estado);

protected:
    void onLoad() override;

private:
    void continuar();

    EstadoPrograma& estado_;
};
