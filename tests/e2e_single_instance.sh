#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A second start while the program runs: the first comes to the front with its
# Run menu open, the second ends at once without a window; so does a start
# whose program directory is the same one through a link. The first start on an
# empty program directory writes the fresh settings file.
set -euo pipefail

source "$(dirname "$0")/support/e2e.sh" "$1"

# Top-level windows that are on screen (the main window, an open menu).
viewable_windows() {
    local count=0 id
    for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
        if xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable"; then
            count=$((count + 1))
        fi
    done
    echo "$count"
}

main_windows() {
    xwininfo -root -tree | grep -c '"Morvantis Ver 2.5"' || true
}

"$exe" >"$work/first.log" 2>&1 &
running=$!
wait_for '[[ -f "$MORVANTIS_HOME/mrvnts.cfg" ]] && [[ "$(main_windows)" -ge 1 ]]' ||
    fail "the first start shows no main window"
lines=$(grep -c $'\r$' "$MORVANTIS_HOME/mrvnts.cfg")
[[ "$lines" -eq 159 ]] || fail "the fresh settings file has $lines lines, not 159"
head -n 2 "$MORVANTIS_HOME/mrvnts.cfg" | grep -q '^"Tips = True"' ||
    fail "the fresh settings file does not start with the defaults"
wait_for '[[ "$(viewable_windows)" -ge 1 ]]' || fail "the main window is not on screen"
before=$(viewable_windows)

# The second start must end by itself; the timeout only keeps a hang from
# stalling the suite.
timeout 20 "$exe" >"$work/second.log" 2>&1 || fail "the second start failed (exit $?)"

kill -0 "$running" 2>/dev/null || fail "the first instance ended"
[[ "$(main_windows)" -eq 1 ]] || fail "there are $(main_windows) main windows"
# The Run menu opens as a window of its own on top of the main window.
wait_for '[[ "$(viewable_windows)" -gt "$before" ]]' ||
    fail "no menu opened in the first instance ($before windows before, $(viewable_windows) after)"

# The same program directory through a link is the same instance.
ln -s "$MORVANTIS_HOME" "$work/linked-home"
MORVANTIS_HOME="$work/linked-home" timeout 20 "$exe" >"$work/third.log" 2>&1 ||
    fail "the start through a linked program directory failed (exit $?)"
kill -0 "$running" 2>/dev/null || fail "the first instance ended"
[[ "$(main_windows)" -eq 1 ]] || fail "a linked program directory gave $(main_windows) main windows"

echo "PASS: the second start ended; the first shows its Run menu; a linked program directory is one instance"
