// The stand-alone bench beam's dialog: profile, roof, skylight, false
// ceiling, turn, text height, module and half lengths, which part to draw.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "estado/EstadoPrograma.h"
#include "platform/forms/all.h"

class Dbanco : public forms::Form {
public:
    explicit Dbanco(EstadoPrograma& estado);

protected:
    void onLoad() override;
    bool onQueryUnload(forms::CloseReason reason) override;

private:
    void dibujar();
    void volver();
    void ayuda();
    void partirLongitud();

    EstadoPrograma& estado_;
    QComboBox* Semimodulo = nullptr;
    QRadioButton* Tipo1 = nullptr;
    QRadioButton* tipo2 = nullptr;
    QRadioButton* tipo3 = nullptr;
    QLineEdit* ltotal = nullptr;
    QLineEdit* iz = nullptr;
    QLineEdit* dch = nullptr;
    QListWidget* Tperfil = nullptr;
    QListWidget* Longitud = nullptr;
    QListWidget* Cubierta = nullptr;
    QListWidget* Lucernario = nullptr;
    QListWidget* Falsotecho = nullptr;
    QLineEdit* Inclinacion = nullptr;
    QLineEdit* Escala = nullptr;
};
