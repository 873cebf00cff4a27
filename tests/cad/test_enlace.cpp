/*
 * Checks how conectarConAplicacion fills the acadDoc, acadDoc2 and acadApp references of an
 * EstadoComun from applications registered under program names in acad::registry. Each test
 * registers fake applications, with or without an active drawing, connects a fresh state, and
 * compares the three references against what it registered. The fixture empties the registry
 * before and after every test, so no registration carries over to the next one.
 */
#include <gtest/gtest.h>

#include "cad/enlace.h"

namespace {

// Every test starts and ends with nothing registered.
class Enlace : public testing::Test {
protected:
    void SetUp() override { acad::registry::Clear(); }
    void TearDown() override { acad::registry::Clear(); }

    // Only with conDibujo does the application get an active drawing; otherwise its ActiveDocument
    // stays empty.
    static std::shared_ptr<acad::Application> aplicacion(bool conDibujo) {
        auto app = std::make_shared<acad::Application>();
        if (conDibujo) app->ActiveDocument(std::make_shared<acad::Document>());
        return app;
    }
};

TEST_F(Enlace, SinAplicacionLasReferenciasQuedanVacias) {
    EstadoComun estado;
    // With nothing registered, connecting must not throw, and every reference stays empty.
    EXPECT_NO_THROW(conectarConAplicacion(estado));
    EXPECT_FALSE(estado.acadDoc);
    EXPECT_FALSE(estado.acadDoc2);
    EXPECT_FALSE(estado.acadApp);
}

TEST_F(Enlace, UnaAplicacionConDibujo) {
    auto app = aplicacion(true);
    // The same application is registered under two names, so whichever name is read, all three
    // references end up on it.
    acad::registry::Register("Autocad.Application.16", app);
    acad::registry::Register("Autocad.Application", app);
    EstadoComun estado;
    conectarConAplicacion(estado);
    EXPECT_EQ(estado.acadDoc, app->ActiveDocument());
    EXPECT_EQ(estado.acadDoc2, app->ActiveDocument());
    EXPECT_EQ(estado.acadApp, app);
}

TEST_F(Enlace, GanaLaUltimaQueContesta) {
    const struct {
        const char* nombre;
        const char* progIdA;  // A always has a drawing
        const char* progIdB;
        bool bConDibujo;
        // doc and app can differ. In the third case B is looked up later but has no drawing, so
        // the drawing stays A's while acadApp moves to B. The winner follows the order in which
        // names are looked up, not the order of registration: in the second case A, under the
        // generic name, beats B under ".16".
        char doc, app;  // which application fills acadDoc/acadDoc2 and acadApp
    } casos[] = {
        {"B despues de A", "Autocad.Application.15", "Autocad.Application.16.1", true, 'B', 'B'},
        {"A despues de B", "Autocad.Application", "Autocad.Application.16", true, 'A', 'A'},
        {"B sin dibujo", "Autocad.Application.15", "Autocad.Application", false, 'A', 'B'},
        {"B sin dibujo, antes", "Autocad.Application.16.1", "Autocad.Application.16", false, 'A', 'A'},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The fixture clears only around the whole test, so each case clears again to drop the
        // previous case's applications.
        acad::registry::Clear();
        auto a = aplicacion(true);
        auto b = aplicacion(c.bConDibujo);
        acad::registry::Register(c.progIdA, a);
        acad::registry::Register(c.progIdB, b);
        EstadoComun estado;
        conectarConAplicacion(estado);
        auto doc = c.doc == 'A' ? a->ActiveDocument() : b->ActiveDocument();
        EXPECT_EQ(estado.acadDoc, doc);
        EXPECT_EQ(estado.acadDoc2, doc);
        EXPECT_EQ(estado.acadApp, c.app == 'A' ? a : b);
    }
}

// An application without a drawing still fills acadApp, while both document references stay empty.
TEST_F(Enlace, AplicacionSinDibujo) {
    auto app = aplicacion(false);
    acad::registry::Register("Autocad.Application", app);
    EstadoComun estado;
    conectarConAplicacion(estado);
    EXPECT_FALSE(estado.acadDoc);
    EXPECT_FALSE(estado.acadDoc2);
    EXPECT_EQ(estado.acadApp, app);
}

// Releases 14 and 17 are not among the names looked up, so nothing connects even though both have
// drawings.
TEST_F(Enlace, OtrosProgIdNoSeMiran) {
    acad::registry::Register("Autocad.Application.14", aplicacion(true));
    acad::registry::Register("Autocad.Application.17", aplicacion(true));
    EstadoComun estado;
    conectarConAplicacion(estado);
    EXPECT_FALSE(estado.acadDoc);
    EXPECT_FALSE(estado.acadApp);
}

}  // namespace
