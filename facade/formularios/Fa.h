// The facade section's dialog: gable case, bench-beam length, column,
// wall, overhang, sheet type and false terrace over three sketches.
#pragma once

#include <QComboBox>
#include <QLineEdit>

#include "estado/EstadoPrograma.h"
#include "platform/forms/all.h"

class Fa : public forms::Form {
public:
    explicit Fa(EstadoPrograma& estado);

protected:
    void onLoad() override;
    bool onQueryUnload(forms::CloseReason reason) override;

private:
    void mostrarCaso();
    void anchoDeCasos();
    void elegirPerfil();
    void dibujar();
    void volver();
    void ayuda();

    EstadoPrograma& estado_;
    QComboBox* cas = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QComboBox* ComboBox4 = nullptr;
    QLineEdit* ap = nullptr;
    QLineEdit* alt = nullptr;
    QLineEdit* altm = nullptr;
    QLineEdit* vp = nullptr;
    QLineEdit* EM = nullptr;
    QLineEdit* DM = nullptr;
    QWidget* c[4] = {};
};
