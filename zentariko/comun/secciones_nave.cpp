// Section rows of a nave's frame and of its two column lines, with the crane,
// neighbour and straight-column rules.
#include <string>

#include "kit/tablas.h"
#include "zentariko/comun/nave.h"

namespace {

// The column line shared with a neighbour takes the wider span's row and,
// with a crane on either side, that span's crane depth.
void aplicarVecina(SeccionesPortico& fila, double luzNave, double luzVecina, const std::string& gruaNave,
                   const std::string& gruaVecina, int claseAltura) {
    double luzGobierna = luzNave;
    if (luzVecina > luzNave) {
        fila = obtenerSeccionesPortico(obtenerClaseLuz(luzVecina), claseAltura);
        luzGobierna = luzVecina;
    }
    if (gruaVecina == "Si" || gruaNave == "Si") ponerCantoPilarGrua(fila, luzGobierna);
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
        ponerCantoPilarGrua(z.seccionNave, nave.luzNave);
        ponerCantoPilarGrua(z.seccionDcha, nave.luzNave);
        ponerCantoPilarGrua(z.seccionIzda, nave.luzNave);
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
    if (reglas.rectoIzda == 1) enderezarPilar(z.seccionIzda);
    if (reglas.rectoDcha == 1) enderezarPilar(z.seccionDcha);
    return reglas;
}
