// Per-nave dialog of the regular QUERSAL plan: span, crane and its tonnes,
// length and offset of one nave. Hidden after each nave, so the next one
// starts from what was typed last.
#pragma once

#include "quersal/regular/formularios/dialogo_nave.h"

class Prquersal2a : public DialogoNaveQuersal {
public:
    explicit Prquersal2a(EstadoPrograma& estado);

protected:
    void onLoad() override;

private:
    void continuar() override;

    QLineEdit* longitud = nullptr;
    QLineEdit* desplaz = nullptr;
};
