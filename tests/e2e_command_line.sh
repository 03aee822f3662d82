#!/usr/bin/env bash
# --help and --version answer without any display; a mistyped option is one
# line on standard error and exit status 2, without a window. --null and
# --json carry every name whole (read back by xargs -0 and Python's json), and
# the --list form escapes every control character.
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

# Names with a newline, a tab, an escape sequence, a C1 control and bytes that
# are not UTF-8, old enough for the age filter.
tree="$work/tree"
mkdir -p "$tree/sub"
names=(plain.tmp $'new\nline.tmp' $'tab\there.tmp' $'esc\e[2J.tmp' $'c1\xc2\x9b.tmp'
    $'bad\xff\xfe.tmp' $'sub/caf\xe9.tmp')
for name in "${names[@]}"; do
    printf '%s' "$name" >"$tree/$name"
    touch -d 2001-02-03T04:05:06 "$tree/$name"
done
expected="$(cd "$tree" && for name in "${names[@]}"; do printf '%s/%s\0' "$tree" "$name"; done |
    sort -z | od -An -tx1)"

run --list complete --root "$tree" --null || fail "--null exited with $?: $(cat "$work/err")"
got="$(sort -z "$work/out" | od -An -tx1)"
[[ "$got" == "$expected" ]] || fail "--null did not give every path whole"
# Each path, handed on by xargs -0, names the file it came from.
xargs -0 -n1 cat <"$work/out" >"$work/contents" || fail "xargs -0 could not read every file"
[[ "$(wc -c <"$work/contents")" -eq "$(printf '%s' "${names[@]}" | wc -c)" ]] ||
    fail "xargs -0 read other files"

run --list complete --root "$tree" --json || fail "--json exited with $?: $(cat "$work/err")"
[[ "$(wc -l <"$work/out")" -eq "${#names[@]}" ]] || fail "--json is not one line per file"
python3 - "$work/out" "$tree" <<'PY' | sort -z | od -An -tx1 >"$work/json-paths"
import base64, json, sys
for line in open(sys.argv[1], "rb"):
    record = json.loads(line)
    def raw(key):
        if key + "_base64" in record:
            return base64.b64decode(record[key + "_base64"])
        return record[key].encode("utf-8")
    path = raw("path")
    assert raw("directory") + b"/" + raw("name") == path, record
    # Each file holds its path below the tree.
    assert record["size"] == len(path) - len(sys.argv[2].encode()) - 1, record
    assert record["modified"].startswith("2001-02-03T04:05:06"), record
    assert set(record) >= {"name", "directory", "path", "size", "allocated", "modified", "attributes"}
    sys.stdout.buffer.write(path + b"\0")
PY
[[ "$(cat "$work/json-paths")" == "$expected" ]] || fail "--json did not give every path whole"

run --list complete --root "$tree" || fail "--list exited with $?"
if LC_ALL=C grep -qP '[\x00-\x08\x0b-\x1f\x7f]|\xc2[\x80-\x9f]' "$work/out"; then
    fail "--list wrote a control character: $(od -c "$work/out" | head)"
fi
for escaped in 'new\nline.tmp' 'tab\there.tmp' 'esc\x1b[2J.tmp' 'c1\u009b.tmp'; do
    grep -qF -- "$escaped" "$work/out" || fail "--list does not show $escaped"
done
LC_ALL=C grep -qF $'bad\xff\xfe.tmp' "$work/out" || fail "--list changed bytes that are not UTF-8"

# A root that cannot be scanned is named, the others are scanned, and the
# run says so in its status.
status=0
run --list complete --root "$work/missing" --root "$tree/plain.tmp" --root "$tree" || status=$?
[[ "$status" -eq 1 ]] || fail "bad roots exited with $status"
grep -qF "$work/missing: No such file or directory" "$work/err" || fail "$(cat "$work/err")"
grep -qF "$tree/plain.tmp: Not a directory" "$work/err" || fail "$(cat "$work/err")"
[[ "$(wc -l <"$work/out")" -eq "${#names[@]}" ]] || fail "the good root was not scanned"

echo "PASS: --help, --version and a bad option, without a display; --null, --json, escapes, bad roots"
