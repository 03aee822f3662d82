#!/usr/bin/env bash
# Times the Complete Scan walk against find and fd on a generated tree.
#
#   bench/scan.sh [FILES]      (default 300000 files in about 30,000 directories)
#
# Builds build/morvantis (Release) when it is missing, makes the tree under a
# temporary directory, checks that the three tools list the same files, then
# times them with a warm cache and prints the ratios.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=../scripts/lib.sh
source "$ROOT/scripts/lib.sh"

FILES=${1:-300000}
ensure_packages hyperfine fd-find findutils python3
EXE="$ROOT/build/morvantis"
if [ ! -x "$EXE" ]; then
    ensure_packages "${BUILD_PACKAGES[@]}"
    cmake -S "$ROOT" -B "$ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$ROOT/build" -j2 --target morvantis
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/morvantis-bench.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
# MORVANTIS_BENCH_TREE names a tree to keep between runs (made when missing).
TREE=${MORVANTIS_BENCH_TREE:-$WORK/tree}

[ -d "$TREE" ] || python3 "$ROOT/bench/make_tree.py" "$TREE" "$FILES"

# The program's settings and activity log of the benchmark stay in its own
# directory: fresh settings (the default patterns and filters) with Optimize
# off, so that the scan lists every match as find and fd do.
export MORVANTIS_HOME="$WORK/home"
mkdir -p "$MORVANTIS_HOME" "$WORK/empty"
"$EXE" --list complete --root "$WORK/empty" >/dev/null
sed -i 's/"NumFiles = True"/"NumFiles = False"/' "$MORVANTIS_HOME/mrvnts.cfg"
LIST=("$EXE" --list complete --root "$TREE")
FIND=(find "$TREE" -xdev -type f \( -iname '*.tmp' -o -iname '*.~*' -o -iname '*.?$$' -o -iname '*._dd'
      -o -iname '*.chk' -o -iname '*.fts' \))
FD=(fdfind -HI -t f --one-file-system -i '\.(tmp|_dd|chk|fts)$|\.~|\..\$\$$' "$TREE")

ours=$("${LIST[@]}" | wc -l)
theirs=$("${FIND[@]}" | wc -l)
fds=$("${FD[@]}" | wc -l)
echo "files listed: morvantis $ours, find $theirs, fdfind $fds"
if [ "$ours" != "$theirs" ] || [ "$ours" != "$fds" ]; then
    echo "the tools disagree" >&2
    exit 1
fi

hyperfine --warmup 3 --min-runs 10 --export-json "$WORK/times.json" \
    -n morvantis "${LIST[*]@Q}" \
    -n find "${FIND[*]@Q}" \
    -n fdfind "${FD[*]@Q}"

python3 - "$WORK/times.json" <<'PY'
import json, sys
r = {x["command"]: x["mean"] for x in json.load(open(sys.argv[1]))["results"]}
m = r["morvantis"]
print("morvantis %.3f s, find %.3f s, fdfind %.3f s" % (m, r["find"], r["fdfind"]))
print("morvantis / find   = %.2f (target at most 0.50)" % (m / r["find"]))
print("morvantis / fdfind = %.2f (target below 1.00)" % (m / r["fdfind"]))
PY
