#!/usr/bin/python3
"""A dialog shown and minimised at once stays minimised under a real window
manager (openbox on Xvfb), run after run: a minimise asked before the window
manager had taken the window in used to be lost.

usage: minimizar_real.py PROGRAM [--veces N]
"""
import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import pantalla_x  # noqa: E402


def main():
    p = argparse.ArgumentParser()
    p.add_argument("programa")
    p.add_argument("--veces", type=int, default=3)
    a = p.parse_args()
    fallos = []
    with pantalla_x.pantalla(gestor=True) as entorno:
        for vez in range(1, a.veces + 1):
            r = subprocess.run([a.programa], env=entorno, capture_output=True, text=True, timeout=30)
            if r.returncode != 0:
                fallos.append("run %d: %s %s" % (vez, r.stdout.strip(), r.stderr.strip()[-1000:]))
    for f in fallos:
        print(f)
    if not fallos:
        print("the dialog was minimised every time")
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())
