/*
 * Holds the bench beam's table of four profile sizes and derives the slope set from it. The
 * skylight chord runs through the origin at 55 degrees, and the 7-degree roof chord passes through
 * the ridge at x = W3; their crossing is the skylight corner. The blind chord falls from the ridge
 * to the module's end. A turn stretches the horizontal measures and recomputes the angles from the
 * unchanged heights. escribirPendientesPinon writes only the gable's subset of the slope set.
 */
#include "bench_beam/perfiles.h"

#include <array>
#include <cmath>

namespace {

// One row per profile size: the half-depth, the flange thickness for each profile type, the valley
// and ridge plate measures and the two plate thicknesses.
struct FilaPerfil {
    int tamano;
    double semicanto, alaIPE, alaIPN;
    double valleArriba, valleAbajo, cumbreraArriba, cumbreraAbajo, espesorValle, espesorCumbrera;
};

constexpr std::array<FilaPerfil, 4> kTablaPerfiles{{
    {140, 70, 6.9, 8.6, 106.68315, 123.31695, 101.5, 128.5, 10, 10},
    {160, 80, 7.4, 9.5, 122.5246, 147.4754, 122.5, 147.5, 15, 15},
    {180, 90, 8, 10.4, 132.5246, 157.4754, 117, 173, 15, 15},
    {200, 100, 8.5, 11.3, 162.5, 157.5, 167, 173, 15, 15},
}};

// Intercept offset of a flange face D from a chord axis of angle A: D / cos A.
double desplazamiento(double d, double a) { return d / std::cos(a); }

}  // namespace

// The size is compared exactly as a double, so 160.0 finds a row and 160.5 does not.
std::optional<PerfilVigaBanco> buscarPerfilVigaBanco(double tamano, const std::string& tipoPerfil) {
    for (const auto& f : kTablaPerfiles) {
        if (tamano != f.tamano) continue;
        PerfilVigaBanco p;
        p.semicanto = f.semicanto;
        p.espesorAla = tipoPerfil == "IPE" ? f.alaIPE : f.alaIPN;
        p.placaValleArriba = f.valleArriba;
        p.placaValleAbajo = f.valleAbajo;
        p.placaCumbreraArriba = f.cumbreraArriba;
        p.placaCumbreraAbajo = f.cumbreraAbajo;
        p.espesorPlacaValle = f.espesorValle;
        p.espesorPlacaCumbrera = f.espesorCumbrera;
        return p;
    }
    return std::nullopt;
}

// The dereference cannot fail, because 160 is in the table.
PerfilVigaBanco perfilModuloVigaBanco() { return *buscarPerfilVigaBanco(160, "IPE"); }

namespace {

// The four flange-face intercepts of the 55-degree and 7-degree chords.
void alasLucernario(PendientesVigaBanco& p) {
    // si is the inner flange face, e.g. 80 - 7.4 = 72.6 for IPE 160. The skylight chord passes
    // through the origin, so its faces are symmetric: at 55 degrees, 80 / cos 55° ≈ 139.5 above
    // and below.
    const double s = p.perfil.semicanto, si = p.perfil.semicanto - p.perfil.espesorAla;
    const double a = p.anguloLucernario, b = p.anguloCubiertaLucernario;
    p.ordenadaLucernarioAlaSuperior = desplazamiento(s, a);
    p.ordenadaLucernarioAlaSuperiorInterior = desplazamiento(si, a);
    p.ordenadaLucernarioAlaInferior = -desplazamiento(s, a);
    p.ordenadaLucernarioAlaInferiorInterior = -desplazamiento(si, a);
    // The roof chord's faces are offset from its own axis intercept, not from zero.
    p.ordenadaCubiertaAlaSuperior = p.ordenadaCubiertaLucernario + desplazamiento(s, b);
    p.ordenadaCubiertaAlaSuperiorInterior = p.ordenadaCubiertaLucernario + desplazamiento(si, b);
    p.ordenadaCubiertaAlaInferior = p.ordenadaCubiertaLucernario - desplazamiento(s, b);
    p.ordenadaCubiertaAlaInferiorInterior = p.ordenadaCubiertaLucernario - desplazamiento(si, b);
}

// The four flange-face intercepts of the blind chord and of the standard
// blind chord. Both fall towards +x, so the upper faces lie s / cos a above.
void alasCiego(PendientesVigaBanco& p, double anguloCiegoInicial) {
    const double s = p.perfil.semicanto, si = p.perfil.semicanto - p.perfil.espesorAla;
    const double a = p.anguloCiego, e = anguloCiegoInicial;
    p.ordenadaCiegoAlaSuperior = p.ordenadaCiego + desplazamiento(s, a);
    p.ordenadaCiegoAlaSuperiorInterior = p.ordenadaCiego + desplazamiento(si, a);
    p.ordenadaCiegoAlaInferior = p.ordenadaCiego - desplazamiento(s, a);
    p.ordenadaCiegoAlaInferiorInterior = p.ordenadaCiego - desplazamiento(si, a);
    p.ordenadaCiegoEstandarAlaSuperior = p.ordenadaCiegoEstandar + desplazamiento(s, e);
    p.ordenadaCiegoEstandarAlaSuperiorInterior = p.ordenadaCiegoEstandar + desplazamiento(si, e);
    p.ordenadaCiegoEstandarAlaInferior = p.ordenadaCiegoEstandar - desplazamiento(s, e);
    p.ordenadaCiegoEstandarAlaInferiorInterior = p.ordenadaCiegoEstandar - desplazamiento(si, e);
}

// The corner is where y = tanLucernario·x meets y = tanCubierta·x + c, so x = c / (tanLucernario -
// tanCubierta). For L = 10000 and W3 = 5000, 1664.6 / 1.305 gives about 1275.
void esquinaLucernario(PendientesVigaBanco& p) {
    p.xEsquinaLucernario = p.ordenadaCubiertaLucernario / (p.tanLucernario - p.tanCubiertaLucernario);
    p.yEsquinaLucernario = p.tanLucernario * p.xEsquinaLucernario;
}

}  // namespace

void calcularPendientesVigaBanco(PendientesVigaBanco& p, double& anguloCiegoInicial, double& L, double& W3,
                                 double& W4, double giroViga) {
    // pi is computed here as 4·atan 1, and the other functions read it from the set.
    p.pi = 4 * std::atan(1.0);
    const double pi = p.pi;
    p.anguloLucernario = pi * 55 / 180;
    p.anguloCubiertaLucernario = pi * 7 / 180;
    anguloCiegoInicial = pi * 24.5 / 180;

    p.tanLucernario = std::tan(p.anguloLucernario);
    p.tanCubiertaLucernario = std::tan(p.anguloCubiertaLucernario);
    // tan(pi - 24.5°) ≈ -0.456 is negative, so the standard blind line falls towards +x.
    p.tanCiegoEstandar = std::tan(pi - anguloCiegoInicial);
    // The standard line reaches y = 0 at x = L, so at L / 2 the ridge is 0.456·L/2, e.g. about
    // 2278.5 for L = 10000.
    p.ordenadaCiegoEstandar = -p.tanCiegoEstandar * L;
    p.alturaCumbrera = p.tanCiegoEstandar * (L / 2) + p.ordenadaCiegoEstandar;
    p.tanLucernarioEstandar = p.tanLucernario;
    p.longitudEstandar = L;

    // The roof chord passes through the ridge height at x = W3.
    p.ordenadaCubiertaLucernario = p.alturaCumbrera - p.tanCubiertaLucernario * W3;
    alasLucernario(p);
    // The unturned intercepts are saved before a turn overwrites them.
    p.ordenadaLucernarioEstandarAlaSuperior = p.ordenadaLucernarioAlaSuperior;
    p.ordenadaLucernarioEstandarAlaSuperiorInterior = p.ordenadaLucernarioAlaSuperiorInterior;
    p.ordenadaLucernarioEstandarAlaInferior = p.ordenadaLucernarioAlaInferior;
    p.ordenadaLucernarioEstandarAlaInferiorInterior = p.ordenadaLucernarioAlaInferiorInterior;
    esquinaLucernario(p);

    // The ridge height was computed from the unstretched L, so a turn keeps the heights and
    // stretches only x; for example, a turn of 60 degrees gives k = 0.5 and turns W3 = 5000 into
    // 10000. The angles are then re-derived: the skylight angle from the origin to the stretched
    // corner, and the roof angle from that corner to the ridge at the new W3.
    if (giroViga != 0) {
        const double k = std::cos(giroViga * pi / 180);
        p.xEsquinaLucernario /= k;
        W3 /= k;
        W4 /= k;
        L /= k;
        p.anguloLucernario = std::atan(p.yEsquinaLucernario / p.xEsquinaLucernario);
        p.anguloCubiertaLucernario =
            std::atan((p.alturaCumbrera - p.yEsquinaLucernario) / (W3 - p.xEsquinaLucernario));
        p.tanLucernario = std::tan(p.anguloLucernario);
        p.tanCubiertaLucernario = std::tan(p.anguloCubiertaLucernario);
        p.ordenadaCubiertaLucernario = p.alturaCumbrera - p.tanCubiertaLucernario * W3;
        alasLucernario(p);
        esquinaLucernario(p);
    }

    // Blind slope. A blind half of 0 keeps the standard slope from the ridge.
    p.anguloCiego = W4 != 0 ? std::atan(p.alturaCumbrera / W4) : anguloCiegoInicial;
    p.tanCiego = std::tan(pi - p.anguloCiego);
    p.xFinModulo = W3 + W4;
    p.ordenadaCiego = W4 != 0 ? -p.tanCiego * p.xFinModulo : p.alturaCumbrera - p.tanCiego * W3;
    alasCiego(p, anguloCiegoInicial);
}

// The gable uses L / 2 in place of W3 for the roof chord, and its blind line is the standard one
// reaching y = 0 at x = L.
void escribirPendientesPinon(PendientesVigaBanco& p, double L) {
    p.pi = 4 * std::atan(1.0);
    p.anguloCubiertaLucernario = p.pi * 7 / 180;
    p.anguloCiego = p.pi * 24.5 / 180;
    p.tanCubiertaLucernario = std::tan(p.anguloCubiertaLucernario);
    p.tanCiego = std::tan(p.pi - p.anguloCiego);
    p.ordenadaCiego = -p.tanCiego * L;
    p.alturaCumbrera = p.tanCiego * L / 2 + p.ordenadaCiego;
    p.ordenadaCubiertaLucernario = p.alturaCumbrera - p.tanCubiertaLucernario * L / 2;
}
