#!/usr/bin/python3
"""The real program, started as a user starts it on an X display (Xvfb),
ends when the user clicks the start menu's "SALIR": the click is a real
mouse click sent through the X server (xdotool), so it takes the program's
own exit path. Repeated, since an exit that depends on the windows' order
fails only some of the time.

usage: salir_programa.py BREXO [DRAWING.dxf] [--veces N]
"""
import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import pantalla_x  # noqa: E402

TITULO_INICIO = "BREXO S.A. PROGRAMAS DE DIBUJO"
# "SALIR" (Command7) sits at left 1200, top 8280, 3555 x 850 twips, 15 twips
# a pixel: its centre in the menu's client area.
SALIR = (int((1200 + 3555 / 2) / 15), int((8280 + 850 / 2) / 15))


def esperar_ventana(entorno, titulo, limite=60.0):
    """The id of the visible window called TITULO, waiting for it to be mapped."""
    fin = time.monotonic() + limite
    while time.monotonic() < fin:
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + titulo + "$"],
                           env=entorno, capture_output=True, text=True)
        ids = r.stdout.split()
        if ids:
            return ids[0]
        time.sleep(0.05)
    return None


def una_vez(brexo, dibujo, entorno, vez):
    args = [brexo] + ([dibujo] if dibujo else [])
    programa = subprocess.Popen(args, env=entorno, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        ventana = esperar_ventana(entorno, TITULO_INICIO)
        if not ventana:
            if programa.poll() is not None:
                return "run %d: the program ended with code %d before its start menu appeared: %s" % (
                    vez, programa.returncode, programa.stderr.read()[-2000:])
            return "run %d: the start menu never appeared" % vez
        # Let the menu take its first paint before the click.
        time.sleep(0.2)
        # No --sync: it waits for a pointer motion, and from the second run
        # on the pointer is already there.
        subprocess.run(["xdotool", "mousemove", "--window", ventana, str(SALIR[0]), str(SALIR[1]), "click", "1"],
                       env=entorno, check=True, timeout=10)
        try:
            codigo = programa.wait(timeout=30)
        except subprocess.TimeoutExpired:
            return "run %d: the program is still running 30 s after SALIR" % vez
        if codigo != 0:
            return "run %d: the program ended with code %d: %s" % (vez, codigo, programa.stderr.read()[-2000:])
        return None
    finally:
        if programa.poll() is None:
            programa.kill()
            programa.wait()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("brexo")
    p.add_argument("dibujo", nargs="?")
    p.add_argument("--veces", type=int, default=6)
    a = p.parse_args()
    with pantalla_x.pantalla() as entorno:
        fallos = [f for f in (una_vez(a.brexo, a.dibujo, entorno, v + 1) for v in range(a.veces)) if f]
    for f in fallos:
        print(f)
    if not fallos:
        print("SALIR ended the program every time")
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())
