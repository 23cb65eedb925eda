/*
 * Puts a header line before the bytes WordFileBytes makes, and takes it off again when the copy is
 * read back. The header carries the file stamp as text; the reader turns it back into a stamp and
 * moves the left-out lines' places to match the shortened list.
 */
#include "words/recovery_copy.h"

#include <cstdio>
#include <string_view>

namespace {

constexpr std::string_view kRecoveryMark = "#kessamin-recovery ";

std::string RecoveryHeader(const WordFileStamp& stamp) {
    if (!stamp.told) return std::string(kRecoveryMark) + "unknown";
    return std::string(kRecoveryMark) + (stamp.present ? "1 " : "0 ") + std::to_string(stamp.size) +
           " " + std::to_string(stamp.writeTime);
}

// True when `line` is a recovery copy's first line; `stamp` then holds the
// state it names (not told for "unknown").
bool ParseRecoveryHeader(std::string_view line, WordFileStamp& stamp) {
    if (!line.starts_with(kRecoveryMark)) return false;
    // Cleared first, so a header without three numbers after the mark, such as "unknown", leaves
    // the stamp not told.
    stamp = WordFileStamp{};
    unsigned present = 0;
    unsigned long long size = 0, writeTime = 0;
    const std::string rest(line.substr(kRecoveryMark.size()));
    if (std::sscanf(rest.c_str(), "%u %llu %llu", &present, &size, &writeTime) == 3) {
        stamp.told = true;
        stamp.present = present != 0;
        stamp.size = size;
        stamp.writeTime = writeTime;
    }
    return true;
}

}  // namespace

std::string RecoveryCopyBytes(const WordList& entries, TextFormat format,
                              const std::vector<LeftOutLine>& leftOut, const WordFileStamp& stamp) {
    const std::string body = WordFileBytes(entries, format, leftOut);
    // The line goes after a byte order mark, which stays first.
    const std::string mark =
        body.starts_with(kUtf8ByteOrderMark) ? std::string(kUtf8ByteOrderMark) : std::string();
    std::string bytes = mark + RecoveryHeader(stamp) + "\r\n";
    // Starts past the mark, which already stands before the header.
    bytes.append(body, mark.size());
    return bytes;
}

WordList EntriesOfRecoveryCopy(const WordList& lines, std::vector<LeftOutLine>& leftOut,
                               WordFileStamp& base) {
    base = WordFileStamp{};
    const bool headed = !lines.empty() && ParseRecoveryHeader(lines[0], base);
    WordList entries;
    for (std::size_t i = headed ? 1 : 0; i < lines.size(); ++i) entries.push_back(lines[i]);
    if (headed) {
        for (LeftOutLine& line : leftOut) {
            // The header was counted as a word: a line after it and two entries has 3 here and
            // becomes 2. A 0 stays 0.
            if (line.wordsBefore > 0) --line.wordsBefore;
        }
    }
    return entries;
}
