#!/usr/bin/python3
"""The pictures in resources/ are what their scripts draw, byte for byte: each
picture script is run into a folder of its own and every picture it writes
is compared with the one committed beside it.

usage: imagenes_al_dia.py RESOURCES_FOLDER"""
import filecmp
import os
import subprocess
import sys
import tempfile

# script -> how it is told where to write (a folder, or one file's name)
SCRIPTS = {"inicio_png.py": "inicio.png", "banco_png.py": None, "fachada_png.py": None, "iconos_png.py": None}


def main():
    recursos = sys.argv[1]
    fallos = []
    entorno = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")  # nothing written into the sources
    with tempfile.TemporaryDirectory(prefix="brexo-png-") as salida:
        for script, archivo in SCRIPTS.items():
            destino = os.path.join(salida, archivo) if archivo else salida
            subprocess.run([sys.executable, os.path.join(recursos, script), destino], check=True, env=entorno)
        hechas = sorted(os.listdir(salida))
        if not hechas:
            fallos.append("no picture was written")
        for nombre in hechas:
            if not filecmp.cmp(os.path.join(salida, nombre), os.path.join(recursos, nombre), shallow=False):
                fallos.append("%s differs from what its script draws" % nombre)
    for f in fallos:
        print(f)
    if not fallos:
        print("%d pictures are what their scripts draw" % len(hechas))
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())
