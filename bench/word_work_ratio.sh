#!/bin/sh
# The start-up word work (startup_words: read, duplicate check, rewrite)
# against the tuned reference (reference_words) on the same files, run in
# turns so both see the same machine. Sizes: two files of 100k, 1M and 4M
# distinct words of 3 to 12 Japanese characters each, and one list of 100k
# words of 1 KB (100 MB).
#
#   bench/word_work_ratio.sh [build-dir]     (configured with -DKESSAMIN_BENCH=ON)
#
# RUNS (default 5) runs of each program per size; whole-process wall time,
# processor time (user + system) and peak memory (maximum resident set, as
# GNU time reports them); the medians are compared. Processor time and
# memory are also given net of a run of the same program on two lists of
# two words (what the process costs before any word work), which is what
# the word work itself costs; "least net" compares the least processor
# time of each instead of the median, which a busy or noisy machine moves
# less. SIZES picks sizes, e.g. SIZES="1m 4m u4m".
#
# Each size runs twice: with the files as the program writes them (CR LF),
# which the program finds in order and keeps without writing, and with LF
# line ends ("rewritten"), which both programs must write anew as CR LF (the
# LF files are put back before every run, outside the time). Sizes u100k,
# u1m and u4m are the same words as UTF-8 with CR LF, which the program
# keeps in that encoding; their "rewritten" files end in an empty line.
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
sizes=${SIZES:-"100k 1m 4m 1kb u100k u1m u4m"}
work=$(mktemp -d "${TMPDIR:-/tmp}/kessamin-words-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
# The program writes only below its own folder (and its fallback places):
# a copy of it beside the lists makes their folder its program folder.
cp "$ours" "$work/startup_words"
ours=$work/startup_words

# The lists (short_words, long_words, utf8_lines).
. "$(cd "$(dirname "$0")" && pwd)/word_lists.sh"

now_ns() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
least() { sort -n | head -n 1; }
timer=/usr/bin/time
if [ ! -x "$timer" ]; then
    echo "no $timer: install Debian's time package" >&2
    exit 1
fi

# run <program> <name> <files...>: one run, its wall time in µs appended to
# $work/<name>.ms, its processor time in ms to <name>.cpu, its peak memory in
# KiB to <name>.rss.
run() {
    program=$1
    name=$2
    shift 2
    start=$(now_ns)
    "$timer" -f '%U %S %M' -o "$work/time.out" "$program" "$@" > "$work/$name.log"
    echo $(( ($(now_ns) - start) / 1000 )) >> "$work/$name.ms"
    tail -n 1 "$work/time.out" | awk '{ printf "%d\n", ($1 + $2) * 1000 }' >> "$work/$name.cpu"
    tail -n 1 "$work/time.out" | awk '{ print $3 }' >> "$work/$name.rss"
}

# measure <rewritten> <files...>: RUNS runs of each program in turns.
measure() {
    rewritten=$1
    shift
    for name in ours ref; do : > "$work/$name.ms"; : > "$work/$name.cpu"; : > "$work/$name.rss"; done
    i=0
    while [ "$i" -lt "$runs" ]; do
        # Alternate which program goes first.
        for turn in 1 2; do
            if [ -n "$rewritten" ]; then
                for f in "$@"; do cp "$f.lf" "$f"; done
            fi
            if [ $(( (i + turn) % 2 )) -eq 0 ]; then
                run "$ours" ours "$@"
            else
                run "$reference" ref "$@"
            fi
        done
        i=$((i + 1))
    done
}

# The cost of a process that does next to no word work.
printf '\202\240\r\n\202\242\r\n' > "$work/tiny-a"
printf '\202\244\r\n\202\246\r\n' > "$work/tiny-b"
for f in "$work/tiny-a" "$work/tiny-b"; do tr -d '\r' < "$f" > "$f.lf"; done
measure yes "$work/tiny-a" "$work/tiny-b"
tiny_ours_cpu=$(median < "$work/ours.cpu")
tiny_ref_cpu=$(median < "$work/ref.cpu")
tiny_ours_least=$(least < "$work/ours.cpu")
tiny_ref_least=$(least < "$work/ref.cpu")
tiny_ours_rss=$(median < "$work/ours.rss")
tiny_ref_rss=$(median < "$work/ref.rss")
echo "machine load: $(cut -d' ' -f1-3 /proc/loadavg); tiny lists: ours ${tiny_ours_cpu} ms CPU, ${tiny_ours_rss} KiB; reference ${tiny_ref_cpu} ms CPU, ${tiny_ref_rss} KiB"

printf '%-14s %10s %10s %7s   %9s %9s %7s %9s   %9s %9s %7s\n' size "ours ms" "ref ms" wall \
    "ours cpu" "ref cpu" "net cpu" "least net" "ours MiB" "ref MiB" "net rss"
for case_name in $(for s in $sizes; do echo "$s $s-rewritten"; done); do
    size=${case_name%-rewritten}
    case $size in
        100k) short_words 100000 1 > "$work/a"; short_words 100000 2 > "$work/b"; files="$work/a $work/b" ;;
        1m) short_words 1000000 1 > "$work/a"; short_words 1000000 2 > "$work/b"; files="$work/a $work/b" ;;
        4m) short_words 4000000 1 > "$work/a"; short_words 4000000 2 > "$work/b"; files="$work/a $work/b" ;;
        u100k|u1m|u4m)
            n=$(echo "$size" | sed 's/^u//; s/k$/000/; s/m$/000000/')
            short_words "$n" 1 | utf8_lines crlf > "$work/a"
            short_words "$n" 2 | utf8_lines crlf > "$work/b"
            files="$work/a $work/b" ;;
        1kb) long_words > "$work/a"; files="$work/a" ;;
        *) echo "unknown size $size" >&2; exit 1 ;;
    esac
    for f in $files; do cp "$f" "$f.orig"; done
    rewritten=
    if [ "$case_name" != "$size" ]; then
        rewritten=yes
        # A UTF-8 list keeps its line ends: an empty last line is what
        # makes it written anew.
        case $size in
            u*) for f in $files; do { cat "$f.orig"; printf '\r\n'; } > "$f.lf"; done ;;
            *) for f in $files; do tr -d '\r' < "$f.orig" > "$f.lf"; done ;;
        esac
    fi
    # shellcheck disable=SC2086
    measure "$rewritten" $files
    # Both leave every file as the program writes it (the words are
    # distinct): the CR LF file.
    for f in $files; do
        cmp -s "$f" "$f.orig" || { echo "$size: $f changed" >&2; exit 1; }
    done
    o=$(median < "$work/ours.ms")
    r=$(median < "$work/ref.ms")
    oc=$(median < "$work/ours.cpu")
    rc=$(median < "$work/ref.cpu")
    ol=$(least < "$work/ours.cpu")
    rl=$(least < "$work/ref.cpu")
    om=$(median < "$work/ours.rss")
    rm_=$(median < "$work/ref.rss")
    awk -v s="$case_name" -v o="$o" -v r="$r" -v oc="$oc" -v rc="$rc" -v om="$om" -v rm="$rm_" -v ol="$ol" -v rl="$rl" \
        -v toc="$tiny_ours_cpu" -v trc="$tiny_ref_cpu" -v tol="$tiny_ours_least" -v trl="$tiny_ref_least" -v tom="$tiny_ours_rss" -v trm="$tiny_ref_rss" 'BEGIN {
        nc = (rc - trc) > 0 ? (oc - toc) / (rc - trc) : 0
        nm = (rm - trm) > 0 ? (om - tom) / (rm - trm) : 0
        nl = (rl - trl) > 0 ? (ol - tol) / (rl - trl) : 0
        printf "%-14s %10.1f %10.1f %6.2fx   %9d %9d %6.2fx %8.2fx   %9.1f %9.1f %6.2fx\n", s, o / 1000, r / 1000, o / r,
            oc, rc, nc, nl, om / 1024, rm / 1024, nm
    }'
done
