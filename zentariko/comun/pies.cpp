/*
 * Draws the column feet of the frame section, and the ground line with its span dimension.
 * dibujarDetallePilarIzquierdo stores the ground point puntoSueloIzda, and
 * acotarLuzYDetallePilarDerecho draws the ground line to it, so the near call must come first.
 */
#include "zentariko/comun/pies.h"

#include "zentariko/comun/dibujo_util.h"

using namespace zentariko_dibujo;

namespace {

void poligonoCerrado(EstadoPrograma& estado, std::initializer_list<Punto> vertices) {
    acad::DoubleList xyz;
    for (const Punto& p : vertices) xyz.insert(xyz.end(), {p.x, p.y, 0});
    const Punto& primero = *vertices.begin();
    xyz.insert(xyz.end(), {primero.x, primero.y, 0});
    documentoDibujo(estado).ModelSpace().AddPolyline(xyz)->Layer("portico");
}

}  // namespace

void dibujarPiePilar(EstadoPrograma& estado, double xb, double yo, double yi, double yc, double o) {
    // The plate overhangs each face by 120, outwards through o: on the near side (o = -1), faces
    // at -160 and 160 give a plate from -280 to 280.
    const Punto a = pt(xb, yo + 120 * o), b = pt(xb, yi - 120 * o);
    auto placa = linea(estado, a, b, "portico");
    auto paralela = enCapa(dibujarParalela(estado, a, b, 10), "portico");
    unirExtremosLineasEnCapa(estado, placa, paralela, "portico");
    // t mirrors each bolt's four pieces about the axis: for yc = 0 they take y 30 to 70 on one
    // side and -70 to -30 on the other.
    for (double t : {-1.0, 1.0}) {
        auto y = [&](double d) { return yc + d * t; };
        poligonoCerrado(estado, {pt(xb, y(30)), pt(xb - 20, y(30)), pt(xb - 20, y(70)), pt(xb, y(70))});
        poligonoCerrado(estado,
                        {pt(xb - 20, y(40)), pt(xb - 60, y(40)), pt(xb - 60, y(60)), pt(xb - 20, y(60))});
        poligonoCerrado(estado,
                        {pt(xb + 10, y(30)), pt(xb + 30, y(30)), pt(xb + 30, y(70)), pt(xb + 10, y(70))});
        poligonoCerrado(estado, {pt(xb + 30, y(40)), pt(xb + 630, y(40)), pt(xb + 630, y(140)),
                                 pt(xb + 610, y(140)), pt(xb + 610, y(60)), pt(xb + 30, y(60))});
    }
}

void dibujarDetallePilarIzquierdo(EstadoPrograma& estado, EstadoSeccionNave& sec, double yOrigen, double) {
    const Punto p6 = sec.punto(6), p8 = sec.punto(8);
    sec.puntoSueloIzda = pt(p6.x - 200, p6.y - 250);
    dibujarPiePilar(estado, p6.x, p6.y, p8.y, yOrigen, -1);
}

void acotarLuzYDetallePilarDerecho(EstadoPrograma& estado, EstadoSeccionNave& sec, double yOrigen,
                                   double luzNave, int16_t esUltima, double alturaTexto) {
    const Punto p6 = sec.punto(6), p8 = sec.punto(8);
    // Once the far half is drawn, point 6 is its outer face, so this end lies 250 outside the far
    // column and 200 back in x from the base line, the same offsets as the near end.
    const Punto A = pt(p6.x - 200, p6.y + 250);
    auto suelo = linea(estado, A, sec.puntoSueloIzda, "ejes");
    suelo->Color(3);
    suelo->Linetype("Continuous");
    const Punto D = pt(A.x, yOrigen);
    const Punto E = pt(sec.puntoSueloIzda.x, yOrigen + luzNave);
    const Punto C = pt(D.x + 9 * alturaTexto, (D.y + E.y) / 2);
    cotaAlineada(estado, D, E, C);
    // Only the last nave draws its far foot. An inner nave's far column is the next nave's near
    // column, and that nave's dibujarDetallePilarIzquierdo draws its foot at its own yOrigen.
    if (esUltima == 1) dibujarPiePilar(estado, p6.x, p6.y, p8.y, yOrigen + luzNave, 1);
}
