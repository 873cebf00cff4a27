"""The pictures' one rasteriser: a picture in memory, soft-edged thick lines,
filled polygons and rectangles, written as PNG. Standard library only; the
picture scripts beside it (inicio_png.py, banco_png.py, fachada_png.py,
iconos_png.py) draw with it."""
import math
import struct
import zlib


class Imagen:
    """W x H pixels, RGB on FONDO, or RGBA (transparent) when ALFA: colours
    then carry their alpha and paint over what is there."""

    def __init__(self, w, h, fondo=(255, 255, 255), alfa=False):
        self.w, self.h, self.alfa = w, h, alfa
        self.canales = 4 if alfa else 3
        self.pix = bytearray(w * h * 4) if alfa else bytearray(bytes(fondo) * (w * h))

    def put(self, x, y, color, alpha=1.0):
        if not (0 <= x < self.w and 0 <= y < self.h and alpha > 0):
            return
        i = (y * self.w + x) * self.canales
        if not self.alfa:
            for k in range(3):
                self.pix[i + k] = int(self.pix[i + k] * (1 - alpha) + color[k] * alpha)
            return
        a0 = self.pix[i + 3] / 255
        a = alpha * color[3] / 255
        out = a + a0 * (1 - a)
        for k in range(3):
            c = (color[k] * a + self.pix[i + k] * a0 * (1 - a)) / out if out else 0
            self.pix[i + k] = int(round(c))
        self.pix[i + 3] = int(round(out * 255))

    def rect(self, x0, y0, x1, y1, color):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                self.put(x, y, color)

    def line(self, ax, ay, bx, by, width, color):
        """A thick segment, edges softened by the pixel's distance to it."""
        r = width / 2
        dx, dy = bx - ax, by - ay
        len2 = dx * dx + dy * dy or 1e-9
        for y in range(max(0, int(min(ay, by) - r - 1)), min(self.h, int(max(ay, by) + r + 2))):
            for x in range(max(0, int(min(ax, bx) - r - 1)), min(self.w, int(max(ax, bx) + r + 2))):
                px, py = x + 0.5, y + 0.5
                t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / len2))
                d = math.hypot(px - (ax + t * dx), py - (ay + t * dy))
                self.put(x, y, color, max(0.0, min(1.0, r + 0.5 - d)))

    def polygon(self, points, color):
        """Even-odd scanline fill."""
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            cy = y + 0.5
            xs = []
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay <= cy < by) or (by <= cy < ay):
                    xs.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(max(0, int(round(a))), min(self.w, int(round(b)))):
                    self.put(x, y, color)

    def write(self, path):
        fila = self.w * self.canales
        raw = b"".join(b"\x00" + bytes(self.pix[y * fila:(y + 1) * fila]) for y in range(self.h))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        tipo = 6 if self.alfa else 2
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, tipo, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)
