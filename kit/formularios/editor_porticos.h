// The frame-gap editor of both ZENTARIKO plans: one box per gap between
// consecutive portal frames (distPorticos 1..numPorticosIntermedios + 1),
// filled from the chain's even spread with the last box completing
// longitudMaxima, and a "CONTINUAR" that stores the gaps, runs the sum check
// and shows the main dialog again. Each plan's form only gives its layout.
#pragma once

#include <QColor>

#include "estado/EstadoPrograma.h"
#include "kit/formularios/editor_huecos.h"
#include "platform/forms/all.h"

struct DisenoEditorPorticos {
    const char* nombre;               // the form's name: "Przentariko3"
    const char* titulo;               // its caption
    const char* principal;            // the main dialog shown after CONTINUAR
    int alto;                         // twips, until the load sets it
    int leftTexto;                    // twips, of the heading
    int leftContinuar;                // twips, of CONTINUAR
    QColor azul = forms::darkBlue();  // behind the heading
};

class EditorPorticos : public forms::DialogoCadena {
public:
    EditorPorticos(EstadoPrograma& estado, const DisenoEditorPorticos& diseno);

protected:
    void onLoad() override;

    QPushButton* continuar_ = nullptr;

private:
    void continuar();

    EstadoPrograma& estado_;
    QString principal_;
    EditorHuecos editor_;
};
