#!/usr/bin/env bash
# Builds bench/grid_bench.cpp against the library of an existing Release build
# (build/libmorvantis_core.a) and runs it on the offscreen platform.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
library="$root/build/libmorvantis_core.a"
if [[ ! -f "$library" ]]; then
    echo "No $library: build first (cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release)." >&2
    exit 1
fi
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
c++ -std=c++20 -O2 -DNDEBUG -fPIC -Wall -Wextra -Werror -I"$root/src" \
    "$root/bench/grid_bench.cpp" "$library" \
    $(pkg-config --cflags --libs Qt6Core Qt6Gui Qt6Widgets Qt6Network) -pthread \
    -o "$out/grid_bench"
"$out/grid_bench"
