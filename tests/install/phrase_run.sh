#!/usr/bin/env bash
# kessamin --phrase as a user runs it, in a login script or over SSH: the
# program's own file, installed in a folder of its own (so lists and
# settings in the per-user store are read first), with no display at all
# (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset). The phrases come
# from the lists the window would read, and every file stays as it was,
# byte for byte, although the window would rewrite a list and make another.
#
#   phrase_run.sh <program>
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

tree=$work/tree  # what the program may read; its own output goes beside it
prog=$tree/prog
home=$tree/home
store=$home/.local/share/kessamin
mkdir -p "$prog/3buttons" "$prog/config" "$store/3buttons" "$home/.config/kessamin"
cp "$program" "$prog/kessamin"
echo "$prog" >"$prog/kessamin.installed"
# The store's settings and lists come first; slot 3 has no list anywhere.
printf 'PlayButton=3\r\n' >"$home/.config/kessamin/setup.ini"
printf 'PlayButton=2\r\n' >"$prog/config/setup.ini"
printf '青 \r\n青\r\n' | iconv -f UTF-8 -t CP932 >"$prog/3buttons/data1.txt"
printf '海\r\n' | iconv -f UTF-8 -t CP932 >"$prog/3buttons/data2.txt"
printf '空\n' >"$store/3buttons/data2.txt"

snapshot() {
    (cd "$tree" && find . -printf '%y %m %s %T@ %p %l\n' | sort &&
        find . -type f -exec sha256sum {} + | sort)
}
before=$(snapshot)

run() {
    env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 "$prog/kessamin" "$@"
}

out=$(run --phrase 5 2>"$work/err") || fail "--phrase 5 ended with status $?"
[ ! -s "$work/err" ] || fail "--phrase 5 said: $(cat "$work/err")"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 5 ] || fail "not 5 phrases: $out"
builtin='ホームラン|大爆発|大失敗|不器用ですから|そんなハズではなかった|いつもの休日'
printf '%s\n' "$out" | grep -qvxE "青　空　($builtin)" && fail "a phrase of other words: $out"

run --phrase --raw >"$work/raw" 2>"$work/err" || fail "--raw ended with status $?"
# Each slot's part as its list holds it: Shift-JIS, UTF-8, the built-in words Shift-JIS.
{ printf '青' | iconv -f UTF-8 -t CP932; printf '　空'; printf '　' | iconv -f UTF-8 -t CP932; } \
    >"$work/raw_start"
cmp -s -n "$(stat -c %s "$work/raw_start")" "$work/raw" "$work/raw_start" ||
    fail "--raw printed $(od -An -tx1 "$work/raw")"

status=0
run --phrase 0 >/dev/null 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || fail "--phrase 0 ended with status $status"
grep -q -- "--phrase takes a number of phrases from 1 to 1000, not '0'" "$work/err" ||
    fail "--phrase 0 said: $(cat "$work/err")"

[ "$(snapshot)" = "$before" ] || fail "files changed: $(diff <(echo "$before") <(snapshot))"
echo "ok: $(printf '%s\n' "$out" | head -n 1)"
