/*
 * Finds the frame height that gives the typed free height. It picks the section rows from the span
 * and height classes, deepens them for a crane and straightens the near column when needed. It
 * then finds the x of the knee's inner bottom point M and adds M's offset from x0 to the typed
 * height. A straight column is solved from lines alone; a tapered one draws a parallel line, reads
 * its ends and deletes it.
 */
#include "kit/alturalibre.h"

#include <cmath>

#include "kit/geometria.h"
#include "kit/numeros.h"
#include "kit/tablas.h"

namespace {

// Straight column: the roof line reaches the inner face of the knee plate at
// I; the haunch's full depth below it is M. Returns M.x.
double xRodillaRecta(const SeccionesPortico& izda, const SeccionesPortico& nave, double x0, double y0,
                     double p) {
    // Index 0 and 4 of the column row give d and tc; index 5 and 9 of the nave row give h0 and th.
    const double d = izda[0], tc = izda[4], h0 = nave[5], th = nave[9];
    const Punto e{x0, y0 - d / 2 - tc, 0};
    // With slope -1/p, this ordinate makes the roof line pass through e, since at x = x0 it gives
    // e.y.
    const double ordenadaCubierta = e.y + x0 / p;
    const double yI = y0 + d / 2 + 40;
    const double xI = calcularXEnRecta(yI, -1 / p, ordenadaCubierta);
    // M lies h0 + 2·th further along from I.
    return xI + h0 + 2 * th;
}

// Tapered column: where the column's inner face meets the bottom of the knee
// plate. Draws the plate's bottom as a temporary line and deletes it again.
double xRodillaVariable(EstadoPrograma& estado, const SeccionesPortico& izda, const SeccionesPortico& nave,
                        double x0, double y0, double alturaPortico, double p, double longitudCartela) {
    const double d0 = izda[0], d1 = izda[1], tc = izda[4];
    const double h0 = nave[5], h1 = nave[6], th = nave[9];
    const double a = std::atan(p);

    const Punto e{x0, y0 - d0 / 2 - tc, 0};
    const Punto puntoA{x0 + h0 + 2 * th, e.y, 0};
    // c is e moved longitudCartela − 20 along the direction (−sin a, cos a), up the haunch's face.
    const Punto c{e.x - (longitudCartela - 20) * std::sin(a), e.y + (longitudCartela - 20) * std::cos(a), 0};
    const Punto puntoD{c.x + (h1 + 2 * th) * std::cos(a), c.y + (h1 + 2 * th) * std::sin(a), 0};

    // The parallel at 40 − th from A–D is drawn only so that its ends can be read as the plate's
    // bottom edge.
    auto placa = dibujarParalela(estado, puntoA, puntoD, 40 - th);
    acad::Point a2, d2;
    try {
        const double pendienteAla = calcularRecta(e, c).pendiente;
        const double ordenadaAla = calcularOrdenadaParalela(e, c, th);
        const double yF = y0 + d1 - d0 / 2 + tc;
        const Punto f{calcularXEnRecta(yF, pendienteAla, ordenadaAla), yF, 0};
        const Punto g{x0 + alturaPortico + 200, y0 + d0 / 2 + tc, 0};
        a2 = placa->StartPoint();
        d2 = placa->EndPoint();
        // Deleting the line and resetting the pointer before the remaining maths keeps the catch
        // from deleting it a second time.
        placa->Delete();
        placa.reset();

        const DatosRecta rectaPlaca = calcularRecta({a2.x, a2.y, 0}, {d2.x, d2.y, 0});
        const DatosRecta rectaPilar = calcularRecta(g, f);
        // The intersection comes back in a DatosRecta whose pendiente field carries its x.
        return calcularInterseccionRectas(rectaPlaca.pendiente, rectaPlaca.ordenada, rectaPilar.pendiente,
                                          rectaPilar.ordenada)
            .pendiente;  // x of the intersection
    } catch (...) {
        // Any failure after the line exists removes it before the exception goes on.
        if (placa) placa->Delete();  // leave the drawing as it was found
        throw;
    }
}

}  // namespace

int32_t calcularAlturaLibrePortico(EstadoPrograma& estado, double /*longitudNave*/, double luzNave,
                                   double alturaPortico, double yOrigen, double alturaTexto,
                                   double pendienteCubierta, const std::string& puenteGrua,
                                   const std::string& puenteGruaIzda, int16_t esPrimera, int16_t /*esUltima*/,
                                   bool pilaresExterioresRectos) {
    // The negated test also refuses a NaN slope.
    if (!(pendienteCubierta > 0))
        throw acad::Error("La pendiente de la cubierta debe ser mayor que 0", 11,
                          "calcularAlturaLibrePortico");

    const double longitudCartela = calcularLongitudCartela(luzNave);
    estado.comun.pi = 4 * std::atan(1.0);

    auto& z = estado.zentariko;
    const int32_t claseLuz = obtenerClaseLuz(luzNave);
    const int32_t claseAltura = obtenerClaseAltura(alturaPortico);
    z.seccionNave = obtenerSeccionesPortico(claseLuz, claseAltura);
    z.seccionDcha = obtenerSeccionesPortico(claseLuz, claseAltura);
    // The three rows come from the same classes as separate copies, so the crane and straightening
    // steps can change each one alone.
    z.seccionIzda = obtenerSeccionesPortico(claseLuz, claseAltura);

    int16_t rectoIzda = 0;
    // A crane deepens all three rows and always gives a straight near column.
    if (puenteGrua == "Si") {
        rectoIzda = 1;
        ponerCantoPilarGrua(z.seccionNave, luzNave);
        ponerCantoPilarGrua(z.seccionDcha, luzNave);
        ponerCantoPilarGrua(z.seccionIzda, luzNave);
    }
    // When this is not the first nave, the near column is shared and drawn straight.
    if (esPrimera == 0) {
        // The column shared with the previous nave keeps this nave's row.
        if (puenteGruaIzda == "Si" || puenteGrua == "Si") ponerCantoPilarGrua(z.seccionIzda, luzNave);
        rectoIzda = 1;
    }
    if (pilaresExterioresRectos) rectoIzda = 1;
    if (rectoIzda == 1) enderezarPilar(z.seccionIzda);

    // x0 is placed 50 text heights beyond longitudMaxima; the result uses only xM − x0.
    const double x0 = z.longitudMaxima + 50 * alturaTexto;
    const double xM = rectoIzda == 1
                          ? xRodillaRecta(z.seccionIzda, z.seccionNave, x0, yOrigen, pendienteCubierta)
                          : xRodillaVariable(estado, z.seccionIzda, z.seccionNave, x0, yOrigen, alturaPortico,
                                             pendienteCubierta, longitudCartela);
    // For example, 6000 + 512.5 gives 6512.5, which rounds to 6512 (half to even); an empty result
    // raises the error below.
    auto resultado = redondearEntero32(alturaPortico + (xM - x0));
    if (!resultado)
        throw acad::Error("La altura del pórtico calculada no es un número válido", 6,
                          "calcularAlturaLibrePortico");
    return *resultado;
}
