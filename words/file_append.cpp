#include "file_append.h"

#include "graywick/error_code.h"
#include "platform/win32/win32.h"
#include "words/text_encoding.h"

#include <vector>

namespace {

// Moves to `length` from the beginning (a full 32-bit length, which Seek's
// signed distance cannot carry) and cuts the file there.
void CutBackTo(graywick::FileClassWin32& file, std::uint32_t length) {
    LONG high = 0;
    if (SetFilePointer(file.Handle(), static_cast<LONG>(length), &high, FILE_BEGIN) ==
            INVALID_SET_FILE_POINTER &&
        GetLastError() != 0) {
        throw ErrSeek;
    }
    file.Truncate();
}

// Whether CP932 text ends with a line end that stays one when more bytes
// follow: a CR or LF right after a lead byte is that byte's pair then.
bool EndsWithLineEndCp932(std::string_view text) {
    if (text.empty()) return true;
    if (text.back() != '\n' && text.back() != '\r') return false;
    const std::size_t last = text.size() - 1;
    if (last == 0 || !IsDBCSLeadByte(static_cast<BYTE>(text[last - 1]))) return true;
    // Whether the byte before is a lead byte hangs on every byte before it.
    std::size_t at = 0;
    while (at < last) at += IsDBCSLeadByte(static_cast<BYTE>(text[at])) ? 2 : 1;
    return at == last;
}

}  // namespace

void AppendToFile(graywick::FileClassWin32& file, const std::string& bytes) {
    file.Seek(graywick::FromEnd, 0);
    const std::uint32_t lengthBefore = file.Size();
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

std::string BytesToAppend(std::string_view content, std::string_view line,
                          const TextFormat& newFileFormat) {
    TextFormat format = content.empty() ? newFileFormat : DetectTextFormat(content);
    if (line.ends_with("\r\n")) line.remove_suffix(2);

    // The line in `format` with the file's line end.
    auto lineIn = [&](const TextFormat& f) {
        auto text = ToFileText(line, f);
        if (!text) throw ErrWrite;
        *text += LineEndBytes(f.encoding == TextEncoding::Utf8 ? f.lineEnd : LineEnd::CrLf);
        return std::move(*text);
    };
    std::string text = lineIn(format);
    if (content.empty()) {
        // A new file reads back in the encoding it is made in: a CP932 line
        // that would read as UTF-8 is made UTF-8 (the same words), and a
        // UTF-8 line that would not gets the byte order mark.
        if (!ByteOrderMarkToKeep(format, ShapeOfText(text), text)) {
            format = TextFormat{TextEncoding::Utf8, false, LineEnd::CrLf};
            text = lineIn(format);
        }
        if (*ByteOrderMarkToKeep(format, ShapeOfText(text), text)) {
            text.insert(0, kUtf8ByteOrderMark);
        }
        return text;
    }
    std::string_view old = content;
    if (format.byteOrderMark) old.remove_prefix(kUtf8ByteOrderMark.size());
    const bool endsInLineEnd = format.encoding == TextEncoding::Cp932
                                   ? EndsWithLineEndCp932(old)
                                   : old.empty() || old.back() == '\n' || old.back() == '\r';
    if (!endsInLineEnd) {
        text.insert(0, LineEndBytes(format.encoding == TextEncoding::Utf8 ? format.lineEnd
                                                                          : LineEnd::CrLf));
    }
    // A CP932 file stays one: a line that would make it read as UTF-8 is
    // not written.
    if (!ByteOrderMarkToKeep(format, ShapeOfText(content).Add(ShapeOfText(text)), content)) {
        throw ErrWrite;
    }
    return text;
}

void AppendLineInFileEncoding(graywick::FileClassWin32& file, const std::string& line,
                              const TextFormat& newFileFormat) {
    file.Seek(graywick::FromBegin, 0);
    const std::uint64_t size = file.FullSize();
    if (size >= UINT32_MAX) {
        throw ErrRead;
    }
    std::string content(static_cast<std::size_t>(size), '\0');
    file.Read(content.data(), static_cast<std::uint32_t>(size));
    AppendToFile(file, BytesToAppend(content, line, newFileFormat));
}
