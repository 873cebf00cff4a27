#include "kit/formularios/contorno_naves.h"

#include <cmath>

#include "kit/contorno.h"
#include "kit/formularios/error_dibujo.h"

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
    return true;
}
