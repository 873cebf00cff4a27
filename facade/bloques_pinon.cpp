/*
 * Works out, from a facade state alone, which block files a gable case will insert and the refusal
 * text for a gable too low for case 4. Nothing is drawn here.
 */
#include "facade/bloques_pinon.h"

std::vector<std::string> bloquesCasoPinon(const EstadoFachada& f) {
    // A false terrace without overhang puts the block at the outer face.
    const bool aLaCara = f.falsaTerraza != "No" && f.vueloPinon == 0;
    switch (f.casoPinon) {
        case 1:
            return {aLaCara ? kBloquesFrenteSur.bloqueTerraza : kBloquesFrenteSur.bloque};
        case 2:
            return {aLaCara ? kBloquesFrenteNorte.bloqueTerraza : kBloquesFrenteNorte.bloque};
        case 3:
            return {aLaCara ? "\\caso3a.dwg" : "\\caso3.dwg"};
        case 4:
            return {"\\caso41.dwg", aLaCara ? "\\caso42b.dwg" : "\\caso42.dwg"};
        // A case outside 1 to 4 names no block, so a check over this list finds nothing to look
        // for.
        default:
            return {};
    }
}

std::string comprobarCasoPinon(const EstadoFachada& f) {
    // Only case 4 is limited; for example, a gable of 900 mm gets the message and one of 938 mm
    // passes.
    if (f.casoPinon == 4 && f.alturaPinon < kAlturaPinonMinimaVigaPortante)
        return "Con el caso de piñón \"Fachada lateral 'viga portante'\" la altura del piñón debe ser de al "
               "menos " +
               std::to_string(kAlturaPinonMinimaVigaPortante) +
               " mm (viga banco de 4184 mm o más); ahora es de " + std::to_string(f.alturaPinon) + " mm";
    return {};
}
