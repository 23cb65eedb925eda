#include "file_append.h"

#include "graywick/error_code.h"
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

void AppendLineInFileEncoding(graywick::FileClassWin32& file, const std::string& line) {
    file.Seek(graywick::FromBegin, 0);
    const std::uint64_t size = file.FullSize();
    if (size >= UINT32_MAX) {
        throw ErrRead;
    }
    std::string content(static_cast<std::size_t>(size), '\0');
    file.Read(content.data(), static_cast<std::uint32_t>(size));
    const TextFormat format = DetectTextFormat(content);
    const auto text = ToFileText(line, format);
    if (!text) {
        throw ErrWrite;
    }
    std::string_view body = content;
    if (format.byteOrderMark) body.remove_prefix(kUtf8ByteOrderMark.size());
    const bool endsInLineEnd = body.empty() || body.back() == '\n' || body.back() == '\r';
    AppendToFile(file, endsInLineEnd ? *text : "\r\n" + *text);
}
