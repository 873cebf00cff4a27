// The drawings' summaries: what they show, what they ignore, and how a
// golden file is compared.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/dibujo.h"
#include "tests/support/resumen.h"

namespace {

// ALREVES draws the same four entities in reverse order; X moves the line's end and the
// dimension's second point. The line on "ejes" and the one on "Ejes" fall in one group once
// lowercased, and their 0.4 and -0.6 offsets round to give the box [0,-1]-[1000,500].
void dibujar(soporte::Dibujo& d, bool alReves, double x = 1000) {
    d.doc->Layers().Add("ejes");
    d.doc->Layers().Add("cotas");
    auto linea = [&] { d.ms().AddLine({0, 0, 0}, {x, 0.4, 0})->Layer("ejes"); };
    auto otra = [&] { d.ms().AddLine({0, -0.6, 0}, {0, 500, 0})->Layer("Ejes"); };
    auto cota = [&] { d.ms().AddDimAligned({0, 0, 0}, {x, 0, 0}, {0, -250, 0})->Layer("cotas"); };
    auto texto = [&] { d.ms().AddText("NAVE 1", {10, 10, 0}, 250)->Layer("cotas"); };
    if (alReves) {
        texto();
        cota();
        otra();
        linea();
    } else {
        linea();
        otra();
        cota();
        texto();
    }
}

TEST(Resumen, PorCapaYTipoSinImportarElOrden) {
    soporte::Dibujo a, b, c;
    dibujar(a, false);
    dibujar(b, true);
    // Differs from a only in X, 1001 instead of 1000.
    dibujar(c, false, 1001);
    const std::string r = soporte::resumirDibujo(*a.doc);
    EXPECT_EQ(r, soporte::resumirDibujo(*b.doc));
    EXPECT_NE(r, soporte::resumirDibujo(*c.doc)) << "a line 1 mm longer changes the summary";
    EXPECT_NE(r.find("entidades 4\n"), std::string::npos) << r;
    EXPECT_NE(r.find("capa ejes\n  AcDbLine 2 [0,-1]-[1000,500]\n"), std::string::npos) << r;
    EXPECT_NE(r.find("AcDbAlignedDimension 1"), std::string::npos) << r;
    EXPECT_NE(r.find("medidas 1000..1000 suma 1000"), std::string::npos) << r;
    EXPECT_NE(r.find("    \"NAVE 1\"\n"), std::string::npos) << r;
}

TEST(Resumen, ArchivoGuardadoYResumenDeReferencia) {
    const auto dir = std::filesystem::temp_directory_path() / ("resumen_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    soporte::Dibujo d;
    dibujar(d, false);
    const std::string dxf = (dir / "a.dxf").string();
    d.doc->SaveAs(dxf);
    const std::string r = soporte::resumirArchivo(dxf);
    EXPECT_EQ(r, soporte::resumirDibujo(*d.doc)) << "the saved file reads back to the same summary";

    const std::string golden = (dir / "a.txt").string();
    // Before the golden file exists the comparison must report it missing, not agree.
    EXPECT_NE(soporte::compararConResumen(r, golden).find("no golden summary"), std::string::npos);
    std::ofstream(golden) << r;
    EXPECT_EQ(soporte::compararConResumen(r, golden), "");
    std::string cambiado = r;
    cambiado.replace(cambiado.find("AcDbLine 2"), 10, "AcDbLine 3");
    EXPECT_NE(soporte::compararConResumen(cambiado, golden).find("line 7: drawing \"  AcDbLine 3"),
              std::string::npos)
        << soporte::compararConResumen(cambiado, golden);
    // Removes the saved drawing and the golden file together with their folder.
    std::filesystem::remove_all(dir);
}

}  // namespace
