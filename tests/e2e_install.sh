#!/usr/bin/env bash
# The program as a user gets it from `cmake --install`: installed into a
# temporary prefix that is then made read-only, started from there with a
# temporary HOME, driven by the keyboard through an Express Scan, its help
# opened, and closed. Its files go to $XDG_DATA_HOME/morvantis/, the desktop
# entry and the AppStream data are valid, and the manual page renders.
set -euo pipefail

source "$(dirname "$0")/support/e2e.sh" "$1"
build="$(dirname "$exe")"
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
    fail "cmake --install failed: $(cat "$work/install.log")"
for file in bin/morvantis share/morvantis/help/index.html share/applications/morvantis.desktop \
    share/icons/hicolor/scalable/apps/morvantis.svg share/icons/hicolor/48x48/apps/morvantis.png \
    share/metainfo/org.morvantis.morvantis.metainfo.xml share/man/man1/morvantis.1.gz \
    lib/systemd/user/morvantis-clean.service lib/systemd/user/morvantis-clean.timer; do
    [[ -f "$prefix/$file" ]] || fail "$file is not installed"
done
desktop-file-validate "$prefix/share/applications/morvantis.desktop" ||
    fail "the desktop entry is not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/org.morvantis.morvantis.metainfo.xml" ||
    fail "the AppStream data is not valid"
page="$(MANWIDTH=80 man -l "$prefix/share/man/man1/morvantis.1.gz" 2>&1)" ||
    fail "man -l failed: $page"
grep -q "morvantis - find and remove unwanted files" <<<"$page" || fail "the manual page: $page"

# The scheduled clean: both units valid (their program and their manual page
# found where they were installed), the service naming the installed program,
# and nothing enabled by the install.
units="$prefix/lib/systemd/user"
grep -qxF "ExecStart=$prefix/bin/morvantis --trash express" "$units/morvantis-clean.service" ||
    fail "the service does not run the installed program: $(grep ExecStart "$units/morvantis-clean.service")"
verified="$(MANPATH="$prefix/share/man" systemd-analyze --user verify \
    "$units/morvantis-clean.service" "$units/morvantis-clean.timer" 2>&1)" ||
    fail "systemd-analyze verify: $verified"
[[ -z "$verified" ]] || fail "systemd-analyze verify warns: $verified"
[[ -z "$(find "$prefix" -name '*.wants')" ]] || fail "the install enables a unit"

# A user whose files the program has never seen, on a prefix it cannot change.
chmod -R a-w "$prefix"
unset MORVANTIS_HOME
export HOME="$work/user"
export XDG_DATA_HOME="$HOME/.local/share"
mkdir -p "$HOME"
data="$XDG_DATA_HOME/morvantis"

# Every opening of the installed help page is reported.
inotifywait -q -m -e open --format '%e' "$prefix/share/morvantis/help/index.html" \
    >"$work/help-opened" 2>/dev/null &
watcher=$!
trap 'kill "$watcher" 2>/dev/null || true; chmod -R u+w "$prefix"; cleanup' EXIT

"$prefix/bin/morvantis" >"$work/program.log" 2>&1 &
running=$!
main_window() { xdotool search --name '^Morvantis Ver 2\.5$' 2>/dev/null | head -n 1; }
wait_for '[[ -n "$(main_window)" ]] && [[ -f "$data/mrvnts.cfg" ]]' ||
    fail "no main window, or no settings in $data: $(cat "$work/program.log")"
window="$(main_window)"
keys() {
    xdotool windowfocus --sync "$window"
    xdotool key --delay 150 "$@"
}

# Run > Run Express Scan.
keys alt+r x
wait_for 'grep -q "Express Scan begun." "$data/mrvntslg.txt" 2>/dev/null' ||
    fail "the Express Scan did not start"
# Help > Contents.
keys alt+h c
wait_for '[[ -s "$work/help-opened" ]]' || fail "the help page was not opened"
wait_for 'xdotool search --name "^Morvantis Help$" >/dev/null' || fail "no help window"
# File > Exit.
keys alt+f x
wait_for '! kill -0 "$running" 2>/dev/null' || fail "the program did not end"
wait "$running" || fail "the program ended with status $?"
running=""

grep -q "Express Scan begun." "$data/mrvntslg.txt" || fail "the log holds no Express Scan"
for file in mrvnts.cfg mrvntslg.txt; do
    [[ -f "$data/$file" ]] || fail "$file is not in $data"
done
leftovers="$(find "$prefix" -newer "$work/install.log" -type f)"
[[ -z "$leftovers" ]] || fail "the program wrote into its prefix: $leftovers"

echo "PASS: installed, validated, scanned and closed; files in $data"
