#!/usr/bin/env python3
"""Writes FACHADAS.PDF, the facade section's help document: one page of text."""
import sys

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


def texto_pdf(s):
    return s.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")


def main(salida):
    flujo = ["BT", "/F2 13 Tf", "50 790 Td", "16 TL", "/F2 13 Tf (%s) '" % texto_pdf(TITULO)]
    flujo += ["/F1 10.5 Tf (%s) '" % texto_pdf(l) for l in LINEAS]
    flujo.append("ET")
    contenido = "\n".join(flujo).encode("cp1252")
    objetos = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 5 0 R /F2 6 0 R >> >>"
        b" /Contents 4 0 R >>",
        b"<< /Length %d >>\nstream\n" % len(contenido) + contenido + b"\nendstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>",
    ]
    datos = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    posiciones = []
    for i, o in enumerate(objetos, 1):
        posiciones.append(len(datos))
        datos += b"%d 0 obj\n" % i + o + b"\nendobj\n"
    xref = len(datos)
    datos += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objetos) + 1)
    for p in posiciones:
        datos += b"%010d 00000 n \n" % p
    datos += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objetos) + 1, xref)
    with open(salida, "wb") as f:
        f.write(datos)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "FACHADAS.PDF")
