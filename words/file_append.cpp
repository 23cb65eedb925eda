#include "file_append.h"

#include "graywick/error_code.h"
#include "platform/win32/win32.h"
#include "words/text_encoding.h"

#include <vector>

namespace {

// A file up to this size is read whole to decide how a line is appended;
// of a larger one only its first and last kEndPiece bytes are read.
constexpr std::uint64_t kReadWholeUpTo = std::uint64_t{2} << 20;
constexpr std::uint32_t kEndPiece = std::uint32_t{1} << 20;

// Moves to `offset` from the beginning, or from the end (a full 64-bit
// offset and position, which Seek's 32 bits cannot carry).
void MoveTo(graywick::FileClassWin32& file, std::uint64_t offset, DWORD from = FILE_BEGIN) {
    LONG high = static_cast<LONG>(offset >> 32);
    if (SetFilePointer(file.Handle(), static_cast<LONG>(offset & 0xFFFFFFFFu), &high, from) ==
            INVALID_SET_FILE_POINTER &&
        GetLastError() != 0) {
        throw ErrSeek;
    }
}

// Moves to `length` and cuts the file there.
void CutBackTo(graywick::FileClassWin32& file, std::uint64_t length) {
    MoveTo(file, length);
    file.Truncate();
}

// Whether CP932 text ends with a line end that stays one when more bytes
// follow: a CR or LF right after a lead byte is that byte's pair then.
// Whether that byte before it is a lead byte hangs on where the characters
// before it begin. Any byte that is no lead byte ends a character (alone, or
// as the second byte of a pair), so the run of lead bytes after the last
// such byte tells it; when `startsACharacter` is false (the text is the end
// of a longer file) and lead bytes reach back to its start, it cannot be
// told, and the text counts as ending without a line end (a line end put
// before the new line then costs at most an empty line).
bool EndsWithLineEndCp932(std::string_view text, bool startsACharacter) {
    if (text.empty()) return true;
    if (text.back() != '\n' && text.back() != '\r') return false;
    std::size_t leads = 0;  // lead bytes right before the line end
    std::size_t at = text.size() - 1;
    while (at > 0 && IsDBCSLeadByte(static_cast<BYTE>(text[at - 1]))) {
        --at;
        ++leads;
    }
    if (at == 0 && !startsACharacter) return false;
    // The leads pair up from the first of them on: an odd count leaves the
    // last one to take the line end as its second byte.
    return leads % 2 == 0;
}

// The first part of a file's content, without a UTF-8 sequence that the cut
// after it leaves unfinished.
std::string_view WithoutUnfinishedSequence(std::string_view head) {
    for (std::size_t back = 1; back <= 3 && back <= head.size(); ++back) {
        const auto byte = static_cast<unsigned char>(head[head.size() - back]);
        if (byte >= 0x80 && byte <= 0xBF) continue;  // a continuation byte
        std::size_t length = 0;
        if (byte >= 0xC2 && byte <= 0xDF) length = 2;
        if (byte >= 0xE0 && byte <= 0xEF) length = 3;
        if (byte >= 0xF0 && byte <= 0xF4) length = 4;
        if (length > back) head.remove_suffix(back);
        break;
    }
    return head;
}

// The last part of a file's content, without the continuation bytes of a
// UTF-8 sequence that begins before it.
std::string_view WithoutContinuedSequence(std::string_view tail) {
    for (int i = 0; i < 3 && !tail.empty(); ++i) {
        const auto byte = static_cast<unsigned char>(tail.front());
        if (byte < 0x80 || byte > 0xBF) break;
        tail.remove_prefix(1);
    }
    return tail;
}

// What an append sees of a file: all of a small one, the first and the last
// bytes of a large one.
struct SeenContent {
    std::string_view head;  // from the start
    std::string_view tail;  // up to the end
    bool whole;             // head and tail are both the whole content
};

// The last part of a file's content from the first place where a CP932
// character surely begins: after a byte that cannot be the second byte of a
// pair (below 0x40: ASCII digits, signs, spaces and line ends).
std::string_view FromCp932CharacterStart(std::string_view tail) {
    for (std::size_t at = 0; at < tail.size(); ++at) {
        if (static_cast<unsigned char>(tail[at]) < 0x40) return tail.substr(at + 1);
    }
    return {};
}

// The encoding of a file seen by its two ends, and the shape of what was
// seen (of the text before a NUL, which alone decides). Invalid UTF-8 seen
// makes it CP932 for certain; the byte order mark, or valid bytes with a
// well-formed 3- or 4-byte sequence or with bytes CP932 cannot read, make
// it UTF-8; a file of ASCII (or NUL) alone as far as seen is taken as
// CP932, as such a file is.
TextFormat FormatOfEnds(const SeenContent& seen, Utf8Shape& shape) {
    std::string_view head = DecidingText(seen.head);
    if (seen.whole) {
        shape = ShapeOfText(head);
        return DetectTextFormat(seen.head);
    }
    const bool nulInHead = head.size() < seen.head.size();
    shape = ShapeOfText(WithoutUnfinishedSequence(head));
    const std::string_view tail = DecidingText(seen.tail);
    if (!nulInHead) shape.Add(ShapeOfText(WithoutContinuedSequence(tail)));
    // CP932 pairs are told from the file's start, and in the last part from
    // where a character surely begins; a lead byte at the end of the first
    // part pairs with what follows it.
    shape.cp932Too =
        CanBeCp932(head, !nulInHead) && (nulInHead || CanBeCp932(FromCp932CharacterStart(tail)));
    if (seen.head.starts_with(kUtf8ByteOrderMark)) {
        return {TextEncoding::Utf8, true, FirstLineEndOf(seen.head)};
    }
    if (shape.ReadsAsUtf8()) {
        return {TextEncoding::Utf8, false, FirstLineEndOf(seen.head)};
    }
    return {};
}

}  // namespace

void AppendToFile(graywick::FileClassWin32& file, const std::string& bytes) {
    MoveTo(file, 0, FILE_END);
    const std::uint64_t lengthBefore = file.FullSize();
    try {
        file.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        file.Flush();
    } catch (...) {
        try {
            CutBackTo(file, lengthBefore);
        } catch (...) {
        }
        throw ErrWrite;
    }
}

namespace {

// The line in `format` with the file's line end.
std::string LineIn(std::string_view line, const TextFormat& format) {
    auto text = ToFileText(line, format);
    if (!text) throw ErrWrite;
    *text += LineEndBytes(format.encoding == TextEncoding::Utf8 ? format.lineEnd : LineEnd::CrLf);
    return std::move(*text);
}

std::string BytesToAppendTo(const SeenContent& seen, std::string_view line) {
    Utf8Shape shape;
    const TextFormat format = FormatOfEnds(seen, shape);
    std::string text = LineIn(line, format);
    std::string_view tail = seen.tail;
    if (seen.whole && format.byteOrderMark) tail.remove_prefix(kUtf8ByteOrderMark.size());
    const bool endsInLineEnd = format.encoding == TextEncoding::Cp932
                                   ? EndsWithLineEndCp932(tail, seen.whole)
                                   : tail.empty() || tail.back() == '\n' || tail.back() == '\r';
    if (!endsInLineEnd) {
        text.insert(0, LineEndBytes(format.encoding == TextEncoding::Utf8 ? format.lineEnd
                                                                          : LineEnd::CrLf));
    }
    // A CP932 file stays one: a line that would make it read as UTF-8 is
    // not written. A file with a NUL is decided by what stands before it,
    // which the line does not join.
    const bool lineDecides = DecidingText(seen.head).size() == seen.head.size() &&
                             DecidingText(seen.tail).size() == seen.tail.size();
    if (lineDecides) shape.Add(ShapeOfText(text));
    if (!ByteOrderMarkToKeep(format, shape, seen.head)) {
        throw ErrWrite;
    }
    return text;
}

}  // namespace

std::string BytesToAppend(std::string_view content, std::string_view line,
                          const TextFormat& newFileFormat) {
    if (line.ends_with("\r\n")) line.remove_suffix(2);
    if (!content.empty()) return BytesToAppendTo({content, content, true}, line);
    // A new file reads back in the encoding it is made in: a CP932 line
    // that would read as UTF-8 is made UTF-8 (the same words), and a UTF-8
    // line that would not gets the byte order mark.
    TextFormat format = newFileFormat;
    std::string text = LineIn(line, format);
    if (!ByteOrderMarkToKeep(format, ShapeOfText(text), text)) {
        format = TextFormat{TextEncoding::Utf8, false, LineEnd::CrLf};
        text = LineIn(line, format);
    }
    if (*ByteOrderMarkToKeep(format, ShapeOfText(text), text)) {
        text.insert(0, kUtf8ByteOrderMark);
    }
    return text;
}

void AppendLineInFileEncoding(graywick::FileClassWin32& file, const std::string& line,
                              const TextFormat& newFileFormat) {
    const std::uint64_t size = file.FullSize();
    std::string_view lineBody = line;
    if (lineBody.ends_with("\r\n")) lineBody.remove_suffix(2);
    if (size <= kReadWholeUpTo) {
        std::string content(static_cast<std::size_t>(size), '\0');
        file.Seek(graywick::FromBegin, 0);
        file.Read(content.data(), static_cast<std::uint32_t>(size));
        AppendToFile(file, BytesToAppend(content, line, newFileFormat));
        return;
    }
    // A large file is judged by its two ends: however long it grows, an
    // append reads two pieces of it.
    std::string head(kEndPiece, '\0');
    std::string tail(kEndPiece, '\0');
    file.Seek(graywick::FromBegin, 0);
    file.Read(head.data(), kEndPiece);
    MoveTo(file, size - kEndPiece);
    file.Read(tail.data(), kEndPiece);
    AppendToFile(file, BytesToAppendTo({head, tail, false}, lineBody));
}
