#!/usr/bin/env python3
"""Writes QUERSAL.PDF, the QUERSAL plans' help document: one page of text."""
import sys

from pdf_ayuda import escribir_pdf

TITULO = "BREXO S.A. - DIBUJO DE PLANTAS QUERSAL"
LINEAS = [
    "",
    "1. En el menú de inicio pulse PLANTA REGULAR bajo QUERSAL.",
    "2. Escriba la longitud del módulo y la altura de la nave (de 2500 a 32767",
    "   mm), marque si la nave empieza o termina en viga portante y elija la",
    "   orientación (0: cada módulo empieza por su semimódulo lucernario; 1: por",
    "   su semimódulo ciego).",
    "3. Escriba la altura del texto, la carga de nieve y el número de naves",
    "   (de 1 a 10), y pulse CONTINUAR.",
    "4. Para cada nave escriba su luz, si tiene puente grúa y sus toneladas, su",
    "   longitud y su desplazamiento desde el origen.",
    "5. El programa reparte los semimódulos a lo largo de la nave más larga; puede",
    "   cambiarlos, añadir o borrar módulos (hasta 100). La suma de todos los",
    "   semimódulos debe ser igual a esa longitud.",
    "6. Pulse CONTINUAR: el programa dibuja el alzado de la fila de módulos, la",
    "   planta, la sección y las cotas de cada nave en el dibujo abierto.",
    "",
    "Cerrar cualquiera de los diálogos intermedios cancela el dibujo.",
    "Como separador decimal sirven la coma y el punto.",
]



def main(salida):
    escribir_pdf(salida, [(TITULO, LINEAS)])


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "QUERSAL.PDF")
