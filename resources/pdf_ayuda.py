"""Writes the program's help documents: plain text pages in a small PDF of
our own (Helvetica, cp1252), shared by the help-document scripts."""


def texto_pdf(s):
    return s.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")


def pagina(titulo, lineas):
    partes = ["BT", "/F2 13 Tf", "50 790 Td", "16 TL", "/F2 13 Tf (%s) '" % texto_pdf(titulo)]
    partes += ["/F1 10.5 Tf (%s) '" % texto_pdf(l) for l in lineas]
    partes.append("ET")
    return "\n".join(partes).encode("cp1252")


def escribir_pdf(ruta, paginas, titulo_documento=None):
    """PAGINAS: (title, lines) of each page. With TITULO_DOCUMENTO the file
    carries it in its document information."""
    n = len(paginas)
    fuentes = 3 + 2 * n
    objetos = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [%s] /Count %d >>" % (b" ".join(b"%d 0 R" % (3 + 2 * i) for i in range(n)), n),
    ]
    recursos = b"/Resources << /Font << /F1 %d 0 R /F2 %d 0 R >> >>" % (fuentes, fuentes + 1)
    for i, (titulo, lineas) in enumerate(paginas):
        contenido = pagina(titulo, lineas)
        objetos.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] " + recursos +
                       b" /Contents %d 0 R >>" % (4 + 2 * i))
        objetos.append(b"<< /Length %d >>\nstream\n" % len(contenido) + contenido + b"\nendstream")
    objetos.append(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>")
    objetos.append(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>")
    if titulo_documento:
        objetos.append(b"<< /Title (%s) /Producer (BREXO) >>" % texto_pdf(titulo_documento).encode("cp1252"))
    salida = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    posiciones = []
    for k, obj in enumerate(objetos, 1):
        posiciones.append(len(salida))
        salida += b"%d 0 obj\n" % k + obj + b"\nendobj\n"
    xref = len(salida)
    salida += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objetos) + 1)
    for p in posiciones:
        salida += b"%010d 00000 n \n" % p
    info = b" /Info %d 0 R" % len(objetos) if titulo_documento else b""
    salida += b"trailer\n<< /Size %d /Root 1 0 R%s >>\nstartxref\n%d\n%%%%EOF\n" % (len(objetos) + 1, info, xref)
    with open(ruta, "wb") as f:
        f.write(salida)
