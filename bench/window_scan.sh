#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the window's own Complete Scan (Display Status on) against the command
# line's scan of the same tree, and measures the peak memory of the window
# holding a full result table (32,766 rows). Both are timed as whole processes,
# so the window's start-up counts: the same pair on an empty volume shows how
# much of the difference is start-up and how much the scan.
#
#   bench/window_scan.sh [FILES] [ROUNDS]   (default 300000 files, 5 rounds)
#
# The window scans whole drives, so each tree lives on a volume of its own: an
# ext4 image mounted through a loop device (run as root). The two take turns,
# a few runs each per round, and the ratio is the median of the rounds'.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=../scripts/lib.sh
source "$ROOT/scripts/lib.sh"

FILES=${1:-300000}
ROUNDS=${2:-5}
if [ "$(id -u)" -ne 0 ]; then
    echo "Run as root: the tree is mounted as a volume of its own." >&2
    exit 1
fi
ensure_packages hyperfine e2fsprogs python3 "${BUILD_PACKAGES[@]}"
EXE="$ROOT/build/morvantis"
[ -x "$EXE" ] || build_program Release

WORK=$(mktemp -d "${TMPDIR:-/tmp}/morvantis-bench.XXXXXX")
VOLUME="$WORK/volume"
FULL="$WORK/full"
EMPTY="$WORK/emptyvolume"
trap 'umount "$VOLUME" "$FULL" "$EMPTY" 2>/dev/null || true; rm -rf "$WORK"' EXIT
# make_volume DIR FILES EVERY: a fresh ext4 volume at DIR holding the tree.
make_volume() {
    truncate -s 2G "$1.ext4"
    mkfs.ext4 -q -F -N $(($2 + 50000)) "$1.ext4"
    mkdir "$1"
    mount -o loop "$1.ext4" "$1"
    python3 "$ROOT/bench/make_tree.py" "$1/tree" "$2" "$3"
}
make_volume "$VOLUME" "$FILES" 100
# Every file matches: more than a full table.
make_volume "$FULL" 40000 1
truncate -s 64M "$EMPTY.ext4"
mkfs.ext4 -q -F "$EMPTY.ext4"
mkdir "$EMPTY"
mount -o loop "$EMPTY.ext4" "$EMPTY"

build_bench window_scan
build_bench widgets_floor

# Fresh settings with Optimize off (every match listed), in a directory of the
# benchmark's own.
export MORVANTIS_HOME="$WORK/home"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$MORVANTIS_HOME" "$WORK/empty"
"$EXE" --list complete --root "$WORK/empty" >/dev/null
sed -i 's/"NumFiles = True"/"NumFiles = False"/' "$MORVANTIS_HOME/mrvnts.cfg"

WINDOW=("$ROOT/build/bench/window_scan_bench" "$VOLUME")
LIST=("$EXE" --list complete --root "$VOLUME")
echo "window: $("${WINDOW[@]}" 2>/dev/null)"
echo "command line: $("${LIST[@]}" 2>/dev/null | wc -l) files"

for round in $(seq "$ROUNDS"); do
    hyperfine --style none --warmup 1 --runs 3 --export-json "$WORK/times.$round.json" \
        -n window "${WINDOW[*]} 2>/dev/null" -n command-line "${LIST[*]} >/dev/null 2>&1" \
        -n window-empty "${WINDOW[0]} $EMPTY 2>/dev/null" \
        -n command-line-empty "${LIST[*]:0:4} $EMPTY >/dev/null 2>&1" \
        -n bare-window "$ROOT/build/bench/widgets_floor_bench 2>/dev/null" \
        >/dev/null
done
python3 - "$WORK"/times.*.json <<'PY'
import json, statistics, sys
wall, cpu, ratios = {}, {}, []
for f in sys.argv[1:]:
    results = json.load(open(f))["results"]
    r = {x["command"]: x["times"] for x in results}
    for x in results:
        wall.setdefault(x["command"], []).extend(x["times"])
        cpu.setdefault(x["command"], []).append(x["user"] + x["system"])
    ratios.append(statistics.median(r["window"]) / statistics.median(r["command-line"]))
m = lambda d, k: statistics.median(d[k])
print("window %.3f s, command line %.3f s (medians of %d rounds)"
      % (m(wall, "window"), m(wall, "command-line"), len(ratios)))
print("window / command line = %.2f (median of the rounds' ratios, from %.2f to %.2f)"
      % (statistics.median(ratios), min(ratios), max(ratios)))
print("start-up on an empty volume: window %.3f s, command line %.3f s; a bare Qt Widgets"
      " window (shown, painted once) %.3f s"
      % (m(wall, "window-empty"), m(wall, "command-line-empty"), m(wall, "bare-window")))
print("processor time (user+sys, median of the rounds' means): window %.3f s, command line"
      " %.3f s; on the empty volume %.3f s, %.3f s; bare window %.3f s"
      % (m(cpu, "window"), m(cpu, "command-line"), m(cpu, "window-empty"),
         m(cpu, "command-line-empty"), m(cpu, "bare-window")))
PY
echo "full table: $("$ROOT/build/bench/window_scan_bench" "$FULL" 2>/dev/null)"
