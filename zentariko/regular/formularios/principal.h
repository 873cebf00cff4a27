// What the main dialogs of both ZENTARIKO plans share: the banner, picture,
// buttons and web link, the building's boxes and their checks, VOLVER and
// AYUDA, and the drawing step that closes the dialog and brings it back.
// Each plan's dialog lays out its own boxes and runs its own chain.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "estado/EstadoPrograma.h"
#include "kit/formularios/principal.h"
#include "platform/forms/all.h"

class PrincipalZentariko : public DialogoPrincipal {
protected:
    // The banner's text and the buttons' top; a caption font for the buttons
    // when they do not take the dialog's.
    struct Cabecera {
        QString titulo;
        int topBotones = 0;
        std::optional<double> puntosBotones;
        // The blue behind the banner and the captions of the boxes.
        QColor azul = forms::darkBlue();
    };

    // The main dialog's boxes, once every one of them was checked.
    struct Datos {
        double alturaPortico = 0;
        double alturaTexto = 0;
        int16_t porticos = 0;
        int16_t naves = 0;
        int16_t pendiente = 0;
    };

    // NOMBRE is the form's name, TITULO its window title.
    PrincipalZentariko(EstadoPrograma& estado, const QString& nombre, const QString& titulo);

    void onLoad() override;

    // A box's caption: white on dark blue, left-aligned.
    QLabel* etiquetaCaja(QWidget* padre, const QString& nombre, const QString& texto, int left, int top,
                         int width, int height);

    // Lays out the banner, picture, buttons and web link and wires them.
    void ponerCabecera(const Cabecera& cabecera);

    // Every box is checked before anything is stored or hidden; without a
    // drawing the run stops here, before the chain.
    std::optional<Datos> leerDatos();
    void guardarDatos(const Datos& datos);

    // The dialog closes, the plan is drawn unless COMPROBAR names a problem,
    // and the dialog comes back with its defaults: minimised after a drawing,
    // normal after a refusal or a failure.
    void dibujarYVolver(const std::function<std::string()>& comprobar,
                        const std::function<void()>& dibujarPlanta);

    EstadoPrograma& estado_;
    QColor azul_ = forms::darkBlue();
    QLineEdit* ALTURA = nullptr;
    QCheckBox* ALI = nullptr;
    QCheckBox* pex = nullptr;
    QLineEdit* pinter = nullptr;
    QLineEdit* escala = nullptr;
    QLineEdit* nnaves = nullptr;
    QLineEdit* pendiente = nullptr;
};
