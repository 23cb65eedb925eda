#include "words/word_list_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "graywick/error_code.h"
#include "words/gathered_lines.h"
#include "words/long_work.h"
#include "words/word_list_bytes.h"

namespace {

// A UTF-8 text is converted in pieces of about this size, cut after a line
// end, so that a piece that must go line by line (a line in it cannot be a
// word) and the CP932 text waiting to be written stay small.
constexpr std::size_t kUtf8Piece = std::size_t{1} << 20;

bool StartsAsUtf16(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

// The length of the line at the start of `text` with its line end (LF, CR
// LF or CR alone).
std::size_t LineWithEnd(std::string_view text) {
    const std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) return text.size();
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') return end + 2;
    return end + 1;
}

// The next piece of a UTF-8 text to convert: up to kUtf8Piece bytes ended
// after an LF (a longer line whole), or one line when `byLine`.
std::size_t NextPiece(std::string_view text, bool byLine) {
    if (byLine) return LineWithEnd(text);
    if (text.size() <= kUtf8Piece) return text.size();
    const std::size_t lastEnd = text.substr(0, kUtf8Piece).rfind('\n');
    if (lastEnd != std::string_view::npos) return lastEnd + 1;
    const std::size_t nextEnd = text.find('\n', kUtf8Piece);
    return nextEnd == std::string_view::npos ? text.size() : nextEnd + 1;
}

// Notes what splitting a file's bytes saw: bytes no word stands for keep
// the file from being written anew from the words, and from being taken as
// read whole; anything but words each followed by the format's line end
// shows that it is not in the form it is written in.
void NoteSplit(const SplitSeen& seen, WordFileRecord& record) {
    if (!seen.AsWrittenWith(LineEndBytes(record.format.lineEnd))) record.inWrittenForm = false;
    if (seen.wordsHoldEveryByte) return;
    record.mayRewrite = false;
    record.allRead = false;
}

// The words of a UTF-8 text, line by line: a line that does not convert is
// left out.
void AppendUtf8Lines(std::string_view text, WordList& list, WordFileRecord& record,
                     std::vector<LeftOutLine>* leftOut) {
    // Line by line, the line ends are not seen where the words are split.
    record.inWrittenForm = false;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(LineWithEnd(text));
        if (const auto converted = Utf8ToCp932(line)) {
            NoteSplit(AppendWordsFromBytes(converted->data(), converted->size(), list), record);
        } else {
            record.mayRewrite = false;
            if (leftOut != nullptr) leftOut->push_back({list.size(), std::string(line)});
        }
    }
}

// The words of a UTF-8 text (after its byte order mark). Each piece is
// converted into the list's room for bytes, which begins at or before the
// piece when the text lies there itself (its CP932 form is never longer),
// and split there. A piece that does not convert as a whole goes line by
// line from a copy of its own.
void AppendUtf8Words(std::string_view text, WordList& list, WordFileRecord& record,
                     std::vector<LeftOutLine>* leftOut, bool hasNul) {
    // A NUL ends the word of its own line only, as each line is read alone.
    const bool byLine = hasNul;
    std::u16string wide;
    std::string copy;
    std::size_t sinceLook = 0;
    while (!text.empty()) {
        const std::string_view piece = text.substr(0, NextPiece(text, byLine));
        text.remove_prefix(piece.size());
        sinceLook += piece.size();
        if (sinceLook >= kLongWorkPiece) {
            StepOfLongWork("words-split");
            sinceLook = 0;
        }
        // The room may be the piece itself: the piece is converted over itself.
        char* const room = list.SpaceForBytes(piece.size());
        const Cp932Conversion converted = Utf8ToCp932Until(piece, room);
        if (converted.taken == piece.size()) {
            NoteSplit(AppendWordsFromBytes(room, converted.written, list), record);
            continue;
        }
        // Some line holds a character CP932 cannot hold, or bytes that are
        // no UTF-8: the piece as it was (its converted start back in UTF-8)
        // goes line by line.
        copy.clear();
        if (!AppendCp932AsUtf8(std::string_view(room, converted.written), copy, wide))
            throw ErrRead;
        copy.append(piece.substr(converted.taken));
        AppendUtf8Lines(copy, list, record, leftOut);
    }
}

// Collects what is handed over into one string.
class Collecting final : public graywick::PieceSink {
public:
    bool Put(const char* data, std::size_t size) override {
        bytes.append(data, size);
        return true;
    }
    std::string bytes;
};

}  // namespace

WordFileRecord AppendWordsFromFileBytes(std::string_view bytes, WordList& list,
                                        std::vector<LeftOutLine>* leftOut) {
    WordFileRecord record;
    const std::size_t wordsBefore = list.size();
    if (StartsAsUtf16(bytes)) {
        // Not a text of either encoding: no word, and the file stays.
        record.mayRewrite = false;
        record.allRead = false;
        return record;
    }
    record.inWrittenForm = true;  // until the split sees otherwise
    const bool hasNul = bytes.find('\0') != std::string_view::npos;
    if (hasNul) {
        // What stands behind a NUL is not read, so it must not be written over.
        record.mayRewrite = false;
        record.allRead = false;
    }
    record.format = DetectTextFormat(bytes, [] { StepOfLongWork("words-encoding-told"); });
    if (record.format.encoding == TextEncoding::Cp932) {
        NoteSplit(AppendWordsFromBytes(bytes.data(), bytes.size(), list), record);
    } else {
        std::string_view text = bytes;
        if (record.format.byteOrderMark) text.remove_prefix(kUtf8ByteOrderMark.size());
        AppendUtf8Words(text, list, record, leftOut, hasNul);
    }
    if (list.size() == wordsBefore && !bytes.empty()) record.mayRewrite = false;
    record.wordsRead = list.size() - wordsBefore;
    // Only the words of this file can be written as it is.
    record.inWrittenForm =
        record.inWrittenForm && record.mayRewrite && record.wordsRead > 0 && wordsBefore == 0;
    return record;
}

WordFileContent::WordFileContent(const WordList& list, TextFormat format,
                                 const std::vector<LeftOutLine>& leftOut)
    : list_(list), leftOut_(leftOut), format_(format) {
    if (format_.encoding == TextEncoding::Cp932) {
        format_.lineEnd = LineEnd::CrLf;
        format_.byteOrderMark = false;
    }
    const std::size_t lineEnd = LineEndBytes(format_.lineEnd).size();
    if (format_.encoding == TextEncoding::Cp932) {
        // Written as they stand; first seen to read back as CP932 (most
        // lists stop this at their first kana).
        Utf8Shape shape;
        for (std::size_t i = 0; i < list.size() && shape.valid; ++i)
            shape.Add(ShapeOfText(list[i]));
        for (const LeftOutLine& line : leftOut) shape.Add(ShapeOfText(line.bytes));
        std::string_view first;
        if (!leftOut.empty() && leftOut.front().wordsBefore == 0) {
            first = leftOut.front().bytes;
        } else if (!list.empty()) {
            first = list[0];
        }
        if (!ByteOrderMarkToKeep(format_, shape, first)) throw ErrWrite;
        size_ = list.byte_size() + list.size() * lineEnd;
        for (const LeftOutLine& line : leftOut) size_ += line.bytes.size() + lineEnd;
        return;
    }
    // UTF-8: measured here, converted whenever it is handed over. While no
    // line has a character from U+0800 on, each word is converted here too,
    // to tell whether the text would read as UTF-8 without the mark.
    Utf8Shape shape;
    std::uint64_t bytes = 0;
    for (const LeftOutLine& line : leftOut) {
        shape.Add(ShapeOfText(line.bytes));
        bytes += line.bytes.size() + lineEnd;
    }
    std::string converted;
    std::u16string wide;
    for (const std::string_view word : list) {
        if (shape.longSequence) {
            const std::optional<std::size_t> length = Utf8LengthOfCp932(word);
            if (!length) throw ErrWrite;
            bytes += *length + lineEnd;
            continue;
        }
        converted.clear();
        if (!AppendCp932AsUtf8(word, converted, wide)) throw ErrWrite;
        shape.Add(ShapeOfText(converted));
        bytes += converted.size() + lineEnd;
    }
    // The first line: a left-out line before the first word, or when no
    // word is left.
    std::string bodyStart;
    if (!leftOut.empty() && (leftOut.front().wordsBefore == 0 || list.empty())) {
        bodyStart = leftOut.front().bytes;
    } else if (!list.empty()) {
        bodyStart = Cp932ToUtf8(list[0]).value_or(std::string());
    }
    format_.byteOrderMark = *ByteOrderMarkToKeep(format_, shape, bodyStart);
    size_ = bytes + (format_.byteOrderMark ? kUtf8ByteOrderMark.size() : 0);
}

bool WordFileContent::HandOver(graywick::PieceSink& sink) const {
    GatheredLines out(sink);
    const std::string_view end = LineEndBytes(format_.lineEnd);
    const bool utf8 = format_.encoding == TextEncoding::Utf8;
    if (utf8 && format_.byteOrderMark) out.Put(kUtf8ByteOrderMark);
    // A UTF-8 text is converted into a block of its own, handed over
    // whenever it is full.
    std::string block;
    std::size_t held = 0;
    auto putBlock = [&] {
        out.Put(std::string_view(block.data(), held));
        held = 0;
    };
    // Room at the block's end for a line of `bytes` (at most) and its end.
    auto roomFor = [&](std::size_t bytes) {
        const std::size_t needed = bytes + end.size();
        if (needed > block.size() - held) {
            if (held > 0) putBlock();
            if (needed > block.size()) block.resize(std::max(needed, 2 * kUtf8Piece));
        }
        return block.data() + held;
    };
    auto lineEnds = [&](char* at) {
        std::memcpy(at, end.data(), end.size());
        held = static_cast<std::size_t>(at - block.data()) + end.size();
        if (held >= kUtf8Piece) putBlock();
    };
    std::size_t nextLeftOut = 0;
    auto putLeftOutBefore = [&](std::size_t index) {
        for (; nextLeftOut < leftOut_.size() && leftOut_[nextLeftOut].wordsBefore <= index;
             ++nextLeftOut) {
            const std::string& line = leftOut_[nextLeftOut].bytes;
            if (!utf8) {
                out.PutLine(line, end);
                continue;
            }
            char* const at = roomFor(line.size());
            std::memcpy(at, line.data(), line.size());
            lineEnds(at + line.size());
        }
    };
    for (std::size_t i = 0; i < list_.size() && out.ok(); ++i) {
        if (nextLeftOut < leftOut_.size()) putLeftOutBefore(i);
        if (!utf8) {
            out.PutLine(list_[i], end);
            continue;
        }
        // A CP932 byte gives at most three UTF-8 bytes.
        char* const wordEnd = PutCp932AsUtf8(list_[i], roomFor(list_[i].size() * 3));
        if (wordEnd == nullptr) throw ErrWrite;
        lineEnds(wordEnd);
    }
    putLeftOutBefore(SIZE_MAX);
    if (held > 0) putBlock();
    return out.Finish();
}

std::string WordFileBytes(const WordList& list, TextFormat format,
                          const std::vector<LeftOutLine>& leftOut) {
    const WordFileContent content(list, format, leftOut);
    Collecting collecting;
    content.HandOver(collecting);
    return std::move(collecting.bytes);
}
