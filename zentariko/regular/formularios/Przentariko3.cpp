/*
 * Configures the shared frame-gap editor with this plan's form names, title and three numbers.
 */
#include "zentariko/regular/formularios/Przentariko3.h"

Przentariko3::Przentariko3(EstadoPrograma& estado)
    : EditorPorticos(estado, {"Przentariko3", "BREXO S.A. DIBUJO DE PLANTAS ZENTARIKO (PLANTA REGULAR)",
                              "Przentariko", 7560, 480, 4440}) {}
