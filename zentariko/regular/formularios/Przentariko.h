// Main dialog of the regular ZENTARIKO plan: the values the whole building
// shares, and the chain that leads to the drawing.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "estado/EstadoPrograma.h"
#include "platform/forms/all.h"

class Przentariko : public forms::Form {
public:
    explicit Przentariko(EstadoPrograma& estado);

protected:
    void onLoad() override;
    bool onQueryUnload(forms::CloseReason reason) override;

private:
    // The main dialog's boxes, once every one of them was checked.
    struct Datos {
        double alturaPortico = 0;
        double alturaTexto = 0;
        int16_t porticos = 0;
        int16_t naves = 0;
        int16_t pendiente = 0;
    };

    // The chain: the boxes, each nave's dialogs, the frame gaps, the drawing.
    void continuar();
    std::optional<Datos> leerDatos();
    void guardarDatos(const Datos& datos);
    bool pedirNaves(forms::Cadena& cadena);
    void guardarNave(int i);
    bool repartirPorticos();
    void dibujar(double alturaPortico);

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
