// Main dialog of the irregular ZENTARIKO plan: the values the whole building
// shares, the outline pick, and the chain that leads to the drawing.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <optional>

#include "estado/EstadoPrograma.h"
#include "platform/forms/all.h"

class Przentarikoa : public forms::Form {
public:
    explicit Przentarikoa(EstadoPrograma& estado);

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

    // The run: the boxes, the outline pick, each nave's dialog, the frame
    // gaps, the drawing.
    void continuar();
    std::optional<Datos> leerDatos();
    void guardarDatos(const Datos& datos);
    bool seleccionarContornoPlanta();
    bool pedirNaves(forms::Cadena& cadena);
    void dibujar(double alturaPortico);

    void ayuda();
    void volver();

    EstadoPrograma& estado_;
    QLineEdit* ALTURA = nullptr;
    QCheckBox* pex = nullptr;
    QCheckBox* ALI = nullptr;
    QLineEdit* pinter = nullptr;
    QLineEdit* escala = nullptr;
    QLineEdit* nnaves = nullptr;
    QLineEdit* pendiente = nullptr;
};
