#!/bin/sh
# The start-up word work (startup_words: read, duplicate check, rewrite)
# against the tuned reference (reference_words) on the same files, run in
# turns so both see the same machine. Sizes: two files of 100k, 1M and 4M
# distinct words each, and one list of 100k words of 1 KB (100 MB).
#
#   bench/word_work_ratio.sh [build-dir]     (configured with -DKESSAMIN_BENCH=ON)
#
# RUNS (default 5) runs of each program per size; whole-process wall time;
# the medians are compared. SIZES picks sizes, e.g. SIZES="1m 4m".
#
# Each size runs twice: with the files as the program writes them (CR LF),
# which the program finds in order and keeps without writing, and with LF
# line ends ("rewritten"), which both programs must write anew as CR LF (the
# LF files are put back before every run, outside the time).
set -eu

build=${1:-build}
ours=$build/bench/startup_words
reference=$build/bench/reference_words
for program in "$ours" "$reference"; do
    if [ ! -x "$program" ]; then
        echo "no $program: configure with -DKESSAMIN_BENCH=ON and build startup_words reference_words" >&2
        exit 1
    fi
done
runs=${RUNS:-5}
sizes=${SIZES:-"100k 1m 4m 1kb"}
work=$(mktemp -d "${TMPDIR:-/tmp}/kessamin-words-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

# n distinct words: a kana (CP932), a letter and a scrambled number (7919 is
# prime to every n used, so the numbers are a permutation), CR LF after each.
short_words() {
    LC_ALL=C awk -v n="$1" -v seed="$2" 'BEGIN {
        for (i = 0; i < n; i++) {
            k = (i * 7919 + seed * 104729) % n
            printf "\202\240%c%07d\r\n", 65 + k % 26, k
        }
    }'
}
# 100,000 distinct words of 1,022 bytes (1 KB a line with CR LF).
long_words() {
    LC_ALL=C awk 'BEGIN {
        filler = ""
        for (j = 0; j < 1013; j++) filler = filler sprintf("%c", 97 + j % 26)
        for (i = 0; i < 100000; i++) {
            k = (i * 7919) % 100000
            printf "\202\240%07d%s\r\n", k, filler
        }
    }'
}

now_ns() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-14s %12s %12s %8s   %s\n' size "ours ms" "ref ms" ratio "(medians of $runs runs; best ours/ref)"
for case_name in $(for s in $sizes; do echo "$s $s-rewritten"; done); do
    size=${case_name%-rewritten}
    case $size in
        100k) short_words 100000 1 > "$work/a"; short_words 100000 2 > "$work/b"; files="$work/a $work/b" ;;
        1m) short_words 1000000 1 > "$work/a"; short_words 1000000 2 > "$work/b"; files="$work/a $work/b" ;;
        4m) short_words 4000000 1 > "$work/a"; short_words 4000000 2 > "$work/b"; files="$work/a $work/b" ;;
        1kb) long_words > "$work/a"; files="$work/a" ;;
        *) echo "unknown size $size" >&2; exit 1 ;;
    esac
    for f in $files; do cp "$f" "$f.orig"; done
    rewritten=
    if [ "$case_name" != "$size" ]; then
        rewritten=yes
        for f in $files; do tr -d '\r' < "$f.orig" > "$f.lf"; done
    fi
    : > "$work/ours.ms"
    : > "$work/ref.ms"
    i=0
    while [ "$i" -lt "$runs" ]; do
        # Alternate which program goes first.
        for turn in 1 2; do
            if [ -n "$rewritten" ]; then
                for f in $files; do cp "$f.lf" "$f"; done
            fi
            if [ $(( (i + turn) % 2 )) -eq 0 ]; then
                start=$(now_ns)
                # shellcheck disable=SC2086
                "$ours" $files > "$work/ours.log"
                echo $(( ($(now_ns) - start) / 1000 )) >> "$work/ours.ms"
            else
                start=$(now_ns)
                # shellcheck disable=SC2086
                "$reference" $files > "$work/ref.log"
                echo $(( ($(now_ns) - start) / 1000 )) >> "$work/ref.ms"
            fi
        done
        i=$((i + 1))
    done
    # Both leave every file as the program writes it (the words are
    # distinct): the CR LF file.
    for f in $files; do
        cmp -s "$f" "$f.orig" || { echo "$size: $f changed" >&2; exit 1; }
    done
    o=$(median < "$work/ours.ms")
    r=$(median < "$work/ref.ms")
    bo=$(sort -n "$work/ours.ms" | head -n 1)
    br=$(sort -n "$work/ref.ms" | head -n 1)
    awk -v s="$case_name" -v o="$o" -v r="$r" -v bo="$bo" -v br="$br" 'BEGIN {
        printf "%-14s %12.1f %12.1f %7.2fx   best %.1f / %.1f ms = %.2fx\n", s, o / 1000, r / 1000, o / r, bo / 1000, br / 1000, bo / br
    }'
done
