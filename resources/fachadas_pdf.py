#!/usr/bin/env python3
"""Writes FACHADAS.PDF, the facade section's help document: one page of text."""
import sys

from pdf_ayuda import escribir_pdf

TITULO = "BREXO S.A. - DIBUJO SECCION FACHADA QUERSAL"
LINEAS = [
    "",
    "1. En el menú de inicio pulse DIBUJAR bajo DIBUJO SECCION FACHADA QUERSAL.",
    "2. Elija el caso de piñón: Frente sur, Frente norte, Fachada lateral",
    "   'canalon' o Fachada lateral 'viga portante'; el croquis muestra el caso.",
    "3. Escriba la longitud de la viga banco (determina la altura del piñón),",
    "   la altura del pilar, la altura, el espesor y la distancia del muro y el",
    "   vuelo del piñón (0: sin vuelo), en milímetros y de 0 a 32767.",
    "4. Elija el perfil del pilar (2 UPN, IPE, HEA o HEB) y su tamaño, el tipo",
    "   de chapa y si hay falsa terraza.",
    "5. Pulse DIBUJAR y designe en el dibujo el pie de la cara exterior del",
    "   pilar. Con Esc no se dibuja nada y vuelve el diálogo.",
    "6. El programa dibuja la sección de la fachada con sus capas y rótulos y",
    "   vuelve a mostrar el diálogo minimizado con los mismos valores.",
    "",
    "La altura del pilar debe dejar sitio a una presilla (2 UPN) y la viga",
    "banco no puede pasar de 143872 mm (piñón de 32767 mm como máximo).",
    "Como separador decimal sirven la coma y el punto.",
]



def main(salida):
    escribir_pdf(salida, [(TITULO, LINEAS)])


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "FACHADAS.PDF")
