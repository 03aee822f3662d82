#!/usr/bin/env bash
# Builds bench/sort_bench.cpp against the library of a Release build and runs it.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
build_against_library "$MORVANTIS_ROOT/bench/sort_bench.cpp" "$out/sort_bench"
"$out/sort_bench"
