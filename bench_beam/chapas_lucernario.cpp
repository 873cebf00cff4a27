// Roof covering of the skylight half in side view: the translucent sheet of
// the 55-degree face, the corner flashing with its 48-degree bends, the
// 7-degree roof covering by roof type and, for a sheet roof, the flashing
// bent over the ridge onto the blind side.
#include "bench_beam/chapas_lucernario.h"

#include <cmath>

#include "bench_beam/disposicion_cubierta.h"
#include "bench_beam/primitivas.h"
#include "bench_beam/tablas_cubierta.h"
#include "kit/mensajes.h"

using namespace banco_dibujo;

namespace {

// The three chords' lines for this profile.
struct Cordones {
    // Each chord line is built as {angle in radians, ordinate, semicanto}; stations and crossings
    // below are taken at an offset from these lines.
    LineasCordon cara, cubierta, ciego;
};

// The face line rises at the skylight angle with ordinate 0, the roof line at the skylight roof's
// angle and ordinate, and the blind line at the negated blind angle, so it falls from the ridge.
Cordones cordones(const PendientesVigaBanco& p, double semicanto) {
    return {{p.anguloLucernario, 0, semicanto},
            {p.anguloCubiertaLucernario, p.ordenadaCubiertaLucernario, semicanto},
            {-p.anguloCiego, p.ordenadaCiego, semicanto}};
}

// The axis point that the face sheets are stationed from, in chapa, panel and fibrocemento alike.
const Punto kOrigen{0, 0, 0};

// A two-vertex polyline turned into a clockwise arc of ANGULO degrees.
void doblez(const ContextoVigaBanco& ctx, const Punto& a, const Punto& b, double angulo) {
    // The polyline has one segment, so the bulge of segment 0 turns the whole of it into the bend.
    polilinea(ctx, {a, b})->SetBulge(0, calcularBulge(angulo));
}

// A sheet label: height h, bottom left at P, along the surface it names.
void etiqueta(const ContextoVigaBanco& ctx, const std::string& s, const Punto& p, double h, double rotacion) {
    // The rotation is the surface's angle in radians, as the callers pass the same angles they
    // take std::cos of.
    auto t = ctx.ms().AddText(s, ap(p), h);
    t->Height(h);
    t->Alignment(acad::acAlignmentBottomLeft);
    t->TextAlignmentPoint(ap(p));
    t->Rotation(rotacion);
}

// A fibre-cement label beside the lower end E of a roof sheet.
void etiquetaFibrocemento(const ContextoVigaBanco& ctx, const LineasCordon& cubierta, double largo,
                          const Punto& e, double h) {
    // The label starts 300 to the right of the sheet's lower end, at offset 220 on the roof line,
    // so it sits above the sheet.
    etiqueta(ctx, "PLACA DE " + enteroTexto(largo), pt(e.x + 300, cubierta.y(e.x, 220)), h, cubierta.angulo);
}

// A sheet from A to B on the line at offset 100, its top face ESPESOR further
// out, both ends closed; returns the top face.
std::shared_ptr<acad::Line> hoja(const ContextoVigaBanco& ctx, const Punto& a, const Punto& b,
                                 double espesor) {
    auto inferior = linea(ctx, a, b);
    auto superior = paralela(ctx, a, b, espesor);
    unirExtremosLineas(ctx, inferior, superior);
    return superior;
}

// The sheet roof: face sheet, corner flashing, roof sheet and, with
// CUMBRERA, the flashing over the ridge. Labels and the sheet top level only
// in the stand-alone drawing (ETIQUETAS).
void chapa(const ContextoVigaBanco& ctx, double semicanto, double semimoduloLucernario,
           double espesorPlacaCumbrera, double h, bool cumbrera, bool etiquetas) {
    const auto& p = ctx.pendientes;
    auto& pts = ctx.puntos;
    const auto c = cordones(p, semicanto);
    const Punto& eSL = pts.extremoSuperiorLucernario();

    // The translucent face sheet on offset 100 runs from 180 along the face from the origin to 140
    // short of the skylight chord's upper end; the negative thickness puts its second face on the
    // other side of the line.
    const Punto a = c.cara.estacionDesdeEje(kOrigen, 100, 180), b = c.cara.estacion(eSL, 100, -140);
    hoja(ctx, a, b, -32);

    // The corner flashing's leg on the face runs from 340 to 55.5 short of the upper end, and the
    // line from f1 closes its lower end.
    const Punto f1 = c.cara.estacion(eSL, 100, -340), f2 = c.cara.estacion(eSL, 100, -55.5);
    linea(ctx, f1, f2);
    auto pataCara = paralela(ctx, f1, f2, -32);
    linea(ctx, f1, inicio(pataCara));

    // The roof leg is stationed 10.4 from each end of the roof chord; its far end r2 is where the
    // ridge bend starts.
    const Punto r1 = c.cubierta.estacion(pts.extremoInferiorCubierta(), 100, 10.4);
    const Punto r2 = c.cubierta.estacion(pts.extremoSuperiorCubierta(), 100, 10.4);
    linea(ctx, r1, r2);
    auto techo = paralela(ctx, r1, r2, -32);

    // The bends join like faces: f2 to r1 on the line, and the face leg's parallel end to the
    // roof's parallel start, so the flashing stays 32 thick around the corner.
    doblez(ctx, f2, r1, 48);
    doblez(ctx, fin(pataCara), inicio(techo), 48);

    if (cumbrera) {
        // These flange points are set before c1 and c2 are stationed from extremoSuperiorCiego.
        // For example, semimoduloLucernario 1000 and espesorPlacaCumbrera 20 give x = 1025.
        const double x = semimoduloLucernario + espesorPlacaCumbrera + 5;
        pts.superiorCiego.alaSuperior = enRecta(x, p.tanCiego, p.ordenadaCiegoAlaSuperior);
        pts.superiorCiego.alaInferior = enRecta(x, p.tanCiego, p.ordenadaCiegoAlaInferior);
        const Punto c1 = c.ciego.estacion(pts.extremoSuperiorCiego(), 100, -14.2);
        const Punto c2 = c.ciego.estacion(pts.extremoSuperiorCiego(), 100, 400);
        linea(ctx, c1, c2);
        auto pataCiego = paralela(ctx, c1, c2, 32);
        // The 31.5-degree bend carries the roof leg's end r2 over the ridge onto the blind leg's
        // start c1.
        doblez(ctx, r2, c1, 31.5);
        if (etiquetas) {
            // The sheet top level is set only in the stand-alone drawing, 3.537 above the top
            // face's end.
            pts.yChapasLucernario = fin(techo).y + 3.537;
            pts.hayChapasLucernario = true;
        }
        doblez(ctx, fin(techo), inicio(pataCiego), 31.5);
        linea(ctx, c2, fin(pataCiego));
    }
    // The module drawer stops here, without labels and without setting yChapasLucernario.
    if (!etiquetas) return;

    etiqueta(ctx, "PLACA TRANSLUCIDA DE " + enteroTexto(calcularDistancia(a, b)),
             c.cara.enX(pts.longitudCordonLucernario / 4 * std::cos(p.anguloLucernario), 152), h,
             p.anguloLucernario);
    // The stated length runs between the crossings of the offset-132 lines at both ends of the
    // roof. Crossings 5000 apart give a label of enteroTexto(5070.7).
    const double largo = calcularDistancia(cruceLineas(c.cara, 132, c.cubierta, 132),
                                           cruceLineas(c.cubierta, 132, c.ciego, 132));
    // The roof label's abscissa takes the face's cosine, as the drawing always has.
    etiqueta(ctx, "LONGITUD DE LA CHAPA = " + enteroTexto(largo + 70.7) + " mm.",
             c.cubierta.enX(
                 p.xEsquinaLucernario + pts.longitudCordonCubierta / 4 * std::cos(p.anguloLucernario), 152),
             h, p.anguloCubiertaLucernario);
}

void panel(const ContextoVigaBanco& ctx, double semicanto, double h) {
    const auto& p = ctx.pendientes;
    auto& pts = ctx.puntos;
    const auto c = cordones(p, semicanto);

    // The face panel runs on offset 150 from 205 along the face to where it meets the roof line at
    // offset 100. Its inner face is 50 away, and both ends are closed.
    const Punto a = c.cara.estacionDesdeEje(kOrigen, 150, 205);
    const Punto b = cruceLineas(c.cara, 150, c.cubierta, 100);
    linea(ctx, a, b);
    auto interior = paralela(ctx, a, b, 50);
    linea(ctx, a, inicio(interior));
    linea(ctx, b, fin(interior));

    // The roof panel starts 50 along the slope behind the face panel's top and ends where the roof
    // line meets the blind line at offset 150.
    const Punto cc = c.cubierta.enX(b.x - 50 * std::cos(p.anguloCubiertaLucernario), 100);
    const Punto d = cruceLineas(c.cubierta, 100, c.ciego, 150);
    linea(ctx, cc, d);
    auto exterior = paralela(ctx, cc, d, -50);
    linea(ctx, cc, inicio(exterior));
    linea(ctx, d, fin(exterior));
    // The sheet top level is taken from the outer face's end at the ridge crossing.
    pts.yChapasLucernario = fin(exterior).y;
    pts.hayChapasLucernario = true;

    etiqueta(ctx, "PLACA TRANSLUCIDA DE " + enteroTexto(calcularDistancia(a, b)),
             c.cara.enX(pts.longitudCordonLucernario / 4 * std::cos(p.anguloLucernario), 170), h,
             p.anguloLucernario);
    etiqueta(ctx, "PLACA DE " + enteroTexto(calcularDistancia(cc, d)),
             c.cubierta.enX(
                 p.xEsquinaLucernario + pts.longitudCordonCubierta / 4 * std::cos(p.anguloLucernario), 170),
             h, p.anguloCubiertaLucernario);
}

void fibrocemento(const ContextoVigaBanco& ctx, double semicanto, double h) {
    const auto& p = ctx.pendientes;
    auto& pts = ctx.puntos;
    const auto c = cordones(p, semicanto);
    const Punto& eSL = pts.extremoSuperiorLucernario();
    const Punto& eIC = pts.extremoInferiorCubierta();

    const Punto a = c.cara.estacionDesdeEje(kOrigen, 100, 180), b = c.cara.estacion(eSL, 100, -140);
    hoja(ctx, a, b, -60);

    const Punto f1 = c.cara.estacion(eSL, 100, -340), f2 = c.cara.estacion(eSL, 100, -37.67);
    linea(ctx, f1, f2);
    auto pataCara = paralela(ctx, f1, f2, -60);
    linea(ctx, f1, inicio(pataCara));

    // In fibre-cement the flashing's roof leg is only a short leg, from 37.67 to 250 above the
    // roof's lower end.
    const Punto r1 = c.cubierta.estacion(eIC, 100, 37.67), r2 = c.cubierta.estacion(eIC, 100, 250);
    linea(ctx, r1, r2);
    auto pataCubierta = paralela(ctx, r1, r2, -60);
    linea(ctx, r2, fin(pataCubierta));

    doblez(ctx, f2, r1, 48);
    doblez(ctx, fin(pataCara), inicio(pataCubierta), 48);

    etiqueta(ctx, "PLACA TRANSLUCIDA DE " + enteroTexto(calcularDistancia(a, b)),
             c.cara.enX(pts.longitudCordonLucernario / 4 * std::cos(p.anguloLucernario), 180), h,
             p.anguloLucernario);

    // The stock sheets are looked up by the roof chord length less 340. The intermediate sheet
    // needs a row whose intermedia is nonzero, and it is drawn before the missing-row check.
    const auto* fila = buscarChapasFibrocementoLucernario(pts.longitudCordonCubierta - 340);
    if (fila && fila->intermedia) {
        // The intermediate sheet starts 2550 above the roof's lower end and has the fixed length
        // kChapaIntermediaLucernario.
        const Punto m1 = c.cubierta.estacion(eIC, 100, 2550);
        hoja(ctx, m1, c.cubierta.estacion(eIC, 100, 2550 + kChapaIntermediaLucernario), -60);
        etiquetaFibrocemento(ctx, c.cubierta, kChapaIntermediaLucernario, m1, h);
    }
    // With no row, the face sheet and flashing stay drawn, but neither the ridge sheet nor the low
    // sheet is drawn, and the top level stays unset.
    if (!fila) {
        mostrarAviso("chapas en modulo 1 no dibujadas");
        return;
    }

    const Punto& eSC = pts.extremoSuperiorCubierta();
    // The ridge sheet hangs from 60 below the roof's upper end down by the row's ridge length. Its
    // label goes at the lower end s2.
    const Punto s1 = c.cubierta.estacion(eSC, 100, -60),
                s2 = c.cubierta.estacion(eSC, 100, -60 - fila->cumbrera);
    auto inferior = linea(ctx, s1, s2);
    auto superior = paralela(ctx, s1, s2, -60);
    pts.yChapasLucernario = inicio(superior).y;
    pts.hayChapasLucernario = true;
    unirExtremosLineas(ctx, inferior, superior);
    etiquetaFibrocemento(ctx, c.cubierta, fila->cumbrera, s2, h);

    // The low sheet starts 250 below the roof's lower end and is drawn only for a positive length.
    if (fila->baja > 0) {
        const Punto t1 = c.cubierta.estacion(eIC, 100, -250);
        hoja(ctx, t1, c.cubierta.estacion(eIC, 100, -250 + fila->baja), -60);
        etiquetaFibrocemento(ctx, c.cubierta, fila->baja, t1, h);
    }
}

}  // namespace

void dibujarChapasLucernario(const ContextoVigaBanco& ctx, const std::string& tipoCubierta, double semicanto,
                             double semimoduloLucernario, double espesorPlacaCumbrera,
                             double alturaTextoBanco) {
    // An unknown roof type shows "valor incorrecto" and draws nothing.
    const auto tipo = leerTipoCubierta(tipoCubierta);
    if (!tipo) {
        mostrarAviso("valor incorrecto");
        return;
    }
    switch (*tipo) {
        case TipoCubierta::Chapa:
            // The ridge flashing is drawn also when the blind half is not.
            chapa(ctx, semicanto, semimoduloLucernario, espesorPlacaCumbrera, alturaTextoBanco, true, true);
            break;
        case TipoCubierta::Panel:
            panel(ctx, semicanto, alturaTextoBanco);
            break;
        case TipoCubierta::Fibrocemento:
            fibrocemento(ctx, semicanto, alturaTextoBanco);
            break;
    }
}

void dibujarChapasLucernarioSimple(const ContextoVigaBanco& ctx, double semicanto,
                                   double semimoduloLucernario, double espesorPlacaCumbrera,
                                   bool soloLucernario) {
    // The text height is 0 because labels are off. The ridge flashing is drawn unless
    // soloLucernario is set.
    chapa(ctx, semicanto, semimoduloLucernario, espesorPlacaCumbrera, 0, !soloLucernario, false);
}
