#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the Complete Scan walk against find and fd on a generated tree, with a
# warm and with a cold page cache, and the start-up on an empty directory.
#
#   bench/scan.sh [FILES] [ROUNDS]   (default 300000 files in about 30,000
#                                     directories, 5 rounds)
#
# Builds build/morvantis (Release) when it is missing, makes the tree under a
# temporary directory, checks that the three tools list the same files, then
# times them with hyperfine. The machine may be shared, so the tools take turns:
# every round runs each of them a few times, and the figures are the medians of
# all runs and the median of the rounds' ratios. The cold runs drop the page
# cache before every run, which needs root; without it they are left out.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=../scripts/lib.sh
source "$ROOT/scripts/lib.sh"

FILES=${1:-300000}
ROUNDS=${2:-5}
ensure_packages hyperfine fd-find findutils python3
# MORVANTIS_BENCH_EXE times another build of the program (an older one).
EXE=${MORVANTIS_BENCH_EXE:-$ROOT/build/morvantis}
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
# directory: fresh settings (the default filters) with Optimize off, so that
# the scan lists every match as find and fd do.
export MORVANTIS_HOME="$WORK/home"
mkdir -p "$MORVANTIS_HOME" "$WORK/empty"
"$EXE" --list complete --root "$WORK/empty" >/dev/null
sed -i 's/"NumFiles = True"/"NumFiles = False"/' "$MORVANTIS_HOME/mrvnts.cfg"
# The six patterns that find and fd look for, whatever the build's default
# set, so that builds of other default sets are timed on the same work.
python3 - "$MORVANTIS_HOME/mrvnts.cfg" <<'PY'
import sys
path = sys.argv[1]
lines = open(path, newline="").read().split("\r\n")
start = lines.index('"[PatternList]"') + 1
end = lines.index('"[]"', start)
six = ['"%s"' % p for p in ("*.tmp", "*.~*", "*.?$$", "*._dd", "*.chk", "*.fts")]
open(path, "w", newline="").write("\r\n".join(lines[:start] + six + lines[end:]))
PY

# list DIR, find DIR, fd DIR: the three commands as one quoted line each.
list() { printf '%q ' "$EXE" --list complete --root "$1"; }
find_in() {
    printf '%q ' find "$1" -xdev -type f \( -iname '*.tmp' -o -iname '*.~*' -o -iname '*.?$$' \
        -o -iname '*._dd' -o -iname '*.chk' -o -iname '*.fts' \)
}
fd_in() { printf '%q ' fdfind -HI -t f --one-file-system -i '\.(tmp|_dd|chk|fts)$|\.~|\..\$\$$' "$1"; }

ours=$(eval "$(list "$TREE")" 2>/dev/null | wc -l)
theirs=$(eval "$(find_in "$TREE")" | wc -l)
fds=$(eval "$(fd_in "$TREE")" | wc -l)
echo "files listed: morvantis $ours, find $theirs, fdfind $fds"
if [ "$ours" != "$theirs" ] || [ "$ours" != "$fds" ]; then
    echo "the tools disagree" >&2
    exit 1
fi
echo "machine: $(nproc) cores"

# rounds NAME RUNS [HYPERFINE OPTION...]: ROUNDS rounds of the three tools on
# the tree, each tool RUNS times per round; one JSON file per round.
rounds() {
    local name=$1 runs=$2
    shift 2
    for round in $(seq "$ROUNDS"); do
        hyperfine --style none --runs "$runs" "$@" --export-json "$WORK/$name.$round.json" \
            -n morvantis "$(list "$TREE")" -n find "$(find_in "$TREE")" -n fdfind "$(fd_in "$TREE")" \
            >/dev/null
    done
}

summary() {
    python3 - "$1" "$WORK"/"$1".*.json <<'PY'
import json, statistics, sys
name, files = sys.argv[1], sys.argv[2:]
wall, cpu, ratios = {}, {}, {"find": [], "fdfind": []}
for f in files:
    results = {r["command"]: r for r in json.load(open(f))["results"]}
    for tool, r in results.items():
        wall.setdefault(tool, []).extend(r["times"])
        cpu.setdefault(tool, []).append(r["user"] + r["system"])
    ours = statistics.median(results["morvantis"]["times"])
    for tool in ratios:
        ratios[tool].append(ours / statistics.median(results[tool]["times"]))
print("%s (%d rounds): median wall time, mean processor time per run" % (name, len(files)))
for tool in ("morvantis", "find", "fdfind"):
    print("  %-10s %7.3f s wall  %7.3f s processor" %
          (tool, statistics.median(wall[tool]), statistics.median(cpu[tool])))
for tool, values in ratios.items():
    print("  morvantis / %-7s = %.2f (median of the rounds' ratios, from %.2f to %.2f)" %
          (tool, statistics.median(values), min(values), max(values)))
PY
}

rounds warm 5 --warmup 2
summary warm

if [ "$(id -u)" -eq 0 ] && [ -w /proc/sys/vm/drop_caches ]; then
    rounds cold 2 --prepare 'sync; echo 3 > /proc/sys/vm/drop_caches'
    summary cold
else
    echo "cold cache: not measured (dropping the page cache needs root)"
fi

hyperfine --style none --warmup 3 --runs 30 --export-json "$WORK/start.json" \
    -n morvantis "$(list "$WORK/empty")" -n find "$(find_in "$WORK/empty")" >/dev/null
python3 - "$WORK/start.json" <<'PY'
import json, statistics, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
cpu = {k: (v["user"] + v["system"]) * 1000 for k, v in r.items()}
print("start-up, empty directory: morvantis %.1f ms processor (%.1f ms wall), find %.1f ms (%.1f ms)"
      % (cpu["morvantis"], statistics.median(r["morvantis"]["times"]) * 1000, cpu["find"],
         statistics.median(r["find"]["times"]) * 1000))
PY
