// The dialog tests' program (dialogos.h) for the irregular plans: a drawing
// holding an outline and a line to pick, and the user's picks scripted.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "tests/support/dialogos.h"

namespace soporte {

// Picks answered from a queue: an entity, or a cancel (null).
class PicksContorno : public acad::PickService {
public:
    std::deque<acad::EntityPtr> cola;
    int pedidas = 0;
    std::optional<acad::PickedEntity> PickEntity(acad::Document&, const std::string& prompt) override {
        ++pedidas;
        EXPECT_EQ(prompt, "Seleccionar una polilinea");
        if (cola.empty()) {
            ADD_FAILURE() << "unexpected pick";
            return std::nullopt;
        }
        auto e = cola.front();
        cola.pop_front();
        if (!e) return std::nullopt;
        return acad::PickedEntity{e, {0, 0, 0}};
    }
    std::optional<acad::Point> PickPoint(acad::Document&, const std::string&) override {
        return std::nullopt;
    }
};

struct ProgramaContorno : ProgramaDialogos {
    PicksContorno picks;
    // The outlines and other things the user may pick.
    acad::EntityPtr rectangulo, linea;

    void SetUp() override {
        app->SetPickService(&picks);
        ProgramaDialogos::SetUp();
        rectangulo = contorno({0, 0, 50000, 0, 50000, 30000, 0, 30000});
        linea = doc->ModelSpace().AddLine({0, -1000, 0}, {50000, -1000, 0});
    }
    void TearDown() override {
        EXPECT_TRUE(picks.cola.empty()) << "picks left over";
        ProgramaDialogos::TearDown();
        app->SetPickService(nullptr);
    }

    acad::EntityPtr contorno(const acad::DoubleList& xy) {
        auto pl = doc->ModelSpace().AddLightWeightPolyline(xy);
        pl->Closed(true);
        return pl;
    }

    void elegir(const acad::EntityPtr& e) { picks.cola.push_back(e); }
    void cancelarSeleccion() { picks.cola.push_back(nullptr); }
};

}  // namespace soporte
