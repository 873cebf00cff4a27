// Per-nave dialog of the irregular QUERSAL plan: the nave's span, crane and
// crane capacity. The last nave takes what is left of the outline's width.
#pragma once

#include <QString>

#include "quersal/regular/formularios/dialogo_nave.h"

class Prquersal2b : public DialogoNaveQuersal {
public:
    explicit Prquersal2b(EstadoPrograma& estado);

protected:
    void onLoad() override;

private:
    void continuar() override;
};

// The refusal for span LUZ of nave NUMERO of NAVES over an outline ANCHO
// wide, SUMA confirmed before it; empty when it is accepted. Spans adding up
// to more than the width (both rounded) give "error en las luces"; a span
// must be above 0 and leave at least 1 mm for each nave still to come.
QString comprobarLuzNaveQuersal(double luz, int numero, int naves, double ancho, double suma);
