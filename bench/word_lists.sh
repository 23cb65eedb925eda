# The word lists the benchmarks run on, for sourcing (POSIX sh).

# n distinct words of 3 to 12 CP932 hiragana and katakana, CR LF after
# each, in a scrambled order (7919 is prime to every n used, so the numbers
# are a permutation). The first three characters are the number written
# in 169 characters, so every word differs.
short_words() {
    LC_ALL=C awk -v n="$1" -v seed="$2" 'BEGIN {
        for (i = 0; i < n; i++) {
            k = (i * 7919 + seed * 104729) % n
            len = 3 + (k * 7) % 10
            w = ""
            d = k
            for (j = 0; j < len; j++) {
                if (j < 3) { c = d % 169; d = int(d / 169) } else { c = (k * 31 + j * 17) % 169 }
                if (c < 83) w = w sprintf("%c%c", 130, 159 + c)
                else { t = c - 83; w = w sprintf("%c%c", 131, t < 63 ? 64 + t : 65 + t) }
            }
            printf "%s\r\n", w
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

# The CP932 lines on standard input as UTF-8, with CR LF (`crlf`) or LF
# line ends.
utf8_lines() {
    if [ "$1" = crlf ]; then
        iconv -f CP932 -t UTF-8
    else
        iconv -f CP932 -t UTF-8 | tr -d '\r'
    fi
}
