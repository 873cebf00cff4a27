// Per-nave dialog of the regular ZENTARIKO plan. Hidden, never closed, so it
// keeps its values from nave to nave and from run to run.
#pragma once

#include <QLineEdit>

#include "estado/EstadoPrograma.h"
#include "kit/formularios/dialogo_nave.h"
#include "platform/forms/all.h"

class przentariko2 : public DialogoNave {
public:
    explicit przentariko2(EstadoPrograma& estado);

protected:
    void onLoad() override;

private:
    void continuar();

    EstadoPrograma& estado_;
    QLineEdit* pinterf = nullptr;
    QLineEdit* longitud = nullptr;
    QLineEdit* desplaz = nullptr;
};
