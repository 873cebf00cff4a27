// Placeholder steps until each has its own file.
#include "zentariko/regular/pasos.h"

// Each step in this file has an empty body, so calling it draws nothing and leaves estado, nave
// and sec as they were.
void dibujarPlantaNave(EstadoPrograma&, const NaveZentariko&, EstadoSeccionNave&) {}
void acotarPlantaNave(EstadoPrograma&, const NaveZentariko&) {}
void dibujarSeccionIzquierda(EstadoPrograma&, const NaveZentariko&, EstadoSeccionNave&) {}
void dibujarSeccionDerecha(EstadoPrograma&, const NaveZentariko&, EstadoSeccionNave&) {}
void dibujarCorreasIzquierda(EstadoPrograma&, const NaveZentariko&, EstadoSeccionNave&) {}
void dibujarCorreasDerecha(EstadoPrograma&, const NaveZentariko&, EstadoSeccionNave&) {}
