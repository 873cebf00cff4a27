// Module editor of the regular QUERSAL plan: one row per module, its
// skylight half-module on the left and its blind half-module on the right;
// accepted only when the row adds up to its length.
#pragma once

#include <QColor>
#include <QPoint>
#include <QPushButton>

#include "estado/EstadoPrograma.h"
#include "kit/formularios/editor_huecos.h"
#include "platform/forms/all.h"

// What tells the regular plan's editor from the irregular plan's: the form's
// name and caption, the main dialog it hands back to, the width of the blind
// boxes made when it loads (0: as those added later, 1500), and the layout:
// the form's width, where the heading and the two column captions lie
// (twips), the heading's blue and whether the captions are headings too
// (white on that blue, 8.25 points) or plain text.
struct PlanEditorModulos {
    QString nombre = "Prquersal3a";
    QString titulo = "BREXO S.A. DIBUJO DE PLANTAS QUERSAL (PLANTA REGULAR)";
    QString principal = "Prquersala";
    int anchoCiegoAlCargar = 0;
    int ancho = 6405;
    QPoint texto{240, 0};
    QPoint etiquetaLucernario{0, 360};
    QPoint etiquetaCiego{1800, 360};
    QColor azul = forms::darkBlue();
    bool etiquetasEnAzul = false;
};

class Prquersal3a : public forms::DialogoCadena {
public:
    explicit Prquersal3a(EstadoPrograma& estado, const PlanEditorModulos& plan = {});

    // The tallest the form is made, twips: the screen's available height
    // less the window's frame. Rows beyond it scroll.
    static int alturaMaximaPantalla();

protected:
    void onLoad() override;

private:
    void anadir();
    void borrar();
    void continuar();
    void actualizarBotones();

    EstadoPrograma& estado_;
    QString principal_;
    EditorHuecos editor_;
    QPushButton* anadirBtn_ = nullptr;
    QPushButton* borrarBtn_ = nullptr;
};
