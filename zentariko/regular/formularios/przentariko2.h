// Per-nave dialog of the regular ZENTARIKO plan. Hidden, never closed, so it
// keeps its values from nave to nave and from run to run.
#pragma once

#include <QLineEdit>
#include <QListWidget>

#include "estado/EstadoPrograma.h"
#include "platform/forms/all.h"

class przentariko2 : public forms::DialogoCadena {
public:
    explicit przentariko2(EstadoPrograma& estado);
    // Caption "Nave n" and heading "NAVE n" for the nave about to be entered.
    void ponerNave(int numero);

protected:
    void onLoad() override;

private:
    void continuar();

    EstadoPrograma& estado_;
    forms::Label* Texto = nullptr;
    QLineEdit* luz = nullptr;
    QListWidget* pgrua = nullptr;
    QLineEdit* pinterf = nullptr;
    QLineEdit* longitud = nullptr;
    QLineEdit* desplaz = nullptr;
};
