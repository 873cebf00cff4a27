#!/usr/bin/env python3
"""Writes BANCO.PDF, the bench beam's help document: one page of text."""
import sys

from pdf_ayuda import escribir_pdf

TITULO = "BREXO S.A. - DIBUJO DE VIGAS BANCO"
LINEAS = [
    "",
    "1. En el menú de inicio pulse DIBUJAR bajo VIGAS BANCO.",
    "2. Elija el perfil (IPE o IPN, de 140 a 200), la cubierta (Chapa, Panel o",
    "   Fibrocemento), el lucernario y si se dibuja el falso techo.",
    "3. Escriba la longitud del módulo (mm): el programa la reparte en los dos",
    "   semimódulos, que pueden cambiarse después. La altura de la cumbrera es la",
    "   mitad del módulo por tan 24,5 grados.",
    "4. Escriba el giro de la viga en planta (grados, menor de 90 en valor",
    "   absoluto) y la altura del texto.",
    "5. Elija qué dibujar: la viga completa, el semimódulo lucernario o el",
    "   semimódulo ciego, y pulse DIBUJAR VIGA BANCO.",
    "6. El programa dibuja la viga en alzado en el dibujo abierto y vuelve a",
    "   mostrar el diálogo minimizado con los mismos valores.",
    "",
    "Con giro en planta no se dibujan correas, cubierta ni falso techo.",
    "El semimódulo lucernario debe ser más largo que su esquina más 100 mm.",
    "Como separador decimal sirven la coma y el punto.",
]



def main(salida):
    escribir_pdf(salida, [(TITULO, LINEAS)])


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "BANCO.PDF")
