#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the removal modes of the command line and its JSON output:
#   - --trash of FILES files (default 10,000) in a tree of 100 directories;
#   - --delete of those files, against find -delete of the same files;
#   - --json against --list on the scan benchmark tree (bench/make_tree.py,
#     TREE_FILES files, default 300,000), Optimize off in both.
#
#   bench/command_line.sh [FILES] [RUNS] [TREE_FILES]   (defaults 10000 5 300000)
#
# Builds build/morvantis (Release) when it is missing. Every removal run gets a
# fresh tree (hyperfine --prepare), made outside the timed part; the trash is
# emptied before each --trash run. Prints hyperfine's tables.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=../scripts/lib.sh
source "$ROOT/scripts/lib.sh"

FILES=${1:-10000}
RUNS=${2:-5}
TREE_FILES=${3:-300000}
ensure_packages hyperfine findutils python3
EXE=${MORVANTIS_BENCH_EXE:-$ROOT/build/morvantis}
if [ ! -x "$EXE" ]; then
    ensure_packages "${BUILD_PACKAGES[@]}"
    cmake -S "$ROOT" -B "$ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$ROOT/build" -j2 --target morvantis
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/morvantis-bench.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
# Settings, log and trash of the benchmark stay in its own directory: fresh
# settings with Optimize off, the trash on the same volume as the tree.
export MORVANTIS_HOME="$WORK/home" XDG_DATA_HOME="$WORK/data"
mkdir -p "$MORVANTIS_HOME" "$XDG_DATA_HOME" "$WORK/empty"
"$EXE" --list complete --root "$WORK/empty" >/dev/null
sed -i 's/"NumFiles = True"/"NumFiles = False"/' "$MORVANTIS_HOME/mrvnts.cfg"

# The removal tree: FILES *.tmp files, dated back for the age filter.
cat >"$WORK/make_removal_tree.py" <<'PY'
import os, shutil, sys
tree, total = sys.argv[1], int(sys.argv[2])
shutil.rmtree(tree, ignore_errors=True)
for i in range(total):
    d = os.path.join(tree, "d%02d" % (i % 100))
    os.makedirs(d, exist_ok=True)
    path = os.path.join(d, "f%06d.tmp" % i)
    with open(path, "w") as f:
        f.write("x")
    os.utime(path, (946684800, 946684800))
PY
tree="$WORK/removal"
prepare="python3 $(printf '%q' "$WORK/make_removal_tree.py") $(printf '%q' "$tree") $FILES"
q() { printf '%q ' "$@"; }

echo "machine: $(nproc) cores; $FILES files to remove"
hyperfine --style basic --runs "$RUNS" \
    --prepare "$prepare && rm -rf $(q "$XDG_DATA_HOME/Trash")" \
    -n "morvantis --trash" "$(q "$EXE" --trash complete --root "$tree") >/dev/null"
hyperfine --style basic --runs "$RUNS" --prepare "$prepare" \
    -n "morvantis --delete" "$(q "$EXE" --delete complete --root "$tree") >/dev/null" \
    -n "find -delete" "$(q find "$tree" -type f -name '*.tmp' -delete)"

scan="$WORK/scan-tree"
python3 "$ROOT/bench/make_tree.py" "$scan" "$TREE_FILES"
echo "scan tree: $TREE_FILES files, $("$EXE" --list complete --root "$scan" 2>/dev/null | wc -l) listed"
hyperfine --style basic --runs "$RUNS" --warmup 1 \
    -n "morvantis --list" "$(q "$EXE" --list complete --root "$scan") >/dev/null" \
    -n "morvantis --json" "$(q "$EXE" --list complete --root "$scan" --json) >/dev/null"
