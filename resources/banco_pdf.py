#!/usr/bin/env python3
"""Writes BANCO.PDF, the bench beam's help document: one page of text."""
import sys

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
    main(sys.argv[1] if len(sys.argv) > 1 else "BANCO.PDF")
