/*
 * Builds the irregular plan's frame-gap editor on the shared EditorPorticos, with its own name,
 * title and layout values, and dark blue CONTINUAR text.
 */
#include "zentariko/irregular/formularios/Przentariko3a.h"

Przentariko3a::Przentariko3a(EstadoPrograma& estado)
    : EditorPorticos(estado, {"Przentariko3a", "BREXO S.A. DIBUJO DE PLANTAS ZENTARIKO (PLANTA IRREGULAR)",
                              "Przentarikoa", 8750, 240, 4200, forms::deepBlue()}) {
    continuar_->setStyleSheet("color: rgb(10, 36, 106);");
}
