#include "quersal/regular/entrada.h"

#include <algorithm>
#include <cmath>

#include "bench_beam/modulo.h"
#include "cad/osmode.h"
#include "cad/preparar.h"
#include "cad/tiposlinea.h"
#include "kit/errores.h"
#include "kit/tablas.h"

namespace {

bool conGrua(const std::string& puenteGrua) { return puenteGrua != "No"; }

void cota(acad::ModelSpace& ms, acad::Point a, acad::Point b, acad::Point texto) {
    ms.AddDimAligned(a, b, texto)->Layer("cotas");
}

}  // namespace

// The elevation of the module row: one module per drawer call, its column
// at the joint and its post at the start, then the row's end, dimensions and
// the band along the column tops.
void dibujarAlzadoQuersal(EstadoPrograma& estado, EstadoPlantaQuersal& plan, double X0, double Y0,
                          double longitudModulo, double alturaNave, double alturaTexto, double origenY,
                          double T) {
    auto& q = estado.quersal;
    auto& ms = estado.comun.acadDoc->ModelSpace();
    const int n = q.numModulos;
    const double H = alturaNave, e = alturaTexto;
    auto base = [&] { return Y0 + origenY - longitudModulo + plan.vigaRedActual.yBase(); };
    // Every point of the elevation, moved to the origin.
    auto punto = [X0](double x, double y) { return acad::Point{X0 + x, y, 0}; };

    double x = 0;
    for (int k = 1; k <= n; ++k) {
        const double S = q.semimodulosLucernario[k], C = q.semimodulosCiegos[k];
        const double F = q.orientacion == 0 ? S : C;
        const int tipo = C == 0 ? 1 : (S != 0 ? 0 : 2);
        plan.vigaRedActual =
            dibujarModuloVigaBanco(estado, 10000, Punto{X0 + x, Y0 + origenY - longitudModulo, 0}, S, C,
                                   q.orientacion, tipo, alturaTexto / 10);
        q.modulosVigaBanco[k] = plan.vigaRedActual;
        const double Yb = base(), Yf = Yb - H, j = x + F;
        ms.AddLine(punto(j - 90, Yb), punto(j - 90, Yf - 200));
        ms.AddLine(punto(j + 90, Yb), punto(j + 90, Yf - 200));
        ms.AddLine(punto(j - 90, Yf), punto(j - 190, Yf - 200));
        ms.AddLine(punto(j + 90, Yf), punto(j + 190, Yf - 200));
        ms.AddLine(punto(x - 60, Yb), punto(x - 60, Yf - 200));
        ms.AddLine(punto(x + 60, Yb), punto(x + 60, Yf - 200));
        ms.AddLine(punto(x - 60, Yf), punto(x - 160, Yf - 200));
        if (k < n) ms.AddLine(punto(x + 60, Yf), punto(x + 160, Yf - 200));
        x += S + C;
    }

    const double Yb = base(), Yf = Yb - H;
    ms.AddLine(punto(T - 60, Yb), punto(T - 60, Yf - 200));
    ms.AddLine(punto(T + 60, Yb), punto(T + 60, Yf - 200));
    ms.AddLine(punto(T + 60, Yf), punto(T + 160, Yf - 200));
    ms.AddLine(punto(T - 60, Yf), punto(T - 160, Yf - 200));
    ms.AddLine(punto(-60, Yf - 200), punto(T + 60, Yf - 200));
    ms.AddLine(punto(-60, Yf), punto(T + 60, Yf))->Color(3);

    x = 0;
    for (int k = 1; k <= n; ++k) {
        const double S = q.semimodulosLucernario[k], C = q.semimodulosCiegos[k];
        const double F = q.orientacion == 0 ? S : C, G = q.orientacion == 0 ? C : S;
        if (F != 0) cota(ms, punto(x, Yf), punto(x + F, Yf), punto(x + F / 2, Yf - 6 * e));
        if (G != 0) cota(ms, punto(x + F, Yf), punto(x + F + G, Yf), punto(x + F + G / 2, Yf - 6 * e));
        x += S + C;
    }

    cota(ms, punto(-60, Yb), punto(-60, Yf), punto(-60 - 6 * e, (Yb + Yf) / 2));
    cota(ms, punto(T + 60, Yb), punto(T + 60, Yf), punto(T + 60 + 6 * e, (Yb + Yf) / 2));

    ms.AddPolyline(
        {X0 - 60, Yb, 0, X0 - 60, Yb + 80, 0, X0 + T + 60, Yb + 80, 0, X0 + T + 60, Yb, 0, X0 - 60, Yb, 0});
}

LineaFinalQuersal calcularLineasPilaresQuersal(EstadoPrograma& estado, int numNaves, double alturaNave) {
    return calcularLineasPilaresQuersal(estado, estado.quersal.regular, numNaves, alturaNave);
}

LineaFinalQuersal calcularLineasPilaresQuersal(EstadoPrograma& estado, EstadoPlantaQuersal& r, int numNaves,
                                               double alturaNave) {
    const auto& grua = estado.comun.puenteGruaNave;
    const auto& t = estado.quersal.toneladasGruaNave;
    const auto h = static_cast<int16_t>(std::nearbyint(alturaNave));
    const int m = numNaves;

    r.claseGruaLinea[0] = conGrua(grua[0]) ? 1 : 0;
    r.toneladasLinea[0] = t[0];
    r.puenteGruaLinea[0] = conGrua(grua[0]) ? "Si" : "No";
    r.tamanoPilarLinea[0] = calcularTamanoPilar(h, r.toneladasLinea[0], r.puenteGruaLinea[0]);
    for (int k = 1; k < m; ++k) {
        const bool antes = conGrua(grua[k - 1]), despues = conGrua(grua[k]);
        r.claseGruaLinea[k] = (antes ? 2 : 0) + (despues ? 1 : 0);
        r.toneladasLinea[k] = antes && despues ? std::max(t[k - 1], t[k]) : (antes ? t[k - 1] : t[k]);
        r.puenteGruaLinea[k] = antes || despues ? "Si" : "No";
        r.tamanoPilarLinea[k] = calcularTamanoPilar(h, r.toneladasLinea[k], r.puenteGruaLinea[k]);
    }
    LineaFinalQuersal f;
    f.clase = conGrua(grua[m - 1]) ? 1 : 0;
    f.tamano = calcularTamanoPilar(h, t[m - 1], grua[m - 1]);
    return f;
}

NaveQuersal prepararArgumentosNaveQuersal(const EstadoPrograma& estado, int numNaves, int i,
                                          double longitudModulo, double alturaNave, double alturaTexto,
                                          double cargaNieve, double longitudTotal,
                                          const LineaFinalQuersal& final) {
    return prepararArgumentosNaveQuersal(estado, estado.quersal.regular, numNaves, i, longitudModulo,
                                         alturaNave, alturaTexto, cargaNieve, longitudTotal, final);
}

NaveQuersal prepararArgumentosNaveQuersal(const EstadoPrograma& estado, const EstadoPlantaQuersal& r,
                                          int numNaves, int i, double longitudModulo, double alturaNave,
                                          double alturaTexto, double cargaNieve, double longitudTotal,
                                          const LineaFinalQuersal& final) {
    const auto& q = estado.quersal;
    const bool ultima = i == numNaves - 1;
    NaveQuersal a;
    a.numModulos = q.numModulos;
    a.longitudModulo = longitudModulo;
    a.luzNave = estado.comun.lucesNave[i];
    a.alturaNave = alturaNave;
    a.alturaTexto = alturaTexto;
    a.cargaNieve = cargaNieve;
    for (int k = 0; k < i; ++k) a.origenYNave += estado.comun.lucesNave[k];
    a.esUltimaNave = ultima ? 1 : 0;
    a.esPrimeraNave = i == 0 ? 1 : 0;
    a.claseGruaInicio = r.claseGruaLinea[i];
    a.claseGruaFin = ultima ? final.clase : r.claseGruaLinea[i + 1];
    a.tamanoPilarInicio = r.tamanoPilarLinea[i];
    a.tamanoPilarFin = ultima ? final.tamano : r.tamanoPilarLinea[i + 1];
    a.orientacion = q.orientacion;
    a.desplazamientoNave = q.desplazamientosNave[i];
    a.desplazamientoNaveAnterior = i == 0 ? 0 : q.desplazamientosNave[i - 1];
    a.longitudTotal = longitudTotal;
    a.longitudNave = q.longitudesNave[i];
    a.longitudNaveAnterior = i == 0 ? 0 : q.longitudesNave[i - 1];
    return a;
}

std::string comprobarPlantaRegularQuersal(const EstadoPrograma& estado, double numNaves,
                                          double longitudModulo, double alturaNave, double alturaTexto) {
    if (!estado.comun.acadDoc || !estado.comun.acadApp)
        return "No hay ningun dibujo abierto en el que dibujar";
    if (!(numNaves >= 1 && numNaves <= kMaxNavesQuersal) || numNaves != std::floor(numNaves))
        return "El numero de naves debe ser un numero entero de 1 a 10";
    if (!(longitudModulo > 0)) return "La longitud del modulo debe ser mayor que 0";
    if (!(alturaNave >= kAlturaNaveMinimaQuersal && alturaNave <= kAlturaNaveMaximaQuersal))
        return "La altura de la nave debe estar entre 2500 y 32767 mm";
    if (!(alturaTexto > 0)) return "La altura del texto debe ser mayor que 0";
    const int n = estado.quersal.numModulos;
    if (n < 0 || n > kMaxModulosQuersal) return "El numero de modulos debe estar entre 0 y 100";
    for (int i = 0; i < static_cast<int>(numNaves); ++i)
        if (!(estado.comun.lucesNave[i] > 0)) return "La luz de cada nave debe ser mayor que 0";
    return {};
}

void dibujarPlantaRegularQuersal(EstadoPrograma& estado, double& numNaves, double& longitudModulo,
                                 double& alturaNave, double& alturaTexto, double& cargaNieve, double& origenY,
                                 double& longitudTotal, const DibujoNaveQuersal& dibujarNave) {
    if (auto problema =
            comprobarPlantaRegularQuersal(estado, numNaves, longitudModulo, alturaNave, alturaTexto);
        !problema.empty())
        throw ErrorGenerador(problema);
    const auto dibujar =
        dibujarNave
            ? dibujarNave
            : DibujoNaveQuersal([](EstadoPrograma& e, const NaveQuersal& a) { dibujarNaveQuersal(e, a); });
    auto& c = estado.comun;
    auto& r = estado.quersal.regular;

    asegurarTipoLinea(estado, "Trazo_y_punto");
    // From here on OSMODE is put back however the run ends.
    GuardaOsmode osmode(c.acadDoc2);
    prepararDibujoQuersal(estado, alturaTexto, r.osmodeGuardado);

    dibujarAlzadoQuersal(estado, r, 0, 0, longitudModulo, alturaNave, alturaTexto, origenY, longitudTotal);

    const int m = static_cast<int>(numNaves);
    const auto final = calcularLineasPilaresQuersal(estado, m, alturaNave);
    for (int i = 0; i < m; ++i)
        dibujar(estado, prepararArgumentosNaveQuersal(estado, m, i, longitudModulo, alturaNave, alturaTexto,
                                                      cargaNieve, longitudTotal, final));

    c.acadApp->ZoomAll();
    c.acadDoc->Regen(1);
    c.acadDoc2->SetVariable("OSMODE", acad::Variant(r.osmodeGuardado));
}
