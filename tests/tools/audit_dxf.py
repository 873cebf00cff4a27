#!/usr/bin/python3
"""Strict audit of saved drawings: load with ezdxf, audit, and fail on any
error, fix or logged warning. Usage: audit_dxf.py FILE.dxf [FILE.dxf ...]"""
import logging
import sys

import ezdxf


class _Collect(logging.Handler):
    def __init__(self):
        super().__init__(logging.WARNING)
        self.records = []

    def emit(self, record):
        self.records.append(record)


def audit(path):
    handler = _Collect()
    logging.getLogger("ezdxf").addHandler(handler)
    try:
        doc = ezdxf.readfile(path)
        auditor = doc.audit()
    except Exception as exc:  # noqa: BLE001 - any failure to read is a failed audit
        return [f"{path}: cannot be read: {exc}"]
    finally:
        logging.getLogger("ezdxf").removeHandler(handler)
    problems = [f"{path}: error {e.code}: {e.message}" for e in auditor.errors]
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
