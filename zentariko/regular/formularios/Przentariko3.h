// Frame-gap editor: the gaps between consecutive portal frames, which must
// add up to the building's length.
#pragma once

#include <QLineEdit>

#include "estado/EstadoPrograma.h"
#include "platform/forms/all.h"

class Przentariko3 : public forms::Form {
public:
    explicit Przentariko3(EstadoPrograma& estado);

protected:
    void onLoad() override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void continuar();
    QLineEdit* caja(int k);

    EstadoPrograma& estado_;
};
