/*
 * Sets the per-nave caption and heading, and reads the crane choice, which is "No" when there is
 * no current item.
 */
#include "kit/formularios/dialogo_nave.h"

void DialogoNave::ponerNave(int numero) {
    Caption("Nave " + QString::number(numero));
    Texto->setText("NAVE " + QString::number(numero));
}

std::string DialogoNave::gruaElegida() const {
    return pgrua->currentItem() ? pgrua->currentItem()->text().toStdString() : "No";
}
