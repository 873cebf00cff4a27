// Facade-gap editor: the gaps between the facade columns of one nave, one
// column of boxes per facade, rebuilt at every showing.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include "estado/EstadoPrograma.h"
#include "platform/forms/all.h"

class Przentariko4 : public forms::Form {
public:
    explicit Przentariko4(EstadoPrograma& estado);

protected:
    void onLoad() override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void anadir(int lado);
    void quitar(int lado);
    void continuar();
    // Stores facade LADO's boxes and checks their sum; false keeps the editor open.
    bool guardarFachada(int lado);
    void actualizarBotones();
    QLineEdit* caja(int k, int lado);

    EstadoPrograma& estado_;
    forms::Label* Texto = nullptr;
    QPushButton* CommandButton3 = nullptr;
    QPushButton* CommandButton4 = nullptr;
    QPushButton* CommandButton5 = nullptr;
    QPushButton* CommandButton6 = nullptr;
    QPushButton* CommandButton7 = nullptr;
};
