"""An X display of the tests' own (Xvfb), optionally with a window manager,
for the tests that run the program's windows on a real window system."""
import os
import subprocess
import sys
import tempfile
import time
from contextlib import contextmanager


def _arrancar_xvfb(tamano="1280x1024"):
    """An Xvfb server on a free display, its screen TAMANO ("WIDTHxHEIGHT")
    pixels; returns (process, display). It does not reset when the last
    program leaves: the next run could not connect meanwhile."""
    lectura, escritura = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(escritura), "-screen", "0", tamano + "x24", "-nolisten", "tcp", "-noreset"],
        pass_fds=(escritura,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(escritura)
    numero = b""
    with os.fdopen(lectura, "rb") as f:
        while not numero.endswith(b"\n"):
            c = f.read(1)
            if not c:
                break
            numero += c
    if not numero.strip():
        xvfb.kill()
        sys.exit("Xvfb did not start")
    return xvfb, ":" + numero.decode().strip()


def _esperar_gestor(entorno, limite=30.0):
    """Waits until a window manager has announced itself on the display."""
    fin = time.monotonic() + limite
    while time.monotonic() < fin:
        r = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=entorno, capture_output=True,
                           text=True)
        if "window id" in r.stdout:
            return True
        time.sleep(0.05)
    return False


@contextmanager
def pantalla(gestor=False, tamano="1280x1024"):
    """The environment of a program shown on a fresh X display of TAMANO
    pixels ("WIDTHxHEIGHT"), with a window manager when GESTOR: openbox when
    True, or the one named, "xfwm4" the one that honours a window's Motif
    hints; everything is stopped afterwards."""
    xvfb, display = _arrancar_xvfb(tamano)
    procesos = [xvfb]
    try:
        entorno = dict(os.environ)
        entorno["DISPLAY"] = display
        entorno["QT_QPA_PLATFORM"] = "xcb"
        with tempfile.TemporaryDirectory(prefix="brexo-xdg-") as xdg:
            entorno["XDG_RUNTIME_DIR"] = xdg
            if gestor:
                # xfwm4 reads its settings over a session bus of its own.
                orden = (["dbus-run-session", "xfwm4", "--compositor=off", "--sm-client-disable"]
                         if gestor == "xfwm4" else ["openbox", "--sm-disable"])
                procesos.append(subprocess.Popen(orden, env=entorno, start_new_session=True,
                                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
                if not _esperar_gestor(entorno):
                    sys.exit("the window manager did not start")
            yield entorno
    finally:
        for p in reversed(procesos):
            if p is not xvfb:
                try:
                    os.killpg(p.pid, 9)  # the manager and its session bus
                except ProcessLookupError:
                    pass
            p.kill()
            p.wait()
