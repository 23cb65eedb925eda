#include "words/word_list_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graywick/error_code.h"
#include "graywick/file_class_win32.h"
#include "graywick/replace_file.h"
#include "platform/win32/memory.h"
#include "platform/win32/win32.h"
#include "words/duplicates.h"
#include "words/gathered_lines.h"
#include "words/long_work.h"
#include "words/raw_buffer.h"
#include "words/word_list_bytes.h"

namespace {

// The file classes count in 32 bits; larger content goes in pieces.
constexpr std::size_t kLargestWrite = 0x40000000;

// A file is read into one buffer, whose size the file classes count in 32 bits.
constexpr std::uint64_t kLargestRead = UINT32_MAX;

// A file is read in pieces of this size, so that the reading can stop at a
// NUL.
constexpr std::uint32_t kReadPiece = std::uint32_t{16} << 20;

// What the word work (the words, their places, the duplicate check) takes
// in memory for each byte of a list, measured on lists of 3 to 12
// Japanese characters a word: about 2.2 bytes for CP932, 2.7 for UTF-8
// (lists of words of a few ASCII letters take more).
constexpr std::uint64_t kWorkBytesPerListByte = 3;

// Whether `bytes` more fit in the memory the system can give now without
// swapping. When that cannot be told, they are taken to fit, as any list
// was tried.
bool FitsInMemory(std::uint64_t bytes) {
    MEMORYSTATUSEX status;
    if (!GlobalMemoryStatusEx(&status)) return true;
    return bytes <= status.ullAvailPhys;
}

// Whether the word work on a list of `size` bytes fits, as most lists take.
bool WordWorkFitsInMemory(std::uint64_t size) {
    return size <= UINT64_MAX / kWorkBytesPerListByte && FitsInMemory(size * kWorkBytesPerListByte);
}

// Whether the rest of the word work on `size` bytes read, which hold at
// most `words` words, fits: each word's place, and the most the duplicate
// check can take, however many copies it finds.
bool RestOfWordWorkFitsInMemory(std::uint64_t words, std::size_t size) {
    return FitsInMemory(words * WordList::kBytesPerWord + DuplicateCheckBytes(words, size));
}

// Reads the file's `size` bytes into `content` in pieces, and tells how
// many of them hold words. In a CP932 file every byte from the first NUL on
// is invalid, and what stands before the NUL decides the encoding (see
// DecidingText): there the reading stops after the NUL (which a lead byte
// before it still takes as its second byte), so a list that is mostly one
// hole is neither read whole nor held. A UTF-8 file's lines after the NUL
// are words too: it is read whole.
// The end of the session is looked for after each piece.
std::size_t ReadWordBytes(graywick::FileClassWin32& file, const char* path, char* content,
                          std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const auto piece =
            static_cast<std::uint32_t>(std::min<std::size_t>(size - got, kReadPiece));
        file.Read(content + got, piece);
        StepOfLongWork("word-piece-read", path);
        const void* const nul = std::memchr(content + got, 0, piece);
        got += piece;
        if (nul == nullptr) continue;
        const auto at = static_cast<std::size_t>(static_cast<const char*>(nul) - content);
        if (DetectTextFormat(std::string_view(content, at)).encoding == TextEncoding::Cp932) {
            return at + 1;
        }
        while (got < size) {
            const auto rest =
                static_cast<std::uint32_t>(std::min<std::size_t>(size - got, kReadPiece));
            file.Read(content + got, rest);
            got += rest;
            StepOfLongWork("word-piece-read", path);
        }
        return size;
    }
    return size;
}

}  // namespace

void ReadWordListFile(const char* path, WordList& list) { ReadWordListFile(path, list, nullptr); }

WordFileRecord ReadWordListFile(const char* path, WordList& list,
                                std::vector<LeftOutLine>* leftOut) {
    using namespace graywick;
    try {
        FileClassWin32 file;
        file.Open(path, ReadExisting);
        // The whole size: a file of 4 GiB and more is refused, never cut to
        // the part its low 32 bits name.
        // So is one whose word work would not fit in the memory there is:
        // at once, before a byte of it is read.
        const std::uint64_t size = file.FullSize();
        if (size >= kLargestRead || !WordWorkFitsInMemory(size)) {
            throw ErrRead;
        }
        // The content is read into the list's own byte buffer and split
        // there: each word moves down to the end of the words before it.
        // A large room is the system's fresh memory, taken only where
        // written.
        char* const content = list.SpaceForBytes(static_cast<std::size_t>(size));
        const std::size_t held = ReadWordBytes(file, path, content, static_cast<std::size_t>(size));
        // A word at most per line: the places of the words are made room
        // for once, not grown as they come.
        const std::uint64_t mostWords = LineEndsIn(content, held) + 1;
        if (!RestOfWordWorkFitsInMemory(mostWords, held)) throw ErrRead;
        list.reserve(static_cast<std::size_t>(mostWords));
        const WordFileRecord record =
            AppendWordsFromFileBytes(std::string_view(content, held), list, leftOut);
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
    std::uint64_t Size() const override {
        return list_.byte_size() + 2 * std::uint64_t{list_.size()};
    }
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

// A word list's content that stops being handed over once the end of the
// session is asked for: a rewrite of millions of words then gives up (the
// file stays as it was, its temporary copy goes) instead of holding the
// end back, and the next start writes it.
class GivenUpAtEndOfSession final : public graywick::ContentPieces {
public:
    explicit GivenUpAtEndOfSession(const graywick::ContentPieces& content) : content_(content) {}
    std::uint64_t Size() const override { return content_.Size(); }
    bool HandOver(graywick::PieceSink& sink) const override {
        Looking looking(sink);
        return content_.HandOver(looking);
    }

private:
    class Looking final : public graywick::PieceSink {
    public:
        explicit Looking(graywick::PieceSink& sink) : sink_(sink) {}
        bool Put(const char* data, std::size_t size) override {
            try {
                StepOfLongWork("word-piece-written");
            } catch (...) {
                return false;
            }
            return sink_.Put(data, size);
        }

    private:
        graywick::PieceSink& sink_;
    };
    const graywick::ContentPieces& content_;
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
        graywick::ReplaceFileContent(path, GivenUpAtEndOfSession(content),
                                     graywick::SameContent::Keep);
    } catch (...) {
        throw ErrWrite;
    }
}

void WriteBackWordListFile(const char* path, const WordList& list, const WordFileRecord& record) {
    if (record.HoldsWrittenFormOf(list)) {
        graywick::KeepFileContent(path);
        return;
    }
    RewriteWordListFile(path, list, record.format);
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
