// A run that fails halfway, after every check passed: a crane block drawing
// that is there but cannot be read. The failure is shown as "Error al
// dibujar: " and its reason, what was drawn stays, and the dialog comes back.
#include <unistd.h>

#include <QListWidget>
#include <filesystem>
#include <fstream>

#include "programa.h"

namespace {

using forms::Answer;
using programa::Guion;
using programa::Programa;

class ErrorDibujo : public Programa {
protected:
    std::filesystem::path carpeta =
        std::filesystem::temp_directory_path() / ("bloques_dialogo_" + std::to_string(::getpid()));

    // The program's folder with the far-side girder block spoilt.
    void SetUp() override {
        Programa::SetUp();
        const std::string original = acad::ResourceFolder();
        std::filesystem::create_directories(carpeta);
        for (const auto& f : std::filesystem::directory_iterator(original))
            if (f.is_regular_file()) std::filesystem::copy(f.path(), carpeta / f.path().filename());
        std::filesystem::remove(carpeta / "pgrua3.dxf");
        std::ofstream(carpeta / "pgrua3.dxf") << "esto no es un dibujo\n";
        acad::SetResourceFolder(carpeta.string());
    }
    void TearDown() override {
        Programa::TearDown();
        std::filesystem::remove_all(carpeta);
    }
};

TEST_F(ErrorDibujo, FalloAMitadSeMuestraYSeConservaLoDibujado) {
    Guion guion;
    guion.paso([] {
        qobject_cast<QListWidget*>(control("przentariko2a", "pgrua"))->setCurrentRow(1);
        pulsar("przentariko2a", "CommandButton1");
    });
    guion.paso([] { pulsar("Przentariko3a", "CommandButton3"); });
    const int antes = entidades();
    abrirPrincipal();
    escribir("Przentarikoa", "nnaves", "1");
    elegir(rectangulo);
    responder(Answer::Ok, "la suma total de las luces debe ser igual a  30000");
    responder(Answer::Ok);
    guion.correr([] { pulsar("Przentarikoa", "CommandButton1"); });
    ASSERT_TRUE(guion.terminado());

    ASSERT_FALSE(mensajes->shown().isEmpty());
    const QString aviso = mensajes->shown().last();
    EXPECT_TRUE(aviso.startsWith("Error al dibujar: ")) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains("pgrua3")) << aviso.toStdString();
    // The plan, the near half and the first two crane blocks stay.
    EXPECT_GT(entidades(), antes + 100);
    int bloques = 0;
    for (int i = 0; i < doc->ModelSpace().Count(); ++i)
        bloques += doc->ModelSpace().Item(i)->ObjectName() == "AcDbBlockReference";
    EXPECT_EQ(bloques, 2);
    // The dialog is back, not minimised, with its defaults.
    EXPECT_TRUE(visible("Przentarikoa"));
    EXPECT_NE(forms::form("Przentarikoa").WindowState(), forms::WindowState::Minimized);
    EXPECT_EQ(texto("Przentarikoa", "nnaves"), "1");
}

}  // namespace
