// What the per-nave dialogs of both QUERSAL plans share on top of every
// per-nave dialog's heading (DialogoNave): the span, crane and tonnes
// boxes with their defaults, the CONTINUAR button and storing what was
// read. Each plan's dialog places them, adds its own boxes and checks, and
// says where the chain goes next.
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QPoint>
#include <QRect>
#include <QString>

#include "estado/EstadoPrograma.h"
#include "kit/formularios/dialogo_nave.h"
#include "platform/forms/all.h"

class DialogoNaveQuersal : public DialogoNave {
protected:
    // Where each plan's dialog puts the shared controls.
    struct Disposicion {
        QString planta;
        int ancho = 0;
        int alto = 0;
        QPoint texto;
        QRect etiquetaLuz;
        QRect cajaLuz;
        QRect etiquetaGrua;
        QPoint grua;
        QPoint toneladas;
        QRect etiquetaToneladas;
        // The blue behind the heading.
        QColor azul = forms::darkBlue();
    };

    // NOMBRE is the form's name.
    DialogoNaveQuersal(EstadoPrograma& estado, const QString& nombre, const Disposicion& disposicion);

    // A box's caption: dark blue text.
    static QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int left, int top,
                            int width);

    // CONTINUAR goes in last, so the tab order runs through every box first.
    void ponerContinuar(int left, int top);

    void onLoad() override;

    // The nave's span, crane and tonnes, once read.
    void guardarNave(double luzNave, double toneladas);

    virtual void continuar() = 0;

    EstadoPrograma& estado_;
    QLineEdit* Pgton = nullptr;
};
