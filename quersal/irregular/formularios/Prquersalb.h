// Main dialog of the irregular QUERSAL plan: the values the whole building
// shares, the outline pick, the chain of per-nave dialogs and module editor,
// and the drawing.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <optional>

#include "estado/EstadoPrograma.h"
#include "platform/forms/all.h"

class Prquersalb : public forms::Form {
public:
    explicit Prquersalb(EstadoPrograma& estado);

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
    bool seleccionarContornoPlanta(const Datos& datos);
    bool pedirNaves(forms::Cadena& cadena);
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
