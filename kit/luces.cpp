/*
 * Checks one nave's span against what is left of the outline's width.
 */
#include "kit/luces.h"

#include <cmath>

#include "kit/numeros.h"

double restoAnchoContorno(double ancho, double suma) { return std::nearbyint(ancho - suma); }

std::string comprobarLuzNave(double luz, int numero, int naves, double ancho, double suma) {
    if (!(luz > 0)) return "La luz de la nave debe ser mayor que 0";
    const int quedan = naves - numero;
    // Example: ancho 20000, three naves, the first at 19999 leaves 1 mm for two more and is
    // refused; the last nave only needs to be positive.
    if (quedan > 0 && restoAnchoContorno(ancho, suma + luz) < quedan)
        return "La luz es demasiado grande: quedan " + escribirNumero(restoAnchoContorno(ancho, suma)) +
               " mm y cada una de las naves que faltan necesita al menos 1 mm";
    return {};
}
