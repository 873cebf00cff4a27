// What every generator's per-nave dialog shares: the caption "Nave n" and
// the heading "NAVE n" for the nave about to be entered, and the span box
// and crane list each plan's dialog places and reads.
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <string>

#include "platform/forms/all.h"

class DialogoNave : public forms::DialogoCadena {
public:
    // Caption "Nave n" and heading "NAVE n" for the nave about to be entered.
    void ponerNave(int numero);

protected:
    // NOMBRE is the form's name.
    explicit DialogoNave(const QString& nombre) : forms::DialogoCadena(nombre) {}

    // The crane list's choice, "No" when nothing is chosen.
    std::string gruaElegida() const;

    forms::Label* Texto = nullptr;
    QLineEdit* luz = nullptr;
    QListWidget* pgrua = nullptr;
};
