/*
 * Draws the crane parts of a frame section and checks beforehand that their block files exist.
 * Each column side draws a bracket, an HEA 300 runway beam and its block through one shared
 * helper. The near side returns the girder's near ends, and the far side joins its own ends to
 * them, so dibujarGruaLadoIzquierdo must run before dibujarGruaLadoDerecho.
 */
#include "zentariko/comun/grua.h"

#include <cmath>
#include <filesystem>

#include "cad/recursos.h"
#include "zentariko/comun/dibujo_util.h"

using namespace zentariko_dibujo;

std::string comprobarBloquesGrua(const EstadoPrograma& estado) {
    bool hayGrua = false;
    // Only naves inside numNaves that also have a flag entry are looked at, and only the exact
    // text "Si" counts as a crane.
    const int naves = static_cast<int>(estado.comun.numNaves);
    for (int i = 0; i < naves && i < static_cast<int>(estado.comun.puenteGruaNave.size()); ++i)
        if (estado.comun.puenteGruaNave[i] == "Si") hayGrua = true;
    if (!hayGrua) return {};
    for (const char* nombre : {"pgrua1", "pgrua2", "pgrua3"}) {
        const std::filesystem::path dxf = rutaRecurso(std::string(nombre) + ".dxf");
        std::error_code ec;
        // The error_code overload does not throw; a path that cannot be read simply counts as
        // absent.
        if (!std::filesystem::is_regular_file(dxf, ec))
            return "No se encuentra el bloque de grúa " + std::string(nombre) + ".dwg (" + dxf.string() +
                   "); no se dibuja nada";
    }
    return {};
}

std::shared_ptr<acad::Polyline> dibujarPerfilHEA300(EstadoPrograma& estado, const Punto& P) {
    // Web along y, flanges along x; turned a quarter turn afterwards.
    const double v[17][2] = {{-150, -145},  {-150, -131}, {-31.25, -131}, {-4.25, -104}, {-4.25, 104},
                             {-31.25, 131}, {-150, 131},  {-150, 145},    {150, 145},    {150, 131},
                             {31.25, 131},  {4.25, 104},  {4.25, -104},   {31.25, -131}, {150, -131},
                             {150, -145},   {-150, -145}};
    acad::DoubleList xyz;
    for (const auto& p : v) {
        xyz.push_back(P.x + p[0]);
        xyz.push_back(P.y + p[1]);
        xyz.push_back(0);
    }
    auto perfil = documentoDibujo(estado).ModelSpace().AddPolyline(xyz);
    // Writes pi into shared state as a side effect of drawing the beam.
    estado.comun.pi = 4 * std::atan(1.0);
    // Root fillets of radius 27.
    for (int i : {2, 4, 10, 12}) perfil->SetBulge(i, 0.41421356);
    perfil->Rotate(ap(P), estado.comun.pi / 2);
    perfil->Layer("grua");
    return perfil;
}

namespace {

// Bracket, runway beam and the side's block. S points from the column into
// the nave. Returns the bracket's free end A.
Punto dibujarMensulaYViga(EstadoPrograma& estado, const Punto& g0, double y22, double s,
                          const std::string& bloque, double yBloque) {
    // A lies 1500 along +x from the crane point, towards the column base, and 350 towards the
    // nave's inside. The bracket runs from A to the flange line y22.
    const Punto A = pt(g0.x + 1500, g0.y + 350 * s);
    const Punto B = pt(A.x, y22);
    linea(estado, A, B, "portico");
    // Parallels at 15, 285 and 300 complete the bracket's outline beside A–B.
    for (double d : {15.0, 285.0, 300.0}) enCapa(dibujarParalela(estado, A, B, d), "portico");
    linea(estado, A, pt(A.x + 300, A.y), "portico");
    dibujarPerfilHEA300(estado, pt(A.x - 145, A.y - 175 * s));
    auto ref = documentoDibujo(estado).ModelSpace().InsertBlock(ap(pt(A.x - 177, A.y + yBloque)),
                                                                rutaRecurso(bloque), 1.0, 1.0, 1.0, 0);
    ref->Layer("grua");
    return A;
}

}  // namespace

PuntosVigaPuente dibujarGruaLadoIzquierdo(EstadoPrograma& estado, const Punto& puntoGrua, double y22) {
    const Punto A = dibujarMensulaYViga(estado, puntoGrua, y22, +1, "pgrua1.dwg", -304);
    PuntosVigaPuente viga;
    viga.puntoVigaPuenteInferior = pt(A.x - 177, A.y + 954.02);
    viga.puntoVigaPuenteSuperior = pt(A.x - 609.41, A.y + 125.26);
    return viga;
}

void dibujarGruaLadoDerecho(EstadoPrograma& estado, const Punto& puntoGrua, double y22,
                            const PuntosVigaPuente& viga, double yOrigen, double luzNave) {
    const Punto A = dibujarMensulaYViga(estado, puntoGrua, y22, -1, "pgrua2.dwg", -3110);
    const Punto E = pt(A.x - 177, A.y - 966.11);
    linea(estado, E, viga.puntoVigaPuenteInferior, "grua");
    const Punto F = pt(A.x - 609.41, A.y - 137.36);
    enCapa(dibujarParalela(estado, F, viga.puntoVigaPuenteSuperior, 30), "grua");
    // G sits at 0.7 of the span from the nave's origin. H places the pgrua3 block 658 along x and
    // 781 back in y from G.
    Punto G = pt(F.x, yOrigen + 0.7 * luzNave);
    const Punto H = pt(G.x + 658, G.y - 781);
    linea(estado, F, G, "grua");
    auto ref =
        documentoDibujo(estado).ModelSpace().InsertBlock(ap(H), rutaRecurso("pgrua3.dwg"), 1.0, 1.0, 1.0, 0);
    ref->Layer("grua");
    // The girder's top line stops short of the block on its near side.
    G.y -= 398;
    // Must come after the F–G line, which has to reach G before its y is shortened.
    linea(estado, viga.puntoVigaPuenteSuperior, G, "grua");
}
