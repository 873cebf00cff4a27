#!/usr/bin/python3
"""Dialogs minimised by the program stay minimised under a real window
manager (openbox on Xvfb), and come back normal when shown again.

First a dialog shown and minimised at once (a minimise asked before the window
manager had taken the window in used to be lost), run after run. Then, with
--escenarios, every generator's dialog through the scenario driver on the same
display, after real drawings: the driver's expect-minimized and expect-normal
read the state the window manager wrote on the window, and its restore step
restores a window through the window manager, as a user does. A scenario
whose first step is "screen WIDTHxHEIGHT" is played on a display of that
size of its own.

usage: minimizar_real.py PROGRAM [--veces N] [--escenarios BREXO_SCENARIO DIR] [--gestor openbox|xfwm4]
"""
import argparse
import glob
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import pantalla_x  # noqa: E402


PANTALLA = "1280x1024"


def pantalla_de(escenario):
    """The screen the scenario's first step names ("screen WIDTHxHEIGHT"), or PANTALLA."""
    with open(escenario, encoding="utf-8") as f:
        for linea in f:
            linea = linea.strip()
            if not linea or linea.startswith("#"):
                continue
            m = re.fullmatch(r"screen\s+(\d+x\d+)", linea)
            return m.group(1) if m else PANTALLA
    return PANTALLA


def main():
    p = argparse.ArgumentParser()
    p.add_argument("programa")
    p.add_argument("--veces", type=int, default=3)
    p.add_argument("--escenarios", nargs=2, metavar=("BREXO_SCENARIO", "DIR"))
    p.add_argument("--gestor", default="openbox", choices=("openbox", "xfwm4"))
    a = p.parse_args()
    fallos = []
    escenarios = sorted(glob.glob(os.path.join(a.escenarios[1], "*.scn"))) if a.escenarios else []
    if a.escenarios and not escenarios:
        fallos.append("no scenario in %s" % a.escenarios[1])
    # One display for each screen size; the runs without a scenario on the first.
    por_pantalla = {PANTALLA: []}
    for escenario in escenarios:
        por_pantalla.setdefault(pantalla_de(escenario), []).append(escenario)
    gestor = True if a.gestor == "openbox" else a.gestor
    for tamano, grupo in por_pantalla.items():
        veces = a.veces if tamano == PANTALLA else 0
        if not grupo and not veces:
            continue
        with pantalla_x.pantalla(gestor=gestor, tamano=tamano) as entorno, \
                tempfile.TemporaryDirectory(prefix="brexo-real-") as salida:
            for vez in range(1, veces + 1):
                r = subprocess.run([a.programa], env=entorno, capture_output=True, text=True, timeout=30)
                if r.returncode != 0:
                    fallos.append("run %d: %s %s" % (vez, r.stdout.strip(), r.stderr.strip()[-1000:]))
            for escenario in grupo:
                nombre = os.path.basename(escenario)
                # A scenario that fails is played once more, and the first
                # failure is printed either way: on a loaded machine the
                # window manager now and then maps a restored dialog at its
                # own place (seen with lugar.scn under openbox), which a
                # second play tells from a failure every time.
                primero = None
                for intento in (1, 2):
                    try:
                        r = subprocess.run([a.escenarios[0], escenario, "--no-audit", "--out", salida],
                                           env=entorno, capture_output=True, text=True, timeout=180)
                        dijo = None if r.returncode == 0 else (r.stdout.strip() + " " + r.stderr.strip())[-2000:]
                    except subprocess.TimeoutExpired:
                        dijo = "still running after 180 s"
                    if dijo is None:
                        print(r.stdout.strip())
                        if primero:
                            print("%s: passed when played again; the first play failed: %s" % (nombre, primero))
                        break
                    if intento == 2:
                        fallos.append("%s: %s (and before: %s)" % (nombre, dijo, primero))
                    primero = dijo
    for f in fallos:
        print(f)
    if not fallos:
        print("every window behaved under %s" % a.gestor)
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())
