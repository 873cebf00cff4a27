// The start menu: six generator buttons, the exit button and the maker's links.
#pragma once

#include <QString>

#include "estado/EstadoPrograma.h"
#include "platform/forms/forms.h"

class QPushButton;

class INICIO : public forms::Form {
    Q_OBJECT
public:
    explicit INICIO(EstadoPrograma& estado);

    // The generator dialog each button shows, by the button's name.
    static QString formularioDeBoton(const QString& boton);

protected:
    // Attaches to the drawing application, as the menu has always done on load.
    void onLoad() override;
    // A close by the user ends the program, as "SALIR" does.
    bool onQueryUnload(forms::CloseReason reason) override;
    // Only "SALIR" and the title bar end the program: Esc does nothing here.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void botonGenerador(const QString& nombre, const QString& texto, int left, int top);
    // A button whose dialog is not part of this program stays disabled.
    void actualizarBotones();

    EstadoPrograma& estado_;
};

// Registers INICIO in the form registry.
void registrarFormulariosInicio(EstadoPrograma& estado);
