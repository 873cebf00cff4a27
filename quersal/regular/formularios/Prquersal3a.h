// Module editor of the regular QUERSAL plan: one row per module, its
// skylight half-module on the left and its blind half-module on the right;
// accepted only when the row adds up to its length.
#pragma once

#include <QPushButton>

#include "estado/EstadoPrograma.h"
#include "kit/formularios/editor_huecos.h"
#include "platform/forms/all.h"

class Prquersal3a : public forms::DialogoCadena {
public:
    explicit Prquersal3a(EstadoPrograma& estado);

protected:
    void onLoad() override;

private:
    void anadir();
    void borrar();
    void continuar();
    void actualizarBotones();

    EstadoPrograma& estado_;
    EditorHuecos editor_;
    QPushButton* anadirBtn_ = nullptr;
    QPushButton* borrarBtn_ = nullptr;
};
