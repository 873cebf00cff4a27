// Section rows of a nave's frame and of its two column lines, with the crane,
// neighbour and straight-column rules.
#include <string>

#include "kit/geometria.h"
#include "kit/tablas.h"
#include "zentariko/regular/nave.h"

namespace {

// Both ends of a crane column take the crane depth of the governing span.
void ponerCantoGrua(SeccionesPortico& fila, double luz) {
    const int canto = calcularCantoPilarGrua(luz);
    fila[0] = canto;
    fila[1] = canto;
}

// A straight column keeps the mean of the base and knee depths at both ends.
void enderezar(SeccionesPortico& fila) {
    fila[0] = (fila[0] + fila[1]) / 2;
    fila[1] = fila[0];
}

// The column line shared with a neighbour takes the wider span's row and,
// with a crane on either side, that span's crane depth.
void aplicarVecina(SeccionesPortico& fila, double luzNave, double luzVecina, const std::string& gruaNave,
                   const std::string& gruaVecina, int claseAltura) {
    double luzGobierna = luzNave;
    if (luzVecina > luzNave) {
        fila = obtenerSeccionesPortico(obtenerClaseLuz(luzVecina), claseAltura);
        luzGobierna = luzVecina;
    }
    if (gruaVecina == "Si" || gruaNave == "Si") ponerCantoGrua(fila, luzGobierna);
}

}  // namespace

ReglasColumnas elegirSeccionesNave(EstadoPrograma& estado, const NaveZentariko& nave) {
    auto& z = estado.zentariko;
    ReglasColumnas reglas;

    const int claseLuz = obtenerClaseLuz(nave.luzNave);
    const int claseAltura = obtenerClaseAltura(nave.alturaPortico);
    z.seccionNave = obtenerSeccionesPortico(claseLuz, claseAltura);
    z.seccionDcha = obtenerSeccionesPortico(claseLuz, claseAltura);
    z.seccionIzda = obtenerSeccionesPortico(claseLuz, claseAltura);

    if (nave.puenteGrua == "Si") {
        reglas.rectoIzda = 1;
        reglas.rectoDcha = 1;
        ponerCantoGrua(z.seccionNave, nave.luzNave);
        ponerCantoGrua(z.seccionDcha, nave.luzNave);
        ponerCantoGrua(z.seccionIzda, nave.luzNave);
    }
    if (nave.esPrimera == 0) {
        aplicarVecina(z.seccionIzda, nave.luzNave, nave.luzIzda, nave.puenteGrua, nave.puenteGruaIzda,
                      claseAltura);
        reglas.rectoIzda = 1;
        reglas.hayNaveIzda = 1;
    }
    if (nave.esUltima == 0) {
        aplicarVecina(z.seccionDcha, nave.luzNave, nave.luzDcha, nave.puenteGrua, nave.puenteGruaDcha,
                      claseAltura);
        reglas.rectoDcha = 1;
        reglas.hayNaveDcha = 1;
    }
    if (nave.pilaresExterioresRectos) {
        reglas.rectoIzda = 1;
        reglas.rectoDcha = 1;
    }
    if (reglas.rectoIzda == 1) enderezar(z.seccionIzda);
    if (reglas.rectoDcha == 1) enderezar(z.seccionDcha);
    return reglas;
}
