/*
 * Turns the program state into the argument sets the ZENTARIKO drawing and free-height routines
 * take for one nave, and checks the building before anything is drawn. Both builders read spans
 * and crane flags from estado.comun, and lengths, offsets and slope from estado.zentariko, by
 * index i. Both take the nave's origin from calcularYOrigenNave. calcularAlturaLibreNave only
 * unpacks one AlturaLibreNave into calcularAlturaLibrePortico.
 */
#include "zentariko/comun/argumentos.h"

#include <cmath>

#include "kit/alturalibre.h"

namespace {

// Upper bound of the nave count tested below; the message beside that test spells out 10, so the
// two change together.
constexpr int kMaxNaves = 10;

// Half to the even neighbour, computed in double so that no span overflows.
double redondearPar(double v) { return std::nearbyint(v); }

}  // namespace

// Sums the spans of the naves before i: spans 20000, 25000 and 15000 give 45000 for i = 2. Nave 0,
// and any i <= 0, starts at 0.
double calcularYOrigenNave(const EstadoPrograma& estado, int numNaves, int i, bool paraDibujo) {
    const auto& luces = estado.comun.lucesNave;
    if (i <= 0) return 0;
    // With two naves only nave 1 reaches this line, so its origin is just the first span: 12500.5
    // is drawn at 12500 but passed unrounded to the free-height call.
    if (numNaves == 2) return paraDibujo ? redondearPar(luces[0]) : luces[0];
    double y = 0;
    for (int k = 0; k < i; ++k) y += luces[k];
    return y;
}

// Expects 0 <= i < numNaves and every per-nave array at least numNaves long. A single nave is both
// first and last, so all its neighbour fields fall to 0.
NaveZentariko prepararArgumentosNave(const EstadoPrograma& estado, int numNaves, int i, double alturaPortico,
                                     int16_t numPorticosIntermedios, double alturaTexto,
                                     bool alturaLibreInterior) {
    const auto& c = estado.comun;
    const auto& z = estado.zentariko;
    const bool primera = i == 0;
    const bool ultima = i == numNaves - 1;
    NaveZentariko n;
    n.numNaves = numNaves;
    n.alturaPortico = alturaPortico;
    n.longitudNave = z.longitudesNavePortico[i];
    n.luzNave = c.lucesNave[i];
    n.numPorticosIntermedios = numPorticosIntermedios;
    n.alturaTexto = alturaTexto;
    n.yOrigen = calcularYOrigenNave(estado, numNaves, i, true);
    n.esPrimera = primera ? 1 : 0;
    n.esUltima = ultima ? 1 : 0;
    n.puenteGrua = c.puenteGruaNave[i];
    // Where there is no neighbour the caller passes 0: no span, no crane.
    n.luzDcha = ultima ? 0 : c.lucesNave[i + 1];
    // A missing neighbour's crane is the text "0", not the struct's default "No".
    n.puenteGruaDcha = ultima ? "0" : c.puenteGruaNave[i + 1];
    n.luzIzda = primera ? 0 : c.lucesNave[i - 1];
    n.puenteGruaIzda = primera ? "0" : c.puenteGruaNave[i - 1];
    // The slope is stored as a percentage: 8 becomes 0.08.
    n.pendienteCubierta = z.pendientePorcentaje / 100.0;
    n.indiceNave = i;
    n.pilaresExterioresRectos = z.pilaresExterioresRectos;
    n.alturaLibreInterior = alturaLibreInterior;
    n.alturaPorticoCalculada = z.alturaPorticoCalculada;
    n.desplazamientoNave = z.desplazamientosNavePortico[i];
    n.desplazamientoIzda = primera ? 0 : z.desplazamientosNavePortico[i - 1];
    n.longitudIzda = primera ? 0 : z.longitudesNavePortico[i - 1];
    n.desplazamientoDcha = ultima ? 0 : z.desplazamientosNavePortico[i + 1];
    n.longitudDcha = ultima ? 0 : z.longitudesNavePortico[i + 1];
    return n;
}

AlturaLibreNave prepararArgumentosAlturaLibre(const EstadoPrograma& estado, int numNaves, int i,
                                              double alturaPortico, double alturaTexto) {
    const auto& c = estado.comun;
    const auto& z = estado.zentariko;
    AlturaLibreNave a;
    a.longitudNave = z.longitudesNavePortico[i];
    a.luzNave = c.lucesNave[i];
    a.alturaPortico = alturaPortico;
    a.yOrigen = calcularYOrigenNave(estado, numNaves, i, false);
    a.alturaTexto = alturaTexto;
    a.pendienteCubierta = z.pendientePorcentaje / 100.0;
    a.puenteGrua = c.puenteGruaNave[i];
    a.puenteGruaIzda = i == 0 ? "0" : c.puenteGruaNave[i - 1];
    a.esPrimera = i == 0 ? 1 : 0;
    a.esUltima = i == numNaves - 1 ? 1 : 0;
    a.pilaresExterioresRectos = z.pilaresExterioresRectos;
    return a;
}

std::string comprobarPlantaRegularZentariko(const EstadoPrograma& estado, double numNaves) {
    if (!estado.comun.acadDoc || !estado.comun.acadApp)
        return "No hay ningún dibujo abierto en el que dibujar";
    // The count stays a double so that 2.5 fails the floor test; NaN fails the range test because
    // every comparison with it is false.
    if (!(numNaves >= 1 && numNaves <= kMaxNaves) || numNaves != std::floor(numNaves))
        return "El número de naves debe ser un número entero de 1 a 10";
    return {};
}

int32_t calcularAlturaLibreNave(EstadoPrograma& estado, const AlturaLibreNave& a) {
    return calcularAlturaLibrePortico(estado, a.longitudNave, a.luzNave, a.alturaPortico, a.yOrigen,
                                      a.alturaTexto, a.pendienteCubierta, a.puenteGrua, a.puenteGruaIzda,
                                      a.esPrimera, a.esUltima, a.pilaresExterioresRectos);
}
