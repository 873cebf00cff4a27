#!/usr/bin/env bash
# Fuzzes the DXF reader for SECONDS (default 60) with libFuzzer under
# AddressSanitizer and UndefinedBehaviorSanitizer, starting from the seed
# corpus beside this script. Usage: tests/fuzz/run.sh [SECONDS]
# New inputs go to a scratch copy of the corpus; a crashing input is kept in
# build-fuzz/ and the script fails.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
seconds="${1:-60}"
out="$root/build-fuzz"
mkdir -p "$out/corpus"
srcs=("$here/fuzz_dxf_reader.cpp" "$root"/platform/acad/*.cpp "$root"/platform/acad/io/*.cpp)
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow,float-divide-by-zero
       -fno-sanitize-recover=undefined,float-cast-overflow,float-divide-by-zero -I "$root")
# One object per source, on every processor: one compiler call for them all
# took a minute and a half.
mkdir -p "$out/obj"
objs=()
for src in "${srcs[@]}"; do objs+=("$out/obj/$(basename "$(dirname "$src")")_$(basename "$src" .cpp).o"); done
running=()
for i in "${!srcs[@]}"; do
    clang++ "${flags[@]}" -c "${srcs[$i]}" -o "${objs[$i]}" &
    running+=($!)
    if [ "${#running[@]}" -ge "$(nproc)" ]; then
        wait "${running[0]}"
        running=("${running[@]:1}")
    fi
done
for pid in "${running[@]}"; do wait "$pid"; done
clang++ -fsanitize=fuzzer,address,undefined,float-cast-overflow,float-divide-by-zero "${objs[@]}" \
        -o "$out/fuzz_dxf_reader"
cp -n "$here"/corpus/* "$out/corpus/" 2>/dev/null || true
cd "$out"
./fuzz_dxf_reader -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
                  -print_final_stats=1 corpus
