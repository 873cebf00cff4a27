#include "kit/formularios/contorno_naves.h"

#include <cmath>

#include "kit/contorno.h"
#include "kit/formularios/error_dibujo.h"
#include "kit/mensajes.h"
#include "kit/numeros.h"

namespace {
// The most naves a plan has (ZENTARIKO's ten; QUERSAL's are fewer).
constexpr double kMaxNavesOutline = 10;
}  // namespace

bool elegirContornoParaNaves(forms::Form& dialogo, EstadoPrograma& estado, int naves) {
    dialogo.Hide();
    SeleccionContorno r = SeleccionContorno::Cancelada;
    // The spans' total is announced only for an outline the naves can take:
    // a refused outline gets its refusal alone.
    if (!ejecutarDibujo([&] { r = seleccionarContorno(estado, false); }) || r != SeleccionContorno::Hecha) {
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
    // Wider than the naves' spans can reach, the last nave's rest would be
    // refused by its own box and the chain could never end.
    if (std::nearbyint(k.anchoContorno) > naves * kLongitudMaxima) {
        forms::mostrarMensaje(
            QString::fromStdString("El contorno seleccionado es demasiado ancho para dibujar las "
                                   "naves: la luz de cada nave no puede pasar de " +
                                   escribirNumero(kLongitudMaxima) + " mm"));
        dialogo.Show();
        return false;
    }
    mostrarAviso(mensajeAnchoContorno(k.anchoContorno));
    return true;
}

QString comprobarRestoParaNaves(double luz, int numero, int naves, double ancho, double suma) {
    const int quedan = naves - numero;
    if (quedan <= 0) return {};
    const double resto = std::nearbyint(ancho - (suma + luz));
    if (resto <= quedan * kLongitudMaxima) return {};
    return QString::fromStdString("La luz es demasiado pequeña: quedarían " + escribirNumero(resto) +
                                  " mm para las naves que faltan y la luz de cada una no puede pasar de " +
                                  escribirNumero(kLongitudMaxima) + " mm");
}
