#!/usr/bin/env python3
"""Writes QUERSAL.PDF, the QUERSAL plans' help document: one page of text."""
import sys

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
    main(sys.argv[1] if len(sys.argv) > 1 else "QUERSAL.PDF")
