// Per-nave dialog of the regular QUERSAL plan: span, crane and its tonnes,
// length and offset of one nave. Hidden after each nave, so the next one
// starts from what was typed last.
#pragma once

#include <QLineEdit>
#include <QListWidget>

#include "estado/EstadoPrograma.h"
#include "platform/forms/all.h"

class Prquersal2a : public forms::DialogoCadena {
public:
    explicit Prquersal2a(EstadoPrograma& estado);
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
    QLineEdit* Pgton = nullptr;
    QLineEdit* longitud = nullptr;
    QLineEdit* desplaz = nullptr;
};
