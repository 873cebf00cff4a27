// Gable cases 3 and 4, the side facades: the gutter side and the bearing
// beam with its roof; both roofed by the same trapezoidal sheet profile.
#include "facade/caso_lateral.h"

#include <cmath>

#include "facade/bloques_pinon.h"
#include "facade/correas.h"
#include "platform/acad/acad.h"

using namespace fachada_dibujo;

// Each step k = 0 .. n starts a rib at xs + 275k: a rise of 32 over 24, a crest 30 wide, a fall
// over 24, then a flat valley. The raised part takes 78 of each 275 pitch.
void dibujarPerfilChapaCubierta(ContextoFachada& ctx, double xs, double xe, double yf, long long n,
                                long long r) {
    for (long long k = 0; k <= n; ++k) {
        const double xk = xs + 275.0 * k;
        // If the rest r after the last whole pitch is under 78, a whole rib would not fit before
        // xe, so only the flat valley to xe is drawn. With r of 78 or more, the last rib is drawn
        // whole.
        if (k == n && r < 78) {  // short last step: the valley alone
            linea(ctx, pt(xk, yf), pt(xe, yf), "CUBIERTA");
            continue;
        }
        linea(ctx, pt(xk, yf), pt(xk + 24, yf + 32), "CUBIERTA");
        linea(ctx, pt(xk + 54, yf + 32), pt(xk + 24, yf + 32), "CUBIERTA");
        // The label sits on rib n - 1, so with n of 0 no rib carries it and the sheet is left
        // unlabelled.
        if (k == n - 1)
            rotulo(ctx,
                   {{pt(xk + 39, yf + 132), pt(xk + 39, yf + 32)},
                    {pt(xk + 39, yf + 132), pt(ctx.x0 + 1275, yf + 132)}},
                   "Cubierta", pt(ctx.x0 + 1275, yf + 142), kAlineacionDerecha);
        linea(ctx, pt(xk + 54, yf + 32), pt(xk + 78, yf), "CUBIERTA");
        // Every valley runs to the foot of the next rib, except the last, which ends at xe.
        linea(ctx, pt(k < n ? xk + 275 : xe, yf), pt(xk + 78, yf), "CUBIERTA");
    }
}

namespace {

// Rectangle through its corners in the order given, closed by repeating the
// first, with a constant width on its four segments (0: none set).
std::shared_ptr<acad::Polyline> rectangulo(ContextoFachada& ctx, std::initializer_list<Punto> esquinas,
                                           const std::string& capa, double ancho = 0) {
    // Widths are set on segments 0 to 3 only, so this expects four corners, closed into five
    // points.
    std::vector<Punto> v(esquinas);
    v.push_back(v.front());
    auto p = polilinea(ctx, v, capa);
    if (ancho > 0)
        for (int i = 0; i < 4; ++i) p->SetWidth(i, ancho, ancho);
    return p;
}

// Whole-number floor and remainder with the dividend's sign, as the counts
// of the roof sheet take them.
long long suelo(double v) { return static_cast<long long>(std::floor(v)); }

}  // namespace

// Draws case 3 above the column top yA: the case block, roof insulation, gutter and roof sheet,
// then, for a false terrace "Si", a tube and flashing on top. Every x is an offset from x0,
// shifted in by s when the block sits at the outer face.
void dibujarCasoCanalon(ContextoFachada& ctx) {
    const auto& f = ctx.f();
    const double x0 = ctx.x0, X = ctx.desplazamientoVuelo;
    const double yA = ctx.y0 + f.alturaPilar;
    // The block, s and the rib count read any text but "No" as a false
    // terrace; the sheet start, the insulation end, tube and flashing only "Si".
    const bool terraza = f.falsaTerraza != "No";
    const bool terrazaSi = f.falsaTerraza == "Si";
    const bool vuelo = f.vueloPinon != 0;

    // s moves the insulation start, the gutter's far end and the sheet end 40 further in. It uses
    // the same test that makes bloquesCasoPinon pick caso3a.
    const double s = terraza && !vuelo ? 40 : 0;
    // a is where the gutter and sheet start: X + 160 for "Si", else X - 82. e, the insulation end,
    // equals a except for "Si", where it is X.
    const double a = terrazaSi ? X + 160 : X - 82;
    const double e = terrazaSi ? X : a;
    // Heights stack upwards: insulation 80 thick from yi, the gutter bottom at yg 1 above it with
    // lines at 20 and 160, and the sheet's rib feet yb 1 above the gutter top.
    const double yi = yA + 233.9166, yg = yi + 81, yb = yg + 161;
    // Lc is the counted sheet length. Without a terrace and with X of 0: a = -82, Lc = 1030, n =
    // floor(1030 / 275) = 3 and r = 1030 % 275 = 205. That gives four ribs, the last drawn whole
    // since 205 is at least 78.
    const double Lc = !terraza ? 948 - a : (vuelo ? 787 - X : 827);
    const long long n = suelo(Lc / 275);
    // % keeps the dividend's sign, so a negative Lc gives a negative r, which counts as under 78.
    // A negative n lets the sheet loop draw nothing.
    const long long r = std::llround(Lc) % 275;

    // For case 3 the list has one entry, caso3 or caso3a. front() reads it with no size check.
    bloqueExplotado(ctx, bloquesCasoPinon(f).front(), pt(x0, yA - 53));

    rectangulo(ctx, {pt(x0 + 424 + s, yi), pt(x0 + e, yi), pt(x0 + e, yi + 80), pt(x0 + 424 + s, yi + 80)},
               "AISLAMIENTO_CUBIERTA-PIÑON");

    linea(ctx, pt(x0 + a, yg), pt(x0 + 424 + s, yg), "CANALON");
    linea(ctx, pt(x0 + 947 + s, yg), pt(x0 + 606 + s, yg), "CANALON");
    linea(ctx, pt(x0 + 947 + s, yg + 20), pt(x0 + a, yg + 20), "CANALON");
    linea(ctx, pt(x0 + 947 + s, yg + 160), pt(x0 + a, yg + 160), "CANALON");
    linea(ctx, pt(x0 + a, yg), pt(x0 + a, yg + 160), "CANALON");

    dibujarPerfilChapaCubierta(ctx, x0 + a, x0 + 948 + s, yb, n, r);

    // Any value other than "Si", including another text that is not "No", stops here with no tube
    // or flashing.
    if (!terrazaSi) return;
    const double p = x0 + a, yt = yA + 520;
    // A tube 30 by 30 at yA + 520, outlined with width 2; its left face p is the gutter start.
    rectangulo(ctx, {pt(p, yt), pt(p, yt + 30), pt(p + 30, yt + 30), pt(p + 30, yt)}, "ESTRUCTURA_CIERRE", 2);
    // The flashing goes up the tube's right face to yb + 33, which is 1 above the sheet crest at
    // yb + 32. It then runs along to p + 353, drops to yb + 1 and turns out 30.
    linea(ctx, pt(p + 30, yb + 132), pt(p + 30, yb + 33), "REMATES");
    linea(ctx, pt(p + 353, yb + 33), pt(p + 30, yb + 33), "REMATES");
    rotulo(ctx,
           {{pt(p + 191.5, yb + 333), pt(p + 191.5, yb + 33)},
            {pt(p + 191.5, yb + 333), pt(x0 + 1275, yb + 333)}},
           "Remate 'cubierta'", pt(x0 + 1275, yb + 343), kAlineacionDerecha);
    linea(ctx, pt(p + 353, yb + 33), pt(p + 353, yb + 1), "REMATES");
    linea(ctx, pt(p + 353, yb + 1), pt(p + 383, yb + 1), "REMATES");
}

namespace {

void techoVigaPortante(ContextoFachada& ctx, double d);

}  // namespace

// Draws case 4. It stops first if the gable is too low. It then draws the two case blocks, the
// post lines and N plates at pitch p between the column top and the gable top, with the rail,
// purlin and insulation at middle piece m. The roof comes last.
void dibujarCasoVigaPortante(ContextoFachada& ctx) {
    const auto& f = ctx.f();
    // A gable below the minimum has no plate pitch; the dialog refuses it,
    // and a run that gets here anyway fails with the same reason.
    if (auto falta = comprobarCasoPinon(f); !falta.empty()) throw acad::Error(falta);

    const double x0 = ctx.x0, X = ctx.desplazamientoVuelo;
    const double yc = ctx.y0 + f.alturaPilar, yp = yc + f.alturaPinon;
    const bool terraza = f.falsaTerraza != "No";
    const bool vuelo = f.vueloPinon != 0;
    const double d = terraza && !vuelo ? 66 : 0;  // descensoCubierta
    // N counts the plates above piece 0. Below 937.42 it would be -1, making N + 1 zero in p, and
    // the 938 mm check keeps that out. For example, a gable of 2000 with d 0 gives N =
    // floor(1062.58 / 500) = 2 and p = 1142.58 / 3 = 380.86.
    const long long N = suelo((f.alturaPinon - 937.42) / 500);
    const double p = (f.alturaPinon - 857.42 - d) / (N + 1);
    // m is N / 2 rounded up: 2 gives 1, 3 gives 2. With N = 0, m is 0 and the loop from 1 never
    // reaches it, so no rail, purlin or insulation is drawn.
    const long long m = N / 2 + N % 2;
    // y(k) is the top of plate k and the foot of piece k. Each piece stops 80 below the next,
    // leaving room for that plate.
    auto y = [&](long long k) { return yc + 245 + k * p; };
    // yM is the middle of piece m, where the rail band 30 high starts.
    const double yM = y(m) + p / 2;
    // xr, the rail end and the insulation's left face, is X + 160 with both overhang and terrace,
    // else X - 125.
    const double xr = vuelo && terraza ? x0 + X + 160 : x0 + X - 125;
    // yb is the foot of the lower insulation and yt the top of the upper one, 50 or 114 below the
    // gable top.
    const double yb = vuelo ? yc - 5 : yc - 10;
    const double yt = terraza ? yp - 50 : yp - 114;

    const auto bloques = bloquesCasoPinon(f);
    // bloques[1] exists only for case 4, which bloquesCasoPinon answers with two blocks. The
    // second sits 134 below the gable top, where the roof build-up also starts.
    bloqueExplotado(ctx, bloques[0], pt(x0, yc - 53));
    bloqueExplotado(ctx, bloques[1], pt(x0 + 120, yp - 134));

    for (double dx : {128.0, 190.0, 120.0})
        linea(ctx, pt(x0 + dx, yc + 75), pt(x0 + dx, yp - 522.42 - d), "ESTRUCTURA_Q2B");
    linea(ctx, pt(x0 + 50, y(0)), pt(x0 + 50, y(0) + p - 80), "ESTRUCTURA_Q2B");

    for (long long k = 1; k <= N; ++k) {
        const double yk = y(k);
        if (k != m) {
            linea(ctx, pt(x0 + 50, yk), pt(x0 + 50, yk + p - 80), "ESTRUCTURA_Q2B");
            linea(ctx, pt(x0 + 112, yk), pt(x0 + 112, yk + p - 80), "ESTRUCTURA_Q2B");
        } else {
            // The middle piece leaves the band yM .. yM + 30 for the rail.
            linea(ctx, pt(x0 + 50, yk), pt(x0 + 50, yM), "ESTRUCTURA_Q2B");
            const double yV = yk + p / 2 - 40;
            rotulo(ctx, {{pt(x0 + 50, yV), pt(x0 - 791, yV)}}, "Viga Portante", pt(x0 - 791, yV),
                   kAlineacionIzquierdaAbajo);
            linea(ctx, pt(x0 + 50, yk + p - 80), pt(x0 + 50, yM + 30), "ESTRUCTURA_Q2B");
            linea(ctx, pt(x0 + 112, yk), pt(x0 + 112, yM), "ESTRUCTURA_Q2B");
            linea(ctx, pt(x0 + 112, yk + p - 80), pt(x0 + 112, yM + 30), "ESTRUCTURA_Q2B");
            linea(ctx, pt(x0 + 120, yM), pt(xr, yM), "ESTRUCTURA_CIERRE");
            linea(ctx, pt(x0 + 120, yM + 30), pt(xr, yM + 30), "ESTRUCTURA_CIERRE");
            rectangulo(ctx,
                       {pt(xr + 0.75, yM + 29.25), pt(xr + 0.75, yM + 0.75), pt(xr + 38.25, yM + 0.75),
                        pt(xr + 38.25, yM + 29.25)},
                       "ESTRUCTURA_CIERRE", 1.5);
            bloque(ctx, kBloqueCorrea, pt(x0 + X, yM + 30), "ESTRUCTURA_CIERRE");
            rectangulo(ctx, {pt(xr, yM), pt(xr, yb), pt(xr + 80, yb), pt(xr + 80, yM)},
                       "AISLAMIENTO_CUBIERTA-PIÑON");
            rectangulo(ctx, {pt(xr, yM + 80), pt(xr, yt), pt(xr + 80, yt), pt(xr + 80, yM + 80)},
                       "AISLAMIENTO_CUBIERTA-PIÑON");
            const double ya = (yM + 80 + yt) / 2;
            rotulo(ctx, {{pt(xr + 20, ya), pt(xr - 666, ya)}}, "Aislamiento", pt(xr - 666, ya),
                   kAlineacionIzquierdaAbajo);
        }
        // Plate k fills yk - 80 .. yk: one box from x0 + 25 to the post at 120, and one from the
        // post at 190 out to 215. Each is open on its post side.
        linea(ctx, pt(x0 + 25, yk - 80), pt(x0 + 120, yk - 80), "ESTRUCTURA_Q2B");
        linea(ctx, pt(x0 + 25, yk), pt(x0 + 120, yk), "ESTRUCTURA_Q2B");
        linea(ctx, pt(x0 + 25, yk - 80), pt(x0 + 25, yk), "ESTRUCTURA_Q2B");
        linea(ctx, pt(x0 + 215, yk - 80), pt(x0 + 190, yk - 80), "ESTRUCTURA_Q2B");
        linea(ctx, pt(x0 + 215, yk), pt(x0 + 190, yk), "ESTRUCTURA_Q2B");
        linea(ctx, pt(x0 + 215, yk - 80), pt(x0 + 215, yk), "ESTRUCTURA_Q2B");
    }
    // The roof goes last, dropped by the same d as the posts.
    techoVigaPortante(ctx, d);
}

namespace {

// Roof build-up over the bearing beam, dropped by D.
void techoVigaPortante(ContextoFachada& ctx, double d) {
    const auto& f = ctx.f();
    const double x0 = ctx.x0, X = ctx.desplazamientoVuelo, Q = ctx.Q;
    const double yc = ctx.y0 + f.alturaPilar, yp = yc + f.alturaPinon;
    const bool terraza = f.falsaTerraza != "No";
    const bool vuelo = f.vueloPinon != 0;
    // yR, the foot of the roof build-up, is the second block's insertion height less d.
    const double yR = yp - 134 - d;
    // a is where the roof sheet starts and xE where the profiles and insulation end. With a
    // terrace but no overhang, the column width Q moves both further out.
    const double a = !terraza ? (vuelo ? X - 82 : -81) : (vuelo ? X : -57 - Q);
    const double xE = !terraza ? x0 + a : (vuelo ? x0 + X : x0 + 24 - Q);
    const double xi = x0 + 948.05;

    // Colour 9 is set on each line itself, over the layer colour 141.
    auto perfil = [&](Punto a0, Punto b0) { linea(ctx, a0, b0, "ESTRUCTURA_Q2B")->Color(9); };
    // Four lines at 0, 15, 85 and 100 above yR run from x0 + 948.05 to xE and are closed at both
    // ends below. The insulation fills 20 .. 100.
    for (double dy : {0.0, 15.0, 85.0, 100.0}) perfil(pt(xi, yR + dy), pt(xE, yR + dy));
    rectangulo(ctx, {pt(xi, yR + 100), pt(xE, yR + 100), pt(xE, yR + 20), pt(xi, yR + 20)},
               "AISLAMIENTO_CUBIERTA-PIÑON");
    rotulo(ctx,
           {{pt(x0 + 898.05, yR - 40), pt(x0 + 898.05, yR + 60)},
            {pt(x0 + 898.05, yR - 40), pt(x0 + 1275, yR - 40)}},
           "Aislamiento", pt(x0 + 1275, yR - 30), kAlineacionDerecha);
    perfil(pt(xi, yR + 100), pt(xi, yR));
    perfil(pt(xE, yR + 100), pt(xE, yR));

    // Only "Si" without an overhang leaves the sheet out. For example, with no terrace and no
    // overhang: a = -81, n = floor(1029.05 / 275) = 3 and r = 1029 % 275 = 204.
    if (!(f.falsaTerraza == "Si" && !vuelo)) {
        const long long n = suelo((948.05 - a) / 275);
        const long long r = std::llround(948 - a) % 275;
        dibujarPerfilChapaCubierta(ctx, x0 + a, xi, yp - 32, n, r);
    }

    // Without a terrace there is an angle 70 by 50, 2 thick, under the sheet start, plus two short
    // post lines on x0. With a terrace and an overhang, eight horizontals run from x0 to x0 + X +
    // 160. A terrace without an overhang gets neither.
    if (!terraza) {
        const double xa = x0 + a - 44, yS = yp - 32;
        polilinea(ctx,
                  {pt(xa, yS), pt(xa + 70, yS), pt(xa + 70, yS - 2), pt(xa + 2, yS - 2), pt(xa + 2, yS - 50),
                   pt(xa, yS - 50), pt(xa, yS)},
                  "ESTRUCTURA_CIERRE");
        linea(ctx, pt(x0, yp - 397.42), pt(x0, yp - 497.42), "ESTRUCTURA_Q2B");
        linea(ctx, pt(x0, yc), pt(x0, yc + 50), "ESTRUCTURA_Q2B");
    } else if (vuelo) {
        for (double y :
             {yp - 397.42, yp - 405.42, yp - 447.42, yp - 489.42, yp - 497.42, yc, yc + 8, yc + 50})
            linea(ctx, pt(x0, y), pt(x0 + X + 160, y), "ESTRUCTURA_Q2B");
    }
}

}  // namespace
