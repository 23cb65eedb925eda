#!/usr/bin/env bash
# The program's own file answers --help and --version without any display
# and refuses other arguments with status 2, before a window exists.
#
#   arguments.sh <program> <version>
set -uo pipefail
program=$1
version=$2
failed=0
check() {
    local name=$1 want_status=$2 want_out=$3 want_err=$4; shift 4
    local out err status
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" 2>"$TMPDIR_ERR")
    status=$?
    err=$(cat "$TMPDIR_ERR")
    if [ "$status" -ne "$want_status" ] || [[ "$out" != $want_out ]] || [[ "$err" != $want_err ]]; then
        printf 'FAIL %s: status %s, out [%s], err [%s]\n' "$name" "$status" "$out" "$err" >&2
        failed=1
    fi
}
TMPDIR_ERR=$(mktemp)
trap 'rm -f "$TMPDIR_ERR"' EXIT

check version 0 "kessamin (けさみん！) $version" "" --version
check help 0 "Usage: kessamin [[]--help | --version | --phrase [[]N[]] [[]--raw[]][]]"* "" --help
check unknown 2 "" "kessamin: unknown argument: --bogus"$'\n'"Try 'kessamin --help'." --bogus
check extra 2 "" "kessamin: unknown argument: extra"* --version extra
check qt_options 0 "kessamin (けさみん！) $version" "" -style Fusion --version
exit $failed
