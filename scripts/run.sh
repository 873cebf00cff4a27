#!/usr/bin/env bash
# Installs, builds and starts the program. Extra arguments go to the program
# (a DXF drawing to open).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBREXO_BENCHMARKS=OFF -DBREXO_TESTS=OFF
cmake --build build -j "$(nproc)" --target brexo
exec build/bin/brexo "$@"
