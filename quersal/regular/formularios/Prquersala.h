// Main dialog of the regular QUERSAL plan: the building's values, the chain
// of per-nave dialogs and module editor, and the drawing.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <optional>

#include "estado/EstadoPrograma.h"
#include "platform/forms/all.h"

class Prquersala : public forms::Form {
public:
    explicit Prquersala(EstadoPrograma& estado);

protected:
    void onLoad() override;
    bool onQueryUnload(forms::CloseReason reason) override;

private:
    // The main dialog's boxes, once every one of them was checked.
    struct Datos {
        int16_t orientacion = 0;
        double longitudModulo = 0;
        double alturaNave = 0;
        double alturaTexto = 0;
        double cargaNieve = 0;
        int16_t naves = 0;
    };

    void continuar();
    std::optional<Datos> leerDatos();
    bool pedirNaves(forms::Cadena& cadena);
    bool repartir();
    void dibujar();
    void ayuda();
    void volver();

    EstadoPrograma& estado_;
    QLineEdit* Lmodulo = nullptr;
    QLineEdit* ALTURA = nullptr;
    QCheckBox* evp = nullptr;
    QCheckBox* tvp = nullptr;
    QListWidget* Orientacion = nullptr;
    QLineEdit* escala = nullptr;
    QLineEdit* nieve = nullptr;
    QLineEdit* nnaves = nullptr;
};
