// A pick service that answers every entity pick with one entity, as a user
// who picks the outline the test drew; point picks are cancelled. Shared by
// the irregular plans' drawing tests and their benchmark.
#pragma once

#include <optional>
#include <string>

#include "platform/acad/acad.h"

namespace soporte {

class UnaSeleccion : public acad::PickService {
public:
    acad::EntityPtr entidad;
    std::optional<acad::PickedEntity> PickEntity(acad::Document&, const std::string&) override {
        return acad::PickedEntity{entidad, {0, 0, 0}};
    }
    std::optional<acad::Point> PickPoint(acad::Document&, const std::string&) override {
        return std::nullopt;
    }
};

}  // namespace soporte
