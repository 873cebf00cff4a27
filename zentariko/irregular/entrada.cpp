/*
 * Checks and runs the irregular ZENTARIKO plan. dibujarPlantaIrregularZentariko first refuses the
 * run with the text from comprobarPlantaIrregularZentariko. When the free interior height is asked
 * for, it keeps the largest calcularAlturaLibre result over all naves. It then draws each nave
 * with the arguments from prepararArgumentosNaveIrregular, through the service or the real
 * routine, and dimensions the outline's edges last with acotarContorno. The services let tests
 * swap in their own height calculation and nave drawing.
 */
#include "zentariko/irregular/entrada.h"

#include <cmath>

#include "cad/preparar.h"
#include "cad/tiposlinea.h"
#include "kit/alturalibre.h"
#include "kit/cortes.h"
#include "kit/errores.h"
#include "kit/geometria.h"
#include "kit/mensajes.h"
#include "kit/numeros.h"
#include "zentariko/comun/dibujo_util.h"
#include "zentariko/comun/grua.h"
#include "zentariko/irregular/seccion.h"

using namespace zentariko_dibujo;

namespace {

constexpr int kMaxNaves = 10;
constexpr int kMaxPorticosIntermedios = 49;
// An edge shorter than this is a repeated vertex: no dimension.
constexpr double kLadoMinimo = 0.01;

}  // namespace

// Starts from the regular plan's arguments, then gives every nave the outline's full length and no
// offsets. The neighbour lengths are 0 only on the first nave's near side and the last nave's far
// side.
NaveZentariko prepararArgumentosNaveIrregular(const EstadoPrograma& estado, int numNaves, int i,
                                              double alturaPortico, int16_t numPorticosIntermedios,
                                              double alturaTexto, bool alturaLibreInterior) {
    NaveZentariko n = prepararArgumentosNave(estado, numNaves, i, alturaPortico, numPorticosIntermedios,
                                             alturaTexto, alturaLibreInterior);
    n.longitudNave = estado.zentariko.longitudMaxima;
    n.desplazamientoNave = n.desplazamientoIzda = n.desplazamientoDcha = 0;
    n.longitudIzda = i == 0 ? 0 : estado.zentariko.longitudMaxima;
    n.longitudDcha = i == numNaves - 1 ? 0 : estado.zentariko.longitudMaxima;
    return n;
}

std::string comprobarPlantaIrregularZentariko(const EstadoPrograma& estado, double numNaves,
                                              int16_t numPorticosIntermedios, double alturaTexto) {
    // The regular-plan checks run first, so when several problems apply, theirs is the one
    // reported.
    if (auto problema = comprobarPlantaRegularZentariko(estado, numNaves); !problema.empty()) return problema;
    const auto& c = estado.contorno;
    if (!c.polilineaContorno || c.polilineaContorno->Erased() || c.numVerticesContorno < 1 ||
        static_cast<int>(c.verticesContorno.size()) < c.numVerticesContorno)
        return "No se ha seleccionado el contorno de la planta";
    if (numPorticosIntermedios < 0 || numPorticosIntermedios > kMaxPorticosIntermedios)
        return "El número de pórticos intermedios debe estar entre 0 y 49";
    // Written as !(x > 0) so that NaN is refused too.
    if (!(alturaTexto > 0)) return "La altura del texto debe ser mayor que 0";
    for (int i = 0; i < static_cast<int>(numNaves); ++i)
        if (!(estado.comun.lucesNave[i] > 0))
            return "La luz de la nave " + std::to_string(i + 1) + " debe ser mayor que 0";
    if (auto problema = comprobarPendienteSeccion(estado.zentariko.pendientePorcentaje / 100.0);
        !problema.empty())
        return problema;
    return comprobarBloquesGrua(estado);
}

void acotarContorno(EstadoPrograma& estado, double alturaTexto) {
    const auto& c = estado.contorno;
    const auto& v = c.verticesContorno;
    const int n = c.numVerticesContorno;
    const double d = 9 * alturaTexto;
    for (int i = 0; i < n; ++i) {
        const double x1 = v[i][0], y1 = v[i][1];
        // The modulo closes the outline: the last edge runs from vertex n-1 back to vertex 0.
        const double x2 = v[(i + 1) % n][0], y2 = v[(i + 1) % n][1];
        if (calcularDistancia(pt(x1, y1), pt(x2, y2)) < kLadoMinimo) continue;
        const Punto m = pt((x1 + x2) / 2, (y1 + y2) / 2);
        Punto t1, t2;
        if (x2 == x1) {
            t1 = pt(m.x + d, m.y);
            t2 = pt(m.x - d, m.y);
        } else if (y2 == y1) {
            t1 = pt(m.x, m.y + d);
            t2 = pt(m.x, m.y - d);
        } else {
            // Angle of the edge's normal. An edge from (0,0) to (10,10) has slope 1, so a =
            // atan(-1) = -45°, and t1 and t2 lie 9 text heights either side, across the edge.
            const double a = std::atan(-1 / ((y1 - y2) / (x1 - x2)));
            t1 = pt(m.x - d * std::cos(a), m.y - d * std::sin(a));
            t2 = pt(m.x + d * std::cos(a), m.y + d * std::sin(a));
        }
        // The text goes on t2 when t1 falls inside the outline; only t1 is tested.
        const Punto texto = PointIsInsidePolyline(estado, c.polilineaContorno, t1) ? t2 : t1;
        cotaAlineada(estado, pt(x1, y1), pt(x2, y2), texto);
    }
}

void dibujarPlantaIrregularZentariko(EstadoPrograma& estado, double& numNaves, double& alturaPortico,
                                     int16_t& numPorticosIntermedios, double& alturaTexto,
                                     bool& alturaLibreInterior, const ServiciosPlantaIrregular& servicios) {
    if (auto problema =
            comprobarPlantaIrregularZentariko(estado, numNaves, numPorticosIntermedios, alturaTexto);
        !problema.empty())
        throw ErrorGenerador(problema);

    auto calcularAlturaLibre =
        servicios.calcularAlturaLibre ? servicios.calcularAlturaLibre : calcularAlturaLibreNave;
    auto dibujarNave = servicios.dibujarNave;
    if (!dibujarNave)
        dibujarNave = [](EstadoPrograma& e, const NaveZentariko& n) { dibujarNaveIrregularZentariko(e, n); };

    const int n = static_cast<int>(numNaves);
    auto& doc = documentoDibujo(estado);

    asegurarTipoLinea(estado, "Trazo_y_punto");
    prepararDibujoZentariko(estado, alturaTexto);

    if (alturaLibreInterior) {
        auto argumentos = [&](int i) {
            AlturaLibreNave a = prepararArgumentosAlturaLibre(estado, n, i, alturaPortico, alturaTexto);
            a.longitudNave = estado.zentariko.longitudMaxima;
            return a;
        };
        int32_t mayor = calcularAlturaLibre(estado, argumentos(0));
        // With three or more naves, the first nave's result is shown as a notice before the others
        // are computed.
        if (n >= 3) mostrarAviso(escribirNumero(mayor));
        for (int i = 1; i < n; ++i) {
            const int32_t r = calcularAlturaLibre(estado, argumentos(i));
            if (r > mayor) mayor = r;
        }
        // The largest free-height result over every nave is kept for the drawing calls below.
        estado.zentariko.alturaPorticoCalculada = mayor;
    }

    for (int i = 0; i < n; ++i)
        dibujarNave(estado,
                    prepararArgumentosNaveIrregular(estado, n, i, alturaPortico, numPorticosIntermedios,
                                                    alturaTexto, alturaLibreInterior));

    // Outline dimensions come after all naves; then the view zooms to the whole drawing and
    // regenerates.
    acotarContorno(estado, alturaTexto);
    estado.comun.acadApp->ZoomAll();
    doc.Regen(1);
}
