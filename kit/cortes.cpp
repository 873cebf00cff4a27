/*
 * Sorts paired cut-point arrays by one coordinate and tests whether a point is inside an outline.
 * Both sorts check N, then run one exchange sort on the key array and swap the partner array in
 * step, so each x keeps its y. Polylines go to the winding-number test; a region gets a temporary
 * ray whose crossings are counted before it is deleted.
 */
#include "kit/cortes.h"

#include <cmath>
#include <string>
#include <utility>

#include "kit/contorno.h"
#include "kit/geometria.h"

namespace {

void comprobarNumeroCortes(int n, const char* rutina) {
    // An N above kMaxCortes would index past the arrays.
    if (n < 0 || n > kMaxCortes)
        throw acad::Error("Número de puntos de corte fuera de rango: " + std::to_string(n), 9, rutina);
}

// A plain exchange sort on KEY, carrying PARTNER along; equal keys never
// change places with each other.
void ordenarPorClave(ArrayCortes& clave, ArrayCortes& pareja, int n) {
    for (int i = 0; i <= n - 2; ++i)
        for (int j = i + 1; j <= n - 1; ++j)
            if (clave[j] < clave[i]) {
                std::swap(clave[i], clave[j]);
                std::swap(pareja[i], pareja[j]);
            }
}

}  // namespace

void ordenarCortesPorY(ArrayCortes& cortesX, ArrayCortes& cortesY, int n) {
    comprobarNumeroCortes(n, "ordenarCortesPorY");
    ordenarPorClave(cortesY, cortesX, n);
}

void ordenarCortesPorX(ArrayCortes& cortesX, ArrayCortes& cortesY, int n) {
    comprobarNumeroCortes(n, "ordenarCortesPorX");
    ordenarPorClave(cortesX, cortesY, n);
}

bool PointIsInsidePolyline(EstadoPrograma& estado, const acad::EntityPtr& outline, const Punto& punto) {
    if (!outline)
        throw acad::Error("No se ha pasado ningún contorno", kErrorNoEsPolilinea, "PointIsInsidePolyline");
    const std::string tipo = outline->TypeName();
    if (tipo != "IAcadPolyline" && tipo != "IAcadLWPolyline" && tipo != "IAcadRegion")
        throw acad::Error("An " + outline->ObjectName() + " was passed rather than a polyline.",
                          kErrorNoEsPolilinea, "PointIsInsidePolyline");
    if (tipo != "IAcadRegion") return puntoDentroDeContorno(outline, punto);
    auto rayo =
        documentoDibujo(estado).ModelSpace().AddRay({punto.x, punto.y, 0}, {punto.x, punto.y + 10, 0});
    bool dentro = false;
    try {
        rayo->Update();
        acad::DoubleList cortes = rayo->IntersectWith(outline, acad::acExtendNone);
        if (!cortes.empty()) {
            // IntersectWith returns flat x,y,z triples, so size over 3 counts crossings: 6 doubles
            // are 2 crossings, which is even, so the point is outside.
            long puntos = std::lround(static_cast<double>(cortes.size()) / 3);
            dentro = puntos % 2 == 1;
        }
    } catch (...) {
        // The drawing is left as it was found, even when the question fails.
        rayo->Delete();
        throw;
    }
    rayo->Delete();
    return dentro;
}
