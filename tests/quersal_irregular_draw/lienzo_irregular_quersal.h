// The regular QUERSAL drawing fixture with a picked outline, and the naves of
// an irregular building drawn as the irregular entry hands them over.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/contorno.h"
#include "kit/errores.h"
#include "kit/mensajes.h"
#include "lienzo_quersal.h"
#include "quersal/irregular/nave.h"
#include "tests/support/seleccion.h"

namespace lienzo_irregular {

using namespace lienzo_quersal;

struct V {
    double x, y, bulge = 0;
};

using soporte::UnaSeleccion;

// A QUERSAL drawing with an outline picked as the main dialog picks it; the
// last module's record goes to the irregular generator's own.
struct LienzoIrregular : Lienzo {
    UnaSeleccion picks;
    ServicioMensajesTemporal servicio{
        [](const std::string&, BotonesMensaje) { return RespuestaMensaje::Aceptar; }};

    explicit LienzoIrregular(const std::vector<V>& v, double alturaTexto = 250) : Lienzo(alturaTexto) {
        app->SetPickService(&picks);
        acad::DoubleList xy;
        for (auto p : v) xy.insert(xy.end(), {p.x, p.y});
        auto pl = ms().AddLightWeightPolyline(xy);
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i].bulge != 0) pl->SetBulge(static_cast<int>(i), v[i].bulge);
        picks.entidad = pl;
        EXPECT_EQ(seleccionarContorno(estado), SeleccionContorno::Hecha);
    }
    // The drawing ARCHIVO opened as the user opens it (from the program's
    // folder), prepared again, and its first polyline picked.
    explicit LienzoIrregular(const std::string& archivo, double alturaTexto = 250) : Lienzo(alturaTexto) {
        app->SetPickService(&picks);
        doc->Open(archivo);
        asegurarTipoLinea(estado, "Trazo_y_punto");
        prepararDibujoQuersal(estado, alturaTexto, estado.quersal.irregular.osmodeGuardado);
        for (const auto& e : ms())
            if (e->ObjectName() == "AcDbPolyline" && !picks.entidad) picks.entidad = e;
        EXPECT_EQ(seleccionarContorno(estado), SeleccionContorno::Hecha);
    }
    ~LienzoIrregular() { app->SetPickService(nullptr); }

    void modulos(const std::vector<std::pair<double, double>>& filas) {
        Lienzo::modulos(filas);
        estado.quersal.irregular.vigaRedActual = estado.quersal.regular.vigaRedActual;
    }
};

// One nave of the irregular plan as its entry hands it over: its length
// comes from the outline.
inline NaveObra naveIrregular(double luz, const char* grua = "No") {
    NaveObra n;
    n.luz = luz;
    n.grua = grua;
    n.longitud = 0;
    return n;
}

// The naves drawn as the irregular entry draws them: the regular entry's
// column-line rules and 19 arguments, origenYNave from yMinContorno, the
// nave's length and offset 0 (the irregular dialogs have no such boxes).
struct ObraIrregular : NavesObra<LienzoIrregular> {
    double longitudTotal = 0;  // the entry's by-reference argument

    ObraIrregular(const std::vector<V>& v, std::vector<NaveObra> n, double alturaTexto = 250)
        : NavesObra(v, alturaTexto) {
        texto = alturaTexto;
        naves = std::move(n);
    }
    ObraIrregular(const std::string& archivo, std::vector<NaveObra> n) : NavesObra(archivo) {
        naves = std::move(n);
    }

    // The model space count before the naves.
    size_t dibujar() {
        const size_t antes = static_cast<size_t>(ms().Count());
        longitudTotal = estado.quersal.longitudTotal;
        const int m = static_cast<int>(naves.size());
        double origen = 0;
        for (int i = 0; i < m; ++i) {
            NaveQuersal a = argumentos(i, origen);
            llamadas.push_back(a);
            dibujarNaveIrregularQuersal(estado, a);
            longitudTotal = a.longitudTotal;
            origen += naves[i].luz;
        }
        return antes;
    }

    NaveQuersal argumentos(int i, double origen) const { return argumentosNave(i, origen, longitudTotal); }
};

// EXPECT_PRED_FORMAT3(puntoCerca, real, esperado, tol)
inline ::testing::AssertionResult puntoCerca(const char* ea, const char*, const char*, acad::Point real,
                                             acad::Point esperado, double tol) {
    if (mismoPunto(real, esperado, tol)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ea << " = (" << real.x << ", " << real.y << "), expected ("
                                         << esperado.x << ", " << esperado.y << ") within " << tol;
}

// An axis line from A to B (only x and y given).
inline bool hayLineaEje(const std::vector<std::shared_ptr<acad::Line>>& lineas, std::pair<double, double> a,
                        std::pair<double, double> b) {
    return cuantasLineas(lineas, {a.first, a.second, 0}, {b.first, b.second, 0}) > 0;
}

// The geometry of a line or a polyline: its points' x and y in order.
inline std::vector<double> geometria(const acad::EntityPtr& e) {
    std::vector<double> v;
    if (auto l = std::dynamic_pointer_cast<acad::Line>(e)) {
        v = {l->StartPoint().x, l->StartPoint().y, l->EndPoint().x, l->EndPoint().y};
    } else if (auto p = std::dynamic_pointer_cast<acad::Polyline>(e)) {
        for (const auto& q : vertices(*p)) v.insert(v.end(), {q.x, q.y});
    }
    return v;
}

// Outlines of the tests. The rectangle 60000 × 30000 from (1000, 500).
inline std::vector<V> rectangulo() { return {{1000, 500}, {61000, 500}, {61000, 30500}, {1000, 30500}}; }
// A U open upwards: 60000 × 40000 with a notch 20000 wide from y = 15000.
inline std::vector<V> enU() {
    return {{0, 0},         {60000, 0},     {60000, 40000}, {40000, 40000},
            {40000, 15000}, {20000, 15000}, {20000, 40000}, {0, 40000}};
}
// An inclined far edge: y = 18000 + 0.2·x over X 0..60000.
inline std::vector<V> inclinado() { return {{0, 0}, {60000, 0}, {60000, 30000}, {0, 18000}}; }

}  // namespace lienzo_irregular
