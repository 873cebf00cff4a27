// Facade-gap editor: the gaps between the facade columns of one nave, one
// column of boxes per facade, rebuilt at every showing; the rows scroll
// beside the buttons when the form would not fit the screen.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include "estado/EstadoPrograma.h"
#include "kit/formularios/editor_huecos.h"
#include "platform/forms/all.h"

class Przentariko4 : public forms::DialogoCadena {
public:
    explicit Przentariko4(EstadoPrograma& estado);

protected:
    void onLoad() override;

private:
    void anadir(int lado);
    void quitar(int lado);
    void continuar();
    // Stores facade LADO's gaps and checks their sum; false keeps the editor open.
    bool guardarFachada(int lado, const std::vector<double>& valores);
    void actualizarBotones();
    int16_t& pilares(int lado);
    // The columns counters are the truth; the editor's rows follow them.
    void sincronizarEditor();

    EstadoPrograma& estado_;
    EditorHuecos editor_;
    forms::Label* Texto = nullptr;
    QPushButton* CommandButton3 = nullptr;
    QPushButton* CommandButton4 = nullptr;
    QPushButton* CommandButton5 = nullptr;
    QPushButton* CommandButton6 = nullptr;
    QPushButton* CommandButton7 = nullptr;
};
