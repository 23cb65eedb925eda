#include "words/word_list_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "graywick/error_code.h"
#include "graywick/file_class_win32.h"
#include "graywick/replace_file.h"
#include "platform/win32/win32.h"
#include "words/gathered_lines.h"
#include "words/raw_buffer.h"
#include "words/word_list_format.h"

namespace {

// The file classes count in 32 bits; larger content goes in pieces.
constexpr std::size_t kLargestWrite = 0x40000000;

// A file is read in one piece, whose size the file classes count in 32 bits.
constexpr std::uint64_t kLargestRead = UINT32_MAX;

}  // namespace

void ReadWordListFile(const char* path, WordList& list) {
    ReadWordListFile(path, list, nullptr);
}

WordFileRecord ReadWordListFile(const char* path, WordList& list,
                                std::vector<LeftOutLine>* leftOut) {
    using namespace graywick;
    try {
        FileClassWin32 file;
        file.Open(path, ReadExisting);
        // The whole size: a file of 4 GiB and more is refused, never cut to
        // the part its low 32 bits name.
        const std::uint64_t size = file.FullSize();
        if (size >= kLargestRead) {
            throw ErrRead;
        }
        // The content is read into the list's own byte buffer and split
        // there: each word moves down to the end of the words before it.
        char* const content = list.SpaceForBytes(static_cast<std::size_t>(size));
        file.Read(content, static_cast<std::uint32_t>(size));
        const WordFileRecord record = AppendWordsFromFileBytes(
            std::string_view(content, static_cast<std::size_t>(size)), list, leftOut);
        list.EndSpace();
        return record;
    } catch (...) {
        throw ErrRead;
    }
}

void WriteWordListFile(const char* path, WordList list) {
    using namespace graywick;
    if (list.empty()) {
        return;
    }
    try {
        const std::string bytes = WordListBytes(list);
        FileClassWin32 file;
        file.Open(path, ReadWriteAlways);
        for (std::size_t done = 0; done < bytes.size();) {
            const std::size_t piece = std::min(bytes.size() - done, kLargestWrite);
            file.Write(bytes.data() + done, static_cast<std::uint32_t>(piece));
            done += piece;
        }
        file.Close();
    } catch (...) {
        throw ErrWrite;
    }
}

namespace {

// The words as the program writes its own files: each followed by CR LF,
// handed over as they stand.
class CrLfLines final : public graywick::ContentPieces {
public:
    explicit CrLfLines(const WordList& list) : list_(list) {}
    std::uint64_t Size() const override { return list_.byte_size() + 2 * std::uint64_t{list_.size()}; }
    bool HandOver(graywick::PieceSink& sink) const override {
        GatheredLines lines(sink);
        for (const std::string_view word : list_) {
            if (!lines.PutLine(word, "\r\n")) return false;
        }
        return lines.Finish();
    }

private:
    const WordList& list_;
};

// No words, no file: a later start falls back to the built-in list. A file
// that stays behind would keep the old words, so that fails.
void DeleteForNoWords(const char* path) {
    if (!DeleteFileA(path) && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES) {
        throw ErrWrite;
    }
}

}  // namespace

void RewriteWordListFile(const char* path, const WordList& list) {
    if (list.empty()) {
        DeleteForNoWords(path);
        return;
    }
    graywick::ReplaceFileContent(path, CrLfLines(list), graywick::SameContent::Keep);
}

void RewriteWordListFile(const char* path, const WordList& list, TextFormat format,
                         const std::vector<LeftOutLine>& leftOut) {
    if (list.empty() && leftOut.empty()) {
        DeleteForNoWords(path);
        return;
    }
    try {
        const WordFileContent content(list, format, leftOut);
        graywick::ReplaceFileContent(path, content, graywick::SameContent::Keep);
    } catch (...) {
        throw ErrWrite;
    }
}

WordFileStamp StampOfWordFile(const char* path) {
    WordFileStamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data)) {
        stamp.told = GetLastError() == ENOENT;
        return stamp;
    }
    stamp.told = true;
    stamp.present = true;
    stamp.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    stamp.writeTime = (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                      data.ftLastWriteTime.dwLowDateTime;
    return stamp;
}

bool ListContainsWord(const WordList& list, std::string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}
