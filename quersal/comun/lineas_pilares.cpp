#include "quersal/comun/lineas_pilares.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/tablas.h"

namespace {

// Any value other than exactly "No" counts as a crane.
bool conGrua(const std::string& puenteGrua) { return puenteGrua != "No"; }

}  // namespace

LineaFinalQuersal calcularLineasPilaresQuersal(EstadoPrograma& estado, EstadoPlantaQuersal& r, int numNaves,
                                               double alturaNave) {
    const auto& grua = estado.comun.puenteGruaNave;
    const auto& t = estado.quersal.toneladasGruaNave;
    // The height is rounded to the nearest integer before the size lookup.
    const auto h = static_cast<int16_t>(std::nearbyint(alturaNave));
    const int m = numNaves;

    r.claseGruaLinea[0] = conGrua(grua[0]) ? 1 : 0;
    r.toneladasLinea[0] = t[0];
    r.puenteGruaLinea[0] = conGrua(grua[0]) ? "Si" : "No";
    r.tamanoPilarLinea[0] = calcularTamanoPilar(h, r.toneladasLinea[0], r.puenteGruaLinea[0]);
    for (int k = 1; k < m; ++k) {
        const bool antes = conGrua(grua[k - 1]), despues = conGrua(grua[k]);
        // The class adds 2 for a crane in the nave before and 1 for a crane in the nave after: 0
        // means none, 1 after only, 2 before only, 3 both.
        r.claseGruaLinea[k] = (antes ? 2 : 0) + (despues ? 1 : 0);
        // With cranes on both sides the larger tonnage governs. With no crane on either side the
        // line still takes t[k].
        r.toneladasLinea[k] = antes && despues ? std::max(t[k - 1], t[k]) : (antes ? t[k - 1] : t[k]);
        r.puenteGruaLinea[k] = antes || despues ? "Si" : "No";
        r.tamanoPilarLinea[k] = calcularTamanoPilar(h, r.toneladasLinea[k], r.puenteGruaLinea[k]);
    }
    // numNaves must be at least 1, since the far line reads grua[m − 1] and t[m − 1].
    LineaFinalQuersal f;
    f.clase = conGrua(grua[m - 1]) ? 1 : 0;
    f.tamano = calcularTamanoPilar(h, t[m - 1], grua[m - 1]);
    return f;
}
