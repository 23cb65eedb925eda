#!/bin/sh
# The spin after the main window's first paint with two lists of 4M words:
# the longest time between two steps of the spin timer (at 10 ms), from the
# paint on, as kessamin_probe measures it (target: at most two intervals).
# Offscreen. The cases:
#   cp932        CP932 with CR LF, as the program writes them: kept as they are
#   cp932-lf     CP932 with LF: both lists written anew after the paint
#   utf8         UTF-8 with LF: kept as they are
#   utf8-blank   UTF-8 with LF and an empty last line: written anew
#
#   bench/spin_gap.sh [build-dir]     (configured with -DKESSAMIN_BENCH=ON)
#
# RUNS (default 3) runs of each case, spinning SPIN (default 6) seconds;
# WORDS (default 4000000) words a list; CASES picks cases. Prints each run's
# longest gap, then the median and the largest.
set -eu

build=${1:-build}
probe=$build/bench/kessamin_probe
if [ ! -x "$probe" ]; then
    echo "no $probe: configure with -DKESSAMIN_BENCH=ON and build kessamin_probe" >&2
    exit 1
fi
runs=${RUNS:-3}
spin=${SPIN:-6}
words=${WORDS:-4000000}
cases=${CASES:-"cp932 cp932-lf utf8 utf8-blank"}
work=$(mktemp -d "${TMPDIR:-/tmp}/kessamin-spin-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
export QT_QPA_PLATFORM=offscreen
. "$(cd "$(dirname "$0")" && pwd)/word_lists.sh"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

short_words "$words" 1 > "$work/cp932.1"
short_words "$words" 2 > "$work/cp932.2"
for n in 1 2; do
    tr -d '\r' < "$work/cp932.$n" > "$work/cp932-lf.$n"
    utf8_lines lf < "$work/cp932.$n" > "$work/utf8.$n"
    { cat "$work/utf8.$n"; printf '\n'; } > "$work/utf8-blank.$n"
done

echo "machine load: $(cut -d' ' -f1-3 /proc/loadavg); $words words a list, two lists, spinning at 10 ms for $spin s"
for c in $cases; do
    : > "$work/gaps"
    i=0
    while [ "$i" -lt "$runs" ]; do
        rm -rf "$work/program"
        mkdir -p "$work/program/config" "$work/program/2buttons"
        cp "$probe" "$work/program/kessamin_probe"
        printf 'RollNumber=3\r\n' > "$work/program/config/setup.ini"
        cp "$work/$c.1" "$work/program/2buttons/data1.txt"
        cp "$work/$c.2" "$work/program/2buttons/data2.txt"
        line=$(cd "$work/program" && ./kessamin_probe spin "$spin" | grep '^spin steps')
        echo "$c: $line"
        echo "$line" | sed 's/.*longest gap \([0-9.]*\) ms.*/\1/' >> "$work/gaps"
        i=$((i + 1))
    done
    if [ "$(grep -c . "$work/gaps")" -ne "$runs" ]; then
        echo "a run gave no figure: stopping" >&2
        exit 1
    fi
    awk -v c="$c" -v m="$(median < "$work/gaps")" -v x="$(sort -n "$work/gaps" | tail -n 1)" -v n="$runs" 'BEGIN {
        printf "%-11s longest gap after the paint: median %.1f ms, largest %.1f ms (of %d runs)\n", c, m, x, n
    }'
done
