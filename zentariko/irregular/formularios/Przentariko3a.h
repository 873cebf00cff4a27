// Frame-gap editor of the irregular ZENTARIKO plan: the gaps between
// consecutive portal frames along X, which must add up to the outline's
// length (kit/formularios/editor_porticos.h, shared with the regular plan).
#pragma once

#include "estado/EstadoPrograma.h"
#include "kit/formularios/editor_porticos.h"

class Przentariko3a : public EditorPorticos {
public:
    explicit Przentariko3a(EstadoPrograma& estado);
};
