// Main dialog of the regular ZENTARIKO plan: the values the whole building
// shares, and the chain that leads to the drawing.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "estado/EstadoPrograma.h"
#include "platform/forms/all.h"

class Przentariko : public forms::Form {
public:
    explicit Przentariko(EstadoPrograma& estado);

protected:
    void onLoad() override;
    bool onQueryUnload(forms::CloseReason reason) override;

private:
    void continuar();
    void ayuda();
    void volver();

    EstadoPrograma& estado_;
    QLineEdit* ALTURA = nullptr;
    QCheckBox* ALI = nullptr;
    QCheckBox* pex = nullptr;
    QLineEdit* pinter = nullptr;
    QLineEdit* escala = nullptr;
    QLineEdit* nnaves = nullptr;
    QLineEdit* pendiente = nullptr;
};
