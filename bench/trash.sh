#!/usr/bin/env bash
# Builds bench/trash_bench.cpp against the library of a Release build and runs
# it in the current directory's volume (run it from the disk to measure).
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
build_against_library "$MORVANTIS_ROOT/bench/trash_bench.cpp" "$out/trash_bench"
"$out/trash_bench"
