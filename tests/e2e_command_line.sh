#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# --help and --version answer without any display; a mistyped option is one
# line on standard error and exit status 2, without a window.
set -euo pipefail

exe="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# No display of any kind: a window would abort the program.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM MORVANTIS_HOME="$work" \
        timeout 20 "$exe" "$@" >"$work/out" 2>"$work/err"
}

run --help || fail "--help exited with $?: $(cat "$work/err")"
for mode in "morvantis [/RunNow]" "--list complete|express [--root DIR]" "--version"; do
    grep -qF -- "$mode" "$work/out" || fail "--help does not show \"$mode\""
done
[[ ! -s "$work/err" ]] || fail "--help wrote to standard error: $(cat "$work/err")"

run --version || fail "--version exited with $?"
[[ "$(cat "$work/out")" == "morvantis 2.50.0.0" ]] || fail "--version printed: $(cat "$work/out")"

status=0
run --verison || status=$?
[[ "$status" -eq 2 ]] || fail "a mistyped option exited with $status"
[[ "$(wc -l <"$work/err")" -eq 1 ]] || fail "the error is not one line: $(cat "$work/err")"
grep -q -- "verison" "$work/err" || fail "the error does not name the option: $(cat "$work/err")"
[[ ! -s "$work/out" ]] || fail "a mistyped option printed: $(cat "$work/out")"
[[ ! -e "$work/mrvnts.cfg" ]] || fail "a mistyped option started the program"

echo "PASS: --help, --version and a bad option, without a display"
