#!/bin/sh
# Compares the start-up's word list work (read, duplicate check, rewrite of
# two files of 1,000,000 distinct words each) with awk '!seen[$0]++' over the
# same two files, and prints the ratio. The best of several runs counts.
#
#   bench/startup_ratio.sh [build-dir]    (configured with -DKESSAMIN_BENCH=ON)
set -eu

build=${1:-build}
program=$build/bench/startup_words
if [ ! -x "$program" ]; then
    echo "no $program: configure with -DKESSAMIN_BENCH=ON and build startup_words" >&2
    exit 1
fi
runs=${RUNS:-5}
work=$(mktemp -d "${TMPDIR:-/tmp}/kessamin-ratio-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

# Distinct words: a kana (CP932 "あ"), a letter and a scrambled number,
# each line ended by CR LF as the program writes them.
for n in 1 2; do
    LC_ALL=C awk -v seed="$n" 'BEGIN {
        for (i = 0; i < 1000000; i++) {
            k = (i * 7919 + seed * 104729) % 1000000
            printf "\202\240%c%06d\r\n", 65 + k % 26, k
        }
    }' > "$work/data$n.txt"
done

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

best_awk=
best_ours=
i=0
while [ "$i" -lt "$runs" ]; do
    start=$(now_ms)
    LC_ALL=C awk '!seen[$0]++' "$work/data1.txt" > "$work/awk1.txt"
    LC_ALL=C awk '!seen[$0]++' "$work/data2.txt" > "$work/awk2.txt"
    awk_ms=$(( $(now_ms) - start ))

    start=$(now_ms)
    "$program" "$work/data1.txt" "$work/data2.txt" > "$work/ours.log"
    ours_ms=$(( $(now_ms) - start ))

    if [ -z "$best_awk" ] || [ "$awk_ms" -lt "$best_awk" ]; then best_awk=$awk_ms; fi
    if [ -z "$best_ours" ] || [ "$ours_ms" -lt "$best_ours" ]; then best_ours=$ours_ms; fi
    i=$((i + 1))
done

# The rewritten files hold exactly what they held before (no duplicates).
cmp -s "$work/data1.txt" "$work/awk1.txt" && cmp -s "$work/data2.txt" "$work/awk2.txt" || {
    echo "the rewritten files differ from awk's output" >&2
    exit 1
}

awk_name=$(readlink -f "$(command -v awk)")
echo "awk ($awk_name): $best_awk ms"
echo "start-up word work: $best_ours ms (whole process; last run: $(tail -n 1 "$work/ours.log"))"
awk -v a="$best_awk" -v o="$best_ours" 'BEGIN {
    if (o < 1) o = 1
    printf "ratio awk / ours: %.1f (target: at least 5)\n", a / o
}'

# The program itself on the same two lists: from its start (Qt, splash,
# settings) until both word files have been read, checked and replaced,
# which is where the described two-second pause before the main window
# begins. Runs offscreen; the program is stopped once the files are back.
kessamin=$build/kessamin
if [ -x "$kessamin" ]; then
    folder="$work/program"
    mkdir -p "$folder/2buttons"
    cp "$kessamin" "$folder/kessamin"
    cp "$work/data1.txt" "$folder/2buttons/data1.txt"
    cp "$work/data2.txt" "$folder/2buttons/data2.txt"
    touch "$work/marker"
    start=$(now_ms)
    (cd "$folder" && QT_QPA_PLATFORM=offscreen exec ./kessamin >/dev/null 2>&1) &
    pid=$!
    while [ -z "$(find "$folder/2buttons" -name data1.txt -newer "$work/marker")" ] ||
          [ -z "$(find "$folder/2buttons" -name data2.txt -newer "$work/marker")" ]; do
        if [ $(( $(now_ms) - start )) -gt 60000 ]; then
            kill "$pid" 2>/dev/null
            echo "the program did not rewrite its word lists within a minute" >&2
            exit 1
        fi
        sleep 0.005
    done
    program_ms=$(( $(now_ms) - start ))
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
    echo "program start-up until both lists are rewritten: $program_ms ms"
    awk -v a="$best_awk" -v o="$program_ms" 'BEGIN {
        if (o < 1) o = 1
        printf "ratio awk / program start-up: %.1f\n", a / o
    }'
fi
