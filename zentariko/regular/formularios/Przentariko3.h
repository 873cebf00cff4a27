// Frame-gap editor of the regular plan: the gaps between consecutive portal
// frames, which must add up to the building's length (kit/formularios/
// editor_porticos.h, shared with the irregular plan).
#pragma once

#include "estado/EstadoPrograma.h"
#include "kit/formularios/editor_porticos.h"

class Przentariko3 : public EditorPorticos {
public:
    explicit Przentariko3(EstadoPrograma& estado);
};
