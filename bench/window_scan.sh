#!/usr/bin/env bash
# Times the window's own Complete Scan (Display Status on) against the command
# line's scan of the same tree.
#
#   bench/window_scan.sh [FILES]      (default 300000 files)
#
# The window scans whole drives, so the tree lives on a volume of its own: an
# ext4 image mounted through a loop device (run as root).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=../scripts/lib.sh
source "$ROOT/scripts/lib.sh"

FILES=${1:-300000}
if [ "$(id -u)" -ne 0 ]; then
    echo "Run as root: the tree is mounted as a volume of its own." >&2
    exit 1
fi
ensure_packages hyperfine e2fsprogs python3 pkg-config "${BUILD_PACKAGES[@]}"
EXE="$ROOT/build/morvantis"
[ -x "$EXE" ] || build_program Release

WORK=$(mktemp -d "${TMPDIR:-/tmp}/morvantis-bench.XXXXXX")
VOLUME="$WORK/volume"
trap 'umount "$VOLUME" 2>/dev/null || true; rm -rf "$WORK"' EXIT
truncate -s 2G "$WORK/volume.ext4"
mkfs.ext4 -q -F -N $((FILES + 50000)) "$WORK/volume.ext4"
mkdir "$VOLUME"
mount -o loop "$WORK/volume.ext4" "$VOLUME"
python3 "$ROOT/bench/make_tree.py" "$VOLUME/tree" "$FILES"

build_against_library "$ROOT/bench/window_scan_bench.cpp" "$WORK/window_scan_bench"

# Fresh settings with Optimize off (every match listed), in a directory of the
# benchmark's own.
export MORVANTIS_HOME="$WORK/home"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$MORVANTIS_HOME" "$WORK/empty"
"$EXE" --list complete --root "$WORK/empty" >/dev/null
sed -i 's/"NumFiles = True"/"NumFiles = False"/' "$MORVANTIS_HOME/mrvnts.cfg"

WINDOW=("$WORK/window_scan_bench" "$VOLUME")
LIST=("$EXE" --list complete --root "$VOLUME")
echo "window: $("${WINDOW[@]}" 2>/dev/null)"
echo "command line: $("${LIST[@]}" 2>/dev/null | wc -l) files"

hyperfine --warmup 2 --min-runs 5 --export-json "$WORK/times.json" \
    -n window "${WINDOW[*]} 2>/dev/null" -n command-line "${LIST[*]} >/dev/null 2>&1"
python3 - "$WORK/times.json" <<'PY'
import json, sys
times = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
print("window %.3f s, command line %.3f s" % (times["window"], times["command-line"]))
print("window / command line = %.2f (target at most 1.50)" % (times["window"] / times["command-line"]))
PY
