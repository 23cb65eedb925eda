#!/bin/sh
# The main window against a bare Qt window, on the offscreen platform, the
# two run in turns:
#   - first paint: from the start of main to the window's first paint, the
#     program's described two-second pause taken out (target: at most 1.5x),
#     on a first start (the built-in lists written into a fresh folder) and
#     on a later one;
#   - peak memory at that paint, with the built-in lists (target: 1.2x), and
#     once the settings window, made right after that paint, stands too;
#   - spinning at 10 ms: processor time over SPIN seconds, with the built-in
#     words and with words of 1 KB, the bare window setting as many line
#     edits as the program has slots to the same words (target: 1.2x), and
#     the longest time between two steps from the first paint on (see
#     spin_gap.sh for lists of millions of words).
#
#   bench/window_ratio.sh [build-dir]     (configured with -DKESSAMIN_BENCH=ON)
#
# RUNS (default 5) paint runs and SPIN_RUNS (default 3) spin runs of SPIN
# (default 5) seconds each; medians are compared.
set -eu

build=${1:-build}
probe=$build/bench/kessamin_probe
bare=$build/bench/bare_window
for program in "$probe" "$bare"; do
    if [ ! -x "$program" ]; then
        echo "no $program: configure with -DKESSAMIN_BENCH=ON and build kessamin_probe bare_window" >&2
        exit 1
    fi
done
runs=${RUNS:-5}
spin_runs=${SPIN_RUNS:-3}
spin=${SPIN:-5}
work=$(mktemp -d "${TMPDIR:-/tmp}/kessamin-window-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
export QT_QPA_PLATFORM=offscreen

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# A fresh program folder: the probe and, when asked, word files of 1 KB
# words and the 10 ms speed.
program_folder() {
    rm -rf "$work/program"
    mkdir -p "$work/program/config"
    cp "$probe" "$work/program/kessamin_probe"
    if [ "${1:-}" = spin ]; then
        printf 'RollNumber=3\r\n' > "$work/program/config/setup.ini"
    fi
    if [ "${2:-}" = long ]; then
        mkdir -p "$work/program/2buttons"
        cp "$work/long1.txt" "$work/program/2buttons/data1.txt"
        cp "$work/long2.txt" "$work/program/2buttons/data2.txt"
    fi
}

# 200 distinct words of 1,022 bytes per file, and the same as UTF-8 lines
# for the bare window.
for n in 1 2; do
    LC_ALL=C awk -v seed="$n" 'BEGIN {
        filler = ""
        for (j = 0; j < 1013; j++) filler = filler sprintf("%c", 97 + j % 26)
        for (i = 0; i < 200; i++) printf "%d%06d%s\r\n", seed, i, filler
    }' > "$work/long$n.txt"
done
tr -d '\r' < "$work/long1.txt" > "$work/long.utf8"
# The built-in words of the two slots, which the bare window spins too, so
# both lay out the same Japanese text in the same font.
source_dir=$(cd "$(dirname "$0")/.." && pwd)
cat "$source_dir/resources/builtin/list1.txt" "$source_dir/resources/builtin/list2.txt" > "$work/builtin.utf8"

: > "$work/paint.ours"; : > "$work/paint.bare"; : > "$work/rss.ours"; : > "$work/rss.bare"
: > "$work/rss.settled"; : > "$work/paint.later"
i=0
while [ "$i" -lt "$runs" ]; do
    # A first start: the built-in lists are written (and synced) into the
    # fresh program folder.
    program_folder
    lines=$(cd "$work/program" && ./kessamin_probe paint)
    line=$(echo "$lines" | grep '^first paint')
    echo "$line" | sed 's/.*less the pause \([0-9.]*\) ms.*/\1/' >> "$work/paint.ours"
    echo "$line" | sed 's/.*peak \([0-9]*\) KiB.*/\1/' >> "$work/rss.ours"
    # The settings window is made right after the first paint.
    echo "$lines" | sed -n 's/^with the settings window: peak \([0-9]*\) KiB.*/\1/p' >> "$work/rss.settled"
    line=$("$bare" paint)
    echo "$line" | sed 's/.*less the pause \([0-9.]*\) ms.*/\1/' >> "$work/paint.bare"
    echo "$line" | sed 's/.*peak \([0-9]*\) KiB.*/\1/' >> "$work/rss.bare"
    # A later start finds the lists in order and writes nothing.
    (cd "$work/program" && ./kessamin_probe paint) | grep '^first paint' |
        sed 's/.*less the pause \([0-9.]*\) ms.*/\1/' >> "$work/paint.later"
    i=$((i + 1))
done
# A run that failed or printed no figure would go unnoticed in a median.
for figures in paint.ours rss.ours rss.settled paint.bare rss.bare paint.later; do
    if [ "$(grep -c . "$work/$figures")" -ne "$runs" ]; then
        echo "a paint run gave no figure ($figures): stopping" >&2
        exit 1
    fi
done
po=$(median < "$work/paint.ours"); pb=$(median < "$work/paint.bare")
ro=$(median < "$work/rss.ours"); rb=$(median < "$work/rss.bare")
rs=$(median < "$work/rss.settled"); pl=$(median < "$work/paint.later")
awk -v po="$po" -v pb="$pb" -v ro="$ro" -v rb="$rb" -v rs="$rs" -v pl="$pl" -v n="$runs" 'BEGIN {
    printf "first paint (less the pause): program %.1f ms, bare %.1f ms, ratio %.2fx (median of %d)\n", po, pb, po / pb, n
    printf "  the same on a later start:  program %.1f ms, ratio %.2fx\n", pl, pl / pb
    printf "peak memory at first paint:   program %.1f MiB, bare %.1f MiB, ratio %.2fx\n", ro / 1024, rb / 1024, ro / rb
    printf "peak memory once the settings window is made: program %.1f MiB, ratio %.2fx\n", rs / 1024, rs / rb
}'

# spin_figures <name>: the processor share and the longest gap between two
# steps of a spin run's output, appended to spin.<name> and gap.<name>.
spin_figures() {
    tee "$work/spin.out" | sed -n 's/^spin cpu .*= \([0-9.]*\) %.*/\1/p' >> "$work/spin.$1"
    sed -n 's/^spin steps .*longest gap \([0-9.]*\) ms.*/\1/p' "$work/spin.out" >> "$work/gap.$1"
}

for words in builtin long; do
    : > "$work/spin.ours"; : > "$work/spin.bare"; : > "$work/gap.ours"; : > "$work/gap.bare"
    i=0
    while [ "$i" -lt "$spin_runs" ]; do
        program_folder spin "$words"
        (cd "$work/program" && ./kessamin_probe spin "$spin") | spin_figures ours
        if [ "$words" = long ]; then
            "$bare" spin "$spin" 2 "$work/long.utf8" | spin_figures bare
        else
            "$bare" spin "$spin" 2 "$work/builtin.utf8" | spin_figures bare
        fi
        i=$((i + 1))
    done
    for figures in spin.ours spin.bare gap.ours gap.bare; do
        if [ "$(grep -c . "$work/$figures")" -ne "$spin_runs" ]; then
            echo "a spin run gave no figure ($figures): stopping" >&2
            exit 1
        fi
    done
    so=$(median < "$work/spin.ours"); sb=$(median < "$work/spin.bare")
    go=$(median < "$work/gap.ours"); gb=$(median < "$work/gap.bare")
    awk -v so="$so" -v sb="$sb" -v go="$go" -v gb="$gb" -v w="$words" -v n="$spin_runs" 'BEGIN {
        label = w == "long" ? "1 KB words" : "built-in words"
        printf "spinning at 10 ms, %-14s program %.2f %%, bare %.2f %% of a core, ratio %.2fx (median of %d)\n", label ":", so, sb, so / sb, n
        printf "  longest gap between two steps after the paint: program %.1f ms, bare %.1f ms\n", go, gb
    }'
done
