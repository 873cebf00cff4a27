#!/usr/bin/python3
"""Strict audit of saved drawings: the file must be an R2000 (AC1015) drawing
whose every object carries a unique handle below $HANDSEED; then load with
ezdxf, audit, and fail on any error, fix or logged warning.
Usage: audit_dxf.py FILE.dxf [FILE.dxf ...]"""
import logging
import sys

import ezdxf


class _Collect(logging.Handler):
    def __init__(self):
        super().__init__(logging.WARNING)
        self.records = []

    def emit(self, record):
        self.records.append(record)


# Structures that carry no handle of their own in an R2000 file.
_NO_HANDLE = {"SECTION", "ENDSEC", "ENDTAB", "EOF", "CLASS"}


def _pairs(path):
    """The file's (group code, value) pairs; ezdxf would quietly mend what a
    careless writer leaves out, so the layout is checked on the raw text."""
    with open(path, "rb") as f:
        lines = f.read().decode("utf-8", errors="replace").splitlines()
    if len(lines) % 2:
        raise ValueError("odd number of lines")
    for i in range(0, len(lines), 2):
        yield int(lines[i].strip()), lines[i + 1].strip()


def structure(path):
    """Problems with what ezdxf's loader would silently mend: a missing or
    other version, missing or repeated handles, a handle seed too low,
    extended data of an application without its APPID record."""
    try:
        pairs = list(_pairs(path))
    except (OSError, ValueError) as exc:
        return [f"{path}: not a DXF file: {exc}"]
    problems = []
    header = {}
    handles = {}
    kind = None  # the structure whose tags are being read
    handle = None
    var = None
    registered = set()  # the APPID records' names, in upper case
    named = {}  # application named by extended data (upper case) -> (name, kind)

    def close():
        if kind is not None and kind not in _NO_HANDLE and handle is None:
            problems.append(f"{path}: {kind} without a handle")

    section = None
    for code, value in pairs:
        if code == 0:
            close()
            kind, handle = value, None
            if value == "ENDSEC":
                section = None
            continue
        if kind == "SECTION" and code == 2 and section is None:
            section = value
            continue
        if code == 1001:
            named.setdefault(value.upper(), (value, kind))
        if kind == "APPID" and section == "TABLES" and code == 2:
            registered.add(value.upper())
        if section == "HEADER":
            if code == 9:
                var = value
            elif var is not None and var not in header:
                header[var] = value
            continue
        if code in (5, 105) and handle is None and kind not in _NO_HANDLE:
            handle = value
            if value in handles:
                problems.append(f"{path}: handle {value} used by {handles[value]} and {kind}")
            handles[value] = kind
    close()
    for upper, (name, owner) in sorted(named.items()):
        if upper not in registered:
            problems.append(f"{path}: extended data of {owner} names application {name!r}, "
                            "which has no APPID record")
    if header.get("$ACADVER") != "AC1015":
        problems.append(f"{path}: $ACADVER is {header.get('$ACADVER')!r}, not 'AC1015'")
    seed = header.get("$HANDSEED")
    try:
        seed_value = int(seed, 16)
        top = max((int(h, 16) for h in handles), default=0)
        if top >= seed_value:
            problems.append(f"{path}: $HANDSEED {seed} not above the highest handle {top:X}")
    except (TypeError, ValueError):
        problems.append(f"{path}: $HANDSEED missing or not hexadecimal: {seed!r}")
    return problems


def audit(path):
    problems = structure(path)
    if problems:
        return problems
    handler = _Collect()
    logging.getLogger("ezdxf").addHandler(handler)
    try:
        doc = ezdxf.readfile(path)
        auditor = doc.audit()
    except Exception as exc:  # noqa: BLE001 - any failure to read is a failed audit
        return [f"{path}: cannot be read: {exc}"]
    finally:
        logging.getLogger("ezdxf").removeHandler(handler)
    problems += [f"{path}: error {e.code}: {e.message}" for e in auditor.errors]
    problems += [f"{path}: fix {f.code}: {f.message}" for f in auditor.fixes]
    problems += [f"{path}: warning: {r.getMessage()}" for r in handler.records]
    return problems


def main(paths):
    if not paths:
        print(__doc__)
        return 2
    problems = []
    for p in paths:
        problems += audit(p)
    for line in problems:
        print(line)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
