// Word list files through the program's writes, in their own encoding.
//
// Input: a byte choosing the change, a byte for its detail, a byte giving
// the length of a word, that word's bytes, then the bytes of a word list
// file. The file is read; its words are changed as the program changes them
// (the start-up rewrite, entries deleted or added in the editor, a word or a
// phrase appended); the result is read again. Properties:
// - the file reads back in the encoding it was read in (UTF-8 with its line
//   ends), with the words it was written with and the lines it left out;
// - a write is refused only when it must be: a CP932 text that would read
//   as UTF-8, or a word without a UTF-8 form for a UTF-8 file;
// - a file the reading allows to be written anew is written back with every
//   byte it held but its line ends, spaces, tabs and byte order mark, and
//   is found in its written form exactly when that gives back its bytes;
// - a file of valid UTF-8 (and line ends and tabs) that the CP932 reading
//   could not take whole (bytes dropped, a lead byte cut off, a line end
//   taken into a word) is read as UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graywick/error_code.h"
#include "platform/win32/win32.h"
#include "words/file_append.h"
#include "words/text_encoding.h"
#include "words/word_list_text.h"
#include "words/word_list_bytes.h"

namespace {

enum Change : unsigned { Rewrite, DeleteEntries, AddEntry, AppendLine, ChangeCount };

struct Read {
    WordList words;
    std::vector<LeftOutLine> leftOut;
    WordFileRecord record;
};

Read ReadBytes(std::string_view bytes) {
    Read read;
    read.record = AppendWordsFromFileBytes(bytes, read.words, &read.leftOut);
    return read;
}

void Require(bool holds) {
    if (!holds) std::abort();
}

void RequireSameLines(const std::vector<LeftOutLine>& a, const std::vector<LeftOutLine>& b) {
    Require(a.size() == b.size());
    for (std::size_t i = 0; i < a.size(); ++i) Require(a[i].bytes == b[i].bytes);
}

// The word as it would be typed: one word as the reader gives it, in the
// form CP932 text takes back from UTF-8 (typed text comes so).
std::optional<std::string> TypedWord(std::string_view bytes) {
    WordList words;
    AppendWordsFromBytes(bytes.data(), bytes.size(), words);
    if (words.empty()) return std::nullopt;
    const auto utf8 = Cp932ToUtf8(words[0]);
    if (!utf8) return std::nullopt;
    auto back = Utf8ToCp932(*utf8);
    if (!back || back->empty()) return std::nullopt;
    WordList again;
    AppendWordsFromBytes(back->data(), back->size(), again);
    if (again.size() != 1 || again[0] != *back) return std::nullopt;
    return back;
}

// Whether CP932 text as the program writes it would read as UTF-8.
bool Cp932WouldReadAsUtf8(const WordList& words, const std::vector<LeftOutLine>& leftOut) {
    std::string inOrder;
    std::size_t next = 0;
    for (std::size_t i = 0; i <= words.size(); ++i) {
        for (; next < leftOut.size() && (leftOut[next].wordsBefore <= i || i == words.size());
             ++next)
            inOrder += leftOut[next].bytes + "\r\n";
        if (i < words.size()) inOrder += std::string(words[i]) + "\r\n";
    }
    return DetectTextFormat(inOrder).encoding == TextEncoding::Utf8;
}

bool HasUtf8Form(const WordList& words) {
    for (const std::string_view word : words) {
        if (!Cp932ToUtf8(word)) return false;
    }
    return true;
}

void CheckWrite(const Read& first, const WordList& words) {
    if (words.empty() && first.leftOut.empty()) return;  // the file is deleted
    std::string bytes;
    try {
        bytes = WordFileBytes(words, first.record.format, first.leftOut);
    } catch (ErrorCodeNum code) {
        Require(code == ErrWrite);
        if (first.record.format.encoding == TextEncoding::Cp932) {
            Require(Cp932WouldReadAsUtf8(words, first.leftOut));
        } else {
            Require(!HasUtf8Form(words));
        }
        return;
    }
    const Read again = ReadBytes(bytes);
    Require(again.record.format.encoding == first.record.format.encoding);
    if (first.record.format.encoding == TextEncoding::Utf8) {
        Require(again.record.format.lineEnd == first.record.format.lineEnd);
    }
    Require(again.record.allRead);
    Require(again.words == words);
    RequireSameLines(again.leftOut, first.leftOut);
}

// The bytes without those a rewrite may change: line ends, spaces, tabs
// and a byte order mark before them.
std::string WithoutLineEndsAndBlanks(std::string_view bytes) {
    if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
    std::string kept;
    for (const char byte : bytes) {
        if (byte != '\r' && byte != '\n' && byte != ' ' && byte != '\t') kept += byte;
    }
    return kept;
}

// A file that may be written anew from its words loses nothing else.
void CheckRewriteKeepsEveryByte(std::string_view content, const Read& first) {
    if (!first.record.mayRewrite) {
        Require(!first.record.inWrittenForm);
        return;
    }
    Require(first.leftOut.empty());
    if (first.words.empty()) {
        Require(!first.record.inWrittenForm);
        Require(WithoutLineEndsAndBlanks(content).empty());  // deleted: nothing was there
        return;
    }
    std::string bytes;
    try {
        bytes = WordFileBytes(first.words, first.record.format);
    } catch (ErrorCodeNum) {
        Require(!first.record.inWrittenForm);
        return;  // not written at all
    }
    Require(WithoutLineEndsAndBlanks(bytes) == WithoutLineEndsAndBlanks(content));
    // A file the reading finds in its written form is kept without a
    // rewrite: exactly when a rewrite would give back its bytes.
    Require(first.record.inWrittenForm == (bytes == content));
}

// Valid UTF-8 that the CP932 reading cannot take whole is read as UTF-8.
void CheckUtf8ThatCp932CannotRead(std::string_view content, const Read& first) {
    for (const char byte : content) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x20 && b != '\r' && b != '\n' && b != '\t') return;  // control bytes, NUL
        if (b == 0x7F) return;
    }
    if (!IsValidUtf8(content)) return;
    WordList asCp932;
    if (AppendWordsFromBytes(content.data(), content.size(), asCp932).wordsHoldEveryByte) return;
    Require(first.record.format.encoding == TextEncoding::Utf8);
}

void CheckAppend(std::string_view content, const Read& first, const std::string& word,
                 unsigned detail) {
    // A CP932 text ending in a lead byte and its last LF: that LF is read as
    // a line end only while it ends the file.
    if (first.record.format.encoding == TextEncoding::Cp932 && content.size() >= 2 &&
        content.back() == '\n' && IsDBCSLeadByte(static_cast<BYTE>(content[content.size() - 2])))
        return;
    if (!content.empty() && content.back() != '\n' && content.back() != '\r') return;
    const TextFormat newFileFormats[] = {
        {}, {TextEncoding::Utf8, false, LineEnd::Lf}, {TextEncoding::Utf8, false, LineEnd::CrLf}};
    const TextFormat newFileFormat = newFileFormats[detail % 3];
    std::string appended;
    try {
        appended = BytesToAppend(content, word + "\r\n", newFileFormat);
    } catch (ErrorCodeNum code) {
        Require(code == ErrWrite && !content.empty() &&
                first.record.format.encoding == TextEncoding::Cp932 &&
                DetectTextFormat(std::string(content) + word + "\r\n").encoding ==
                    TextEncoding::Utf8);
        return;
    }
    const Read again = ReadBytes(std::string(content) + appended);
    WordList expected = first.words;
    expected.push_back(word);
    Require(again.words == expected);
    RequireSameLines(again.leftOut, first.leftOut);
    if (!content.empty()) {
        Require(again.record.format.encoding == first.record.format.encoding);
        if (first.record.format.encoding == TextEncoding::Utf8) {
            Require(again.record.format.lineEnd == first.record.format.lineEnd);
        }
    } else if (newFileFormat.encoding == TextEncoding::Utf8) {
        Require(again.record.format.encoding == TextEncoding::Utf8);
        Require(again.record.format.lineEnd == newFileFormat.lineEnd);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const unsigned change = data[0] % ChangeCount;
    const unsigned detail = data[1];
    const std::size_t wordLength = data[2];
    if (size < 3 + wordLength) return 0;
    const std::string_view wordBytes(reinterpret_cast<const char*>(data) + 3, wordLength);
    const std::string_view content(reinterpret_cast<const char*>(data) + 3 + wordLength,
                                   size - 3 - wordLength);

    const Read first = ReadBytes(content);
    CheckUtf8ThatCp932CannotRead(content, first);
    if (!first.record.allRead) return 0;  // such a file is never written
    CheckRewriteKeepsEveryByte(content, first);
    switch (change) {
    case Rewrite:
        if (first.record.mayRewrite) CheckWrite(first, first.words);
        break;
    case DeleteEntries: {
        WordList kept;
        for (std::size_t i = 0; i < first.words.size(); ++i) {
            if ((i + detail) % 3 != 0) kept.push_back(first.words[i]);
        }
        CheckWrite(first, kept);
        break;
    }
    case AddEntry:
    case AppendLine: {
        const auto word = TypedWord(wordBytes);
        if (!word) break;
        if (change == AppendLine) {
            CheckAppend(content, first, *word, detail);
        } else {
            WordList more = first.words;
            more.push_back(*word);
            CheckWrite(first, more);
        }
        break;
    }
    default: break;
    }
    return 0;
}
