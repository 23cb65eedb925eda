#!/usr/bin/env bash
# The program installed with `cmake --install` into a scratch prefix and
# started from there, on a virtual X server, by a user who cannot write the
# prefix (as root: "nobody"). The first run changes the spin speed in the
# settings window, saves a phrase and adds a word in the edit mode; then
# $XDG_RUNTIME_DIR is emptied; the second run has the speed, appends its
# phrase to the same collection file and still lists the word. As root, a
# third run saves a phrase and its settings into root's own store: an
# installed program writes nothing into its folder, whoever runs it. The
# prefix is unchanged byte for byte.
#
#   installed_run.sh <build folder>
set -euo pipefail
build=$1
for tool in Xvfb xdotool setpriv; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is missing (scripts/test installs it)"
        exit 77
    fi
done
work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $* (root window ${root_window:-unknown}, $(visible_windows) windows)" >&2
    if [ -n "${DISPLAY:-}" ]; then
        for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
            echo "window $id: $(xdotool getwindowname "$id") $(xdotool getwindowgeometry "$id" | tail -n 1)" >&2
        done
        import -window root "$build/installed_run_failure.png" 2>/dev/null &&
            echo "screen at the failure: $build/installed_run_failure.png" >&2
    fi
    [ -f "$work/program.log" ] && sed 's/^/program: /' "$work/program.log" >&2
    (cd "$work" && find home runtime -type f -printf '%p %s bytes\n') >&2
    exit 1
}

# Runs the condition (a command) until it holds, for at most 30 seconds.
wait_for() {
    local what=$1; shift
    for _ in $(seq 300); do
        "$@" && return 0
        sleep 0.1
    done
    fail "waited in vain for: $what"
}

# --- the user, the install and its manifest
user=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
    user=nobody
fi
as_user() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid=nobody --regid="$(id -gn nobody)" --clear-groups "$@"
    else
        "$@"
    fi
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
chmod -R a+rX,go-w "$prefix"
if [ "$(id -u)" -ne 0 ]; then
    chmod -R a-w "$prefix"  # an ordinary user owns the install: take it away
fi
home=$work/home
runtime=$work/runtime
store=$home/.local/share/kessamin
settings_file=$home/.config/kessamin/setup.ini
mkdir -p "$home" "$runtime"
chmod 755 "$work"
chmod 700 "$runtime"
[ "$(id -u)" -ne 0 ] || chown nobody "$home" "$runtime"
as_user test ! -w "$prefix/lib/kessamin" || fail "the prefix is writable by $user"

manifest() {
    (cd "$prefix" && find . -printf '%y %m %u %g %s %p %l\n' | sort &&
        find . -type f -exec sha256sum {} + | sort)
}
manifest >"$work/before"

# --- the X server
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -ac >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
wait_for "the X server" test -s "$work/display"
export DISPLAY=:$(head -n 1 "$work/display")
wait_for "the root window" xdotool search --onlyvisible --name '' >/dev/null
root_window=$(xdotool search --onlyvisible --name '' | head -n 1)

# --- driving the windows
title='^けさみん！$'
# Every window the program shows: the main window, the splash, the settings
# window and the message boxes (which have captions of their own).
# (The X server's root window, visible from the start, is not counted.)
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | grep -cvx "$root_window"; }
main_window=
find_main_window() {
    # The main window: the visible window of the title that is wider than
    # high and lower than the splash picture.
    local id
    for id in $(xdotool search --onlyvisible --name "$title" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if [ "$HEIGHT" -lt 150 ]; then
            main_window=$id
            return 0
        fi
    done
    return 1
}
# There is no window manager: a window gets the keys by an explicit focus,
# and the pointer stays on it for when the focus follows the pointer.
focus() {
    xdotool mousemove --window "$1" "$2" "$3"
    xdotool windowfocus "$1" 2>/dev/null || true
}
to_main() { focus "$main_window" 150 90; }
one_box_open() { [ "$(visible_windows)" -ge 2 ]; }
no_box_open() { [ "$(visible_windows)" -eq 1 ]; }
# Answers a message box or question with Enter (OK, or the default Yes).
# Answers the message box or question that is open (or opens) with Enter:
# OK, or the default Yes; the keys go to the box, then back to the main window.
box_gone() { ! xdotool search --onlyvisible --name '' 2>/dev/null | grep -qx "$1"; }
answer_box() {
    wait_for "a message box" one_box_open
    local box
    box=$(xdotool search --onlyvisible --name '' | grep -vx -e "$root_window" -e "$main_window" | head -n 1)
    sleep 0.3
    focus "$box" 4 4
    xdotool key Return
    wait_for "the message box to close" box_gone "$box"
}
lines() { [ -f "$1" ] && grep -c '' "$1" || echo 0; }

run_as=as_user
start_program() {
    $run_as env -i HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$runtime" LANG=C.UTF-8 \
        PATH=/usr/bin:/bin ASAN_OPTIONS=detect_leaks=0 "$prefix/bin/kessamin" \
        >"$work/program.log" 2>&1 &
    program_pid=$!
    main_window=
    wait_for "the main window after the splash" find_main_window
    wait_for "the splash to close" no_box_open
    to_main
}

# Stops the slots and saves the phrase.
save_phrase() {
    local before
    before=$(lines "$store/2buttons/collection.txt")
    xdotool key s
    sleep 0.3
    xdotool key w
    answer_box
    to_main
    [ "$(lines "$store/2buttons/collection.txt")" -eq $((before + 1)) ] ||
        fail "the phrase did not reach $store/2buttons/collection.txt"
}

close_program() {
    to_main
    xdotool key Escape
    for _ in $(seq 300); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    wait "$program_pid" || fail "the program ended with status $?"
    program_pid=
}

# --- first run: slowest speed, a phrase, a word
echo "first run"
start_program
xdotool key c
settings=$(xdotool search --sync --onlyvisible --name '^設定ウィンドウ$' | head -n 1)
sleep 0.3
xdotool mousemove --window "$settings" 523 64 click 1  # 超鈍速, the slowest speed
sleep 0.2
xdotool mousemove --window "$settings" 442 352 click 1  # OK
wait_for "the settings window to close" bash -c "! xdotool search --onlyvisible --name '^設定ウィンドウ$' >/dev/null"
to_main
save_phrase
xdotool key ctrl+e
xdotool mousemove --window "$main_window" 100 20 click 1  # into the top slot
xdotool key ctrl+a
xdotool type zzqword
xdotool key Return
answer_box  # the question: Yes
answer_box  # the word was added
to_main
xdotool key ctrl+e
close_program

grep -q '^RollNumber=5' "$settings_file" || fail "the speed is not in $settings_file"
grep -q '^zzqword' "$store/2buttons/data1.txt" || fail "the word is not in $store/2buttons/data1.txt"

# --- the session ends: the runtime folder is emptied
find "$runtime" -mindepth 1 -delete

# --- second run: the same speed, the same collection, the word
echo "second run"
start_program
save_phrase
close_program

[ "$(lines "$store/2buttons/collection.txt")" -eq 2 ] || fail "the second phrase went to another file"
grep -q '^RollNumber=5' "$settings_file" || fail "the second run lost the speed"
grep -q '^zzqword' "$store/2buttons/data1.txt" || fail "the second run lost the added word"

# --- as root (when the test runs as root): root's files in root's store
if [ "$(id -u)" -eq 0 ]; then
    echo "run as root"
    run_as=
    home=$work/roothome
    store=$home/.local/share/kessamin
    settings_file=$home/.config/kessamin/setup.ini
    mkdir -p "$home"
    chown root "$runtime"
    start_program
    save_phrase
    close_program
    [ -f "$settings_file" ] || fail "root's settings are not in $settings_file"
fi

manifest >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "the prefix changed"
echo "installed run: settings, phrases and the added word kept in $store; prefix unchanged"
