#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up cost of the command-line mode: "morvantis --list complete --root EMPTY"
# against "find EMPTY" on the same empty directory, with a program directory
# whose settings are written by a first run.
#
#   bench/startup.sh [ROUNDS]   (default 8 rounds of 50 runs each)
#
# MORVANTIS_BENCH_EXE names another build (an older one) to time in the same
# rounds, for a before/after pair. The machine may be shared, so the commands
# take turns round by round, each round starting with the next one. Wall time is the median of all runs, processor
# time (user + system) the median of the rounds' means (hyperfine gives no
# processor time per run); the load average of each round is printed with them.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=../scripts/lib.sh
source "$ROOT/scripts/lib.sh"

ROUNDS=${1:-8}
ensure_packages hyperfine findutils python3
EXE="$ROOT/build/morvantis"
if [ ! -x "$EXE" ]; then
    ensure_packages "${BUILD_PACKAGES[@]}"
    build_program Release morvantis
fi
OTHER=${MORVANTIS_BENCH_EXE:-}

WORK=$(mktemp -d "${TMPDIR:-/tmp}/morvantis-startup.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/empty" "$WORK/home" "$WORK/other"
export MORVANTIS_HOME="$WORK/home"
"$EXE" --list complete --root "$WORK/empty" >/dev/null

commands=(-n morvantis "$EXE --list complete --root $WORK/empty")
if [ -n "$OTHER" ]; then
    # Its own program directory, so that neither build reads the other's log.
    MORVANTIS_HOME="$WORK/other" "$OTHER" --list complete --root "$WORK/empty" >/dev/null
    commands+=(-n other "env MORVANTIS_HOME=$WORK/other $OTHER --list complete --root $WORK/empty")
    # The same start through env for this build and find, so that the pair
    # differs only in the program.
    commands[2]="env MORVANTIS_HOME=$WORK/home $EXE --list complete --root $WORK/empty"
    commands+=(-n find "env find $WORK/empty")
else
    commands+=(-n find "find $WORK/empty")
fi

for round in $(seq "$ROUNDS"); do
    cut -d' ' -f1 /proc/loadavg >"$WORK/load.$round"
    hyperfine --style none -N --warmup 5 --runs 50 --export-json "$WORK/round.$round.json" \
        "${commands[@]}" >/dev/null
    commands=("${commands[@]:3}" "${commands[@]:0:3}")
done

python3 - "$WORK" "$ROUNDS" <<'PY'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
wall, cpu, loads = {}, {}, []
for r in range(1, rounds + 1):
    loads.append(open(f"{work}/load.{r}").read().strip())
    for x in json.load(open(f"{work}/round.{r}.json"))["results"]:
        wall.setdefault(x["command"], []).extend(t * 1000 for t in x["times"])
        cpu.setdefault(x["command"], []).append((x["user"] + x["system"]) * 1000)
print("start-up, empty directory (%d rounds, load average %s):" % (rounds, ", ".join(loads)))
for name in wall:
    w, c = statistics.median(wall[name]), statistics.median(cpu[name])
    over = ""
    if name != "find":
        over = "  (%+.1f ms wall, %+.1f ms processor over find)" % (
            w - statistics.median(wall["find"]), c - statistics.median(cpu["find"]))
    print("  %-9s %6.1f ms wall  %6.1f ms processor%s" % (name, w, c, over))
PY
