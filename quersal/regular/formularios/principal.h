// What the main dialogs of both QUERSAL plans share: the banner, picture,
// buttons and web link, the building's boxes and their checks and defaults,
// VOLVER and AYUDA, and the drawing step that closes the dialog and brings it
// back. Each plan's dialog places them and runs its own chain.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRect>
#include <QString>
#include <array>
#include <optional>

#include "estado/EstadoPrograma.h"
#include "kit/formularios/principal.h"
#include "platform/forms/all.h"
#include "quersal/regular/entrada.h"

class PrincipalQuersal : public DialogoPrincipal {
protected:
    // Where each plan's dialog puts things. Everything but the buttons moves
    // by DESPLAZAMIENTO; the box captions are, in order, Label6, Label1 and
    // Label7 in the first frame, Label2, Label3 and Label4 in the second.
    struct Disposicion {
        QString planta;
        int ancho = 0;
        int alto = 0;
        QPoint desplazamiento;
        std::array<QRect, 3> botones;
        std::optional<double> puntosBotones;
        std::array<QRect, 6> etiquetas;
        // The blue of the banner, the frames and their captions.
        QColor azul = forms::darkBlue();
        // VOLVER closes the dialog (the next visit brings the defaults)
        // instead of hiding it with what was typed.
        bool volverCierra = false;
    };

    // The main dialog's boxes, once every one of them was checked.
    struct Datos {
        int16_t orientacion = 0;
        double longitudModulo = 0;
        double alturaNave = 0;
        double alturaTexto = 0;
        double cargaNieve = 0;
        int16_t naves = 0;
    };

    // NOMBRE is the form's name.
    PrincipalQuersal(EstadoPrograma& estado, const QString& nombre, const Disposicion& disposicion);

    void onLoad() override;

    // Every box is checked before anything is stored, hidden or picked;
    // without a drawing the run stops here.
    std::optional<Datos> leerDatos();
    void guardarDatos(const Datos& datos);

    // A plan's drawing routine, given the building as stored.
    using DibujoPlanta = void (*)(EstadoPrograma&, double& numNaves, double& longitudModulo,
                                  double& alturaNave, double& alturaTexto, double& cargaNieve,
                                  double& origenY, double& longitudTotal, const DibujoNaveQuersal&);

    // The dialog closes, the plan is drawn, and the dialog comes back with
    // its defaults: minimised after a drawing, normal after a failure.
    void dibujarYVolver(DibujoPlanta dibujarPlanta);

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
