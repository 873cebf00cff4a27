// The dialog tests' program (dialogos.h) for the irregular plans: a drawing
// holding an outline and a line to pick, and the user's picks scripted.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>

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

// The forms of an irregular plan's chain: the main dialog, the nave dialog
// (one visit per nave) and the editor that ends the chain.
struct FormulariosCadena {
    const char* principal;
    const char* nave;
    const char* editor;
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

    // The plan's chain.
    virtual FormulariosCadena formularios() const = 0;

    // The main dialog with NAVES naves, CONTINUAR, the pick of OUTLINE and
    // the message announcing ANCHO as the spans' total; the script's steps
    // play inside the chain.
    void continuarPrincipal(const QString& naves, const acad::EntityPtr& outline, const QString& ancho) {
        const char* principal = formularios().principal;
        abrir(principal);
        escribir(principal, "nnaves", naves);
        elegir(outline);
        responder(forms::Answer::Ok, "la suma total de las luces debe ser igual a  " + ancho);
        guion.correr([principal] { pulsar(principal, "CommandButton1"); });
    }

    // A sub-dialog closed by the user from its window (after an Esc that
    // changes nothing, or straight away) cancels the chain: nothing stored or drawn, the chain's forms
    // unloaded, the start menu shown. MARCAR sets values that a stored run
    // would overwrite and SINCAMBIOS checks they are still there; HASTAEDITOR
    // queues the steps that take the chain to its editor.
    void comprobarQueCerrarCancelaLaCadena(const std::function<void()>& marcar,
                                           const std::function<void()>& sinCambios,
                                           const std::function<void()>& hastaEditor) {
        const auto f = formularios();
        const struct {
            const char* cerrado;
            bool escAntes;
        } casos[] = {{f.nave, false}, {f.nave, true}, {f.editor, false}};
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.cerrado) + (c.escAntes ? " tras Esc" : ""));
            marcar();
            if (c.cerrado == f.editor) hastaEditor();
            guion.paso([&c] { cerrarPorUsuario(c.cerrado, c.escAntes); });
            const int antes = entidades();
            continuarPrincipal("1", rectangulo, "30000");
            ASSERT_TRUE(guion.terminado());
            forms::registry().purge();
            EXPECT_EQ(entidades(), antes);
            sinCambios();
            for (const char* form : {f.principal, f.nave, f.editor})
                EXPECT_EQ(cargado(form), nullptr) << form;
            EXPECT_TRUE(visible("INICIO"));
            forms::form("INICIO").Hide();
        }
    }

    // An outline wider than the naves' spans can reach together (a box
    // takes no span beyond 1 km) is refused right after the pick, with one
    // nave or several, by its refusal alone (no spans' total announced
    // first); the main dialog stays with what was typed.
    void comprobarContornoDemasiadoAncho() {
        const char* principal = formularios().principal;
        const struct {
            const char* naves;
            double ancho;
        } anchos[] = {{"1", 1000001}, {"1", 2000000}, {"2", 2000000.6}};
        for (const auto& a : anchos) {
            SCOPED_TRACE(std::string(a.naves) + " " + std::to_string(a.ancho));
            auto ancho = contorno({0, 0, 50000, 0, 50000, a.ancho, 0, a.ancho});
            abrir(principal);
            escribir(principal, "nnaves", a.naves);
            elegir(ancho);
            const auto vistos = mensajes->shown().size();
            responder(
                forms::Answer::Ok,
                "El contorno seleccionado es demasiado ancho para dibujar las naves: la luz de cada nave "
                "no puede pasar de 1000000 mm");
            pulsar(principal, "CommandButton1");
            EXPECT_EQ(mensajes->shown().size(), vistos + 1);
            EXPECT_TRUE(visible(principal));
            EXPECT_EQ(texto(principal, "nnaves"), a.naves);
            EXPECT_EQ(cargado(formularios().nave), nullptr);
        }
    }
};

}  // namespace soporte
