/*
 * Reads a file whole into memory, cuts its text at each LF and sorts the pieces into CP932 entries
 * and left-out lines. ReadFileLines settles the encoding from the bytes and may refuse them;
 * ReadFileLinesIn skips both steps and takes its caller's format. Both end in the same splitting
 * loop. The file is read completely before the first line is added, so a failed read leaves the
 * caller's list untouched.
 */
#include "words/file_lines.h"

#include <cstdint>
#include <optional>
#include <string>

#include "graywick/error_code.h"
#include "graywick/file_class_win32.h"

namespace {

// A file is read in one piece, whose size the file classes count in 32 bits.
constexpr std::uint64_t kLargestRead = UINT32_MAX;

std::string ReadWholeFile(const char* path) {
    using namespace graywick;
    try {
        FileClassWin32 file;
        file.Open(path, ReadExisting);
        const std::uint64_t size = file.FullSize();
        // Checked before the cast to 32 bits, which would otherwise cut the size: 4 GiB would
        // become 0.
        if (size >= kLargestRead) throw ErrRead;
        std::string bytes(static_cast<std::size_t>(size), '\0');
        file.Read(bytes.data(), static_cast<std::uint32_t>(size));
        return bytes;
    } catch (...) {
        throw ErrRead;
    }
}

}  // namespace

void AppendLinesFromText(std::string_view bytes, TextFormat format, WordList& lines,
                         std::vector<LeftOutLine>* leftOut) {
    std::string_view text = bytes;
    if (format.encoding == TextEncoding::Utf8 && text.starts_with(kUtf8ByteOrderMark))
        text.remove_prefix(kUtf8ByteOrderMark.size());
    while (!text.empty()) {
        // Byte 0x0A is never part of a longer character in CP932 or UTF-8, so a search by byte
        // finds only real line ends.
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // A last piece "a\r" without an LF keeps its CR.
        if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
        std::optional<std::string> entry;
        if (!line.empty()) {
            entry = format.encoding == TextEncoding::Utf8 ? Utf8ToCp932(line)
                                                          : std::optional<std::string>(line);
        }
        if (entry) {
            lines.push_back(*entry);
        } else if (leftOut != nullptr) {
            // The place also counts what the list held before this call: starting from an empty
            // list, "a\n\nb" records the empty line at 1. The bytes stay as the file had them,
            // unconverted.
            leftOut->push_back({lines.size(), std::string(line)});
        }
    }
}

WordFileRecord AppendLinesFromFileBytes(std::string_view bytes, WordList& lines,
                                        std::vector<LeftOutLine>* leftOut) {
    WordFileRecord record;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
        bytes.find('\0') != std::string_view::npos) {
        // Not a text of either encoding, or one whose bytes behind a NUL
        // would be lost: nothing of it is taken.
        record.mayRewrite = false;
        record.allRead = false;
        return record;
    }
    record.format = DetectTextFormat(bytes);
    AppendLinesFromText(bytes, record.format, lines, leftOut);
    return record;
}

WordFileRecord ReadFileLines(const char* path, WordList& lines, std::vector<LeftOutLine>* leftOut) {
    const std::string bytes = ReadWholeFile(path);
    return AppendLinesFromFileBytes(bytes, lines, leftOut);
}

void ReadFileLinesIn(const char* path, TextFormat format, WordList& lines,
                     std::vector<LeftOutLine>* leftOut) {
    const std::string bytes = ReadWholeFile(path);
    AppendLinesFromText(bytes, format, lines, leftOut);
}
