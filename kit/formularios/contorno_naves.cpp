#include "kit/formularios/contorno_naves.h"

#include <cmath>

#include "kit/contorno.h"
#include "kit/formularios/error_dibujo.h"
#include "kit/numeros.h"

namespace {
// The most naves a plan has (ZENTARIKO's ten; QUERSAL's are fewer).
constexpr double kMaxNavesOutline = 10;
}  // namespace

bool elegirContornoParaNaves(forms::Form& dialogo, EstadoPrograma& estado, int naves) {
    dialogo.Hide();
    SeleccionContorno r = SeleccionContorno::Cancelada;
    if (!ejecutarDibujo([&] { r = seleccionarContorno(estado); }) || r != SeleccionContorno::Hecha) {
        dialogo.Show();
        return false;
    }
    const auto& k = estado.contorno;
    if (!(std::fabs(k.xMaxContorno - k.xMinContorno) > 0) || std::nearbyint(k.anchoContorno) < naves) {
        forms::mostrarMensaje("El contorno seleccionado es demasiado pequeño para dibujar las naves");
        dialogo.Show();
        return false;
    }
    // Columns every 6 m and modules along the outline are counted from its
    // size: an outline larger than the naves that fit it (each at most a
    // box's greatest length wide and long) would count beyond reason.
    const double mayor = kMaxNavesOutline * kLongitudMaxima;
    if (!(std::fabs(k.xMaxContorno - k.xMinContorno) <= mayor && k.anchoContorno <= mayor)) {
        forms::mostrarMensaje("El contorno seleccionado es demasiado grande para dibujar las naves");
        dialogo.Show();
        return false;
    }
    return true;
}
