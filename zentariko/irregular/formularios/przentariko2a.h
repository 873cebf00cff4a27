// Per-nave dialog of the irregular ZENTARIKO plan: the nave's span and crane.
// The last nave takes what is left of the outline's width.
#pragma once

#include <QLineEdit>
#include <QListWidget>

#include "estado/EstadoPrograma.h"
#include "platform/forms/all.h"

class przentariko2a : public forms::DialogoCadena {
public:
    explicit przentariko2a(EstadoPrograma& estado);
    // Caption "Nave n" and heading "NAVE n" for the nave about to be entered.
    void ponerNave(int numero);

protected:
    void onLoad() override;

private:
    void continuar();

    EstadoPrograma& estado_;
    forms::Label* Texto = nullptr;
    QLineEdit* luz = nullptr;
    QListWidget* pgrua = nullptr;
};

// What is left of the outline's width after SUMA, as the last nave's box
// shows it: whole millimetres, a half to the even neighbour.
double restoAnchoContorno(double ancho, double suma);

// The refusal for a span LUZ of nave NUMERO of NAVES, with SUMA confirmed
// before it: empty when the span is greater than 0 and leaves at least 1 mm
// for each nave still to come.
QString comprobarLuzNave(double luz, int numero, int naves, double ancho, double suma);
