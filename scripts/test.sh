#!/usr/bin/env bash
# Installs, builds and runs every test: the whole program, then the headless
# layers again under AddressSanitizer and UndefinedBehaviorSanitizer, and the
# save's threads under ThreadSanitizer. Warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh tests
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# The house style: every C++ file as the committed .clang-format lays it out.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBREXO_WERROR=ON -DBREXO_TESTS=ON -DBREXO_BENCHMARKS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBREXO_SANITIZE=ON \
      -DBREXO_WITH_QT=OFF -DBREXO_BENCHMARKS=OFF -DBREXO_WERROR=ON
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 600

# The host's threads (the save's pool, two saves at once, large drawings)
# under ThreadSanitizer; any report fails the test.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBREXO_TSAN=ON \
      -DBREXO_WITH_QT=OFF -DBREXO_BENCHMARKS=OFF -DBREXO_WERROR=ON
cmake --build build-tsan -j "$jobs" --target acad_tests save_helper
ctest --test-dir build-tsan --output-on-failure -j "$jobs" --timeout 600 \
      -R '^(DxfThreads|DxfThreadCount|DxfPieces|DxfSlices|DxfStretchs)\.|^Save\.(Syncs|Keeps|Links|AFailed)|^Dxf\.LargeDrawingSavesAndAudits$'

# The DXF reader fuzzed for a minute from its seed corpus, under the sanitizers.
bash tests/fuzz/run.sh 60
