#!/usr/bin/env bash
# Start-up cost of the command-line mode: "morvantis --list complete --root EMPTY"
# against "find EMPTY" on the same empty directory, in paired runs (hyperfine),
# with a fresh program directory whose settings are written by a first run.
#
#   bench/startup.sh
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=../scripts/lib.sh
source "$ROOT/scripts/lib.sh"

ensure_packages hyperfine findutils
EXE="$ROOT/build/morvantis"
if [ ! -x "$EXE" ]; then
    ensure_packages "${BUILD_PACKAGES[@]}"
    build_program Release morvantis
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/morvantis-startup.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/empty" "$WORK/home"
export MORVANTIS_HOME="$WORK/home"
"$EXE" --list complete --root "$WORK/empty" >/dev/null

hyperfine --warmup 20 --runs 200 -N \
    "$EXE --list complete --root $WORK/empty" \
    "find $WORK/empty"
