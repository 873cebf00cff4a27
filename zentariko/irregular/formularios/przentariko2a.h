// Per-nave dialog of the irregular ZENTARIKO plan: the nave's span and crane.
// The last nave takes what is left of the outline's width.
#pragma once

#include <QLineEdit>
#include <QListWidget>

#include "estado/EstadoPrograma.h"
#include "platform/forms/all.h"

class przentariko2a : public forms::DialogoCadena {
public:
    explicit przentariko2a(EstadoPrograma& estado);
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
};
