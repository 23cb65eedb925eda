// A word list file's whole text in its own encoding: the words it holds for
// the slots, what reading it found out about the file, and the bytes a list
// is written back as.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graywick/replace_file.h"
#include "words/text_encoding.h"
#include "words/word_list.h"

// How a word list file stood: whether something was there, and its size
// and last write time. Two stamps are the same file state only when both
// could be told.
struct WordFileStamp {
    bool told = false;
    bool present = false;
    std::uint64_t size = 0;
    std::uint64_t writeTime = 0;
    bool SameStateAs(const WordFileStamp& other) const {
        return told && other.told && present == other.present && size == other.size &&
               writeTime == other.writeTime;
    }
};

// What reading a word list file found out about it.
struct WordFileRecord {
    TextFormat format;
    // The words stand for every byte the file holds but its line ends and
    // the spaces, tabs and empty lines every rewrite drops: the file may be
    // written anew from them. False for a file that holds a NUL, a UTF-16
    // file, a non-empty file without a word, a file with a line left out,
    // and one whose reading dropped any other byte, cut off a lead byte or
    // took a line end into a word (a text in an encoding it is not read in,
    // such as Latin-1).
    bool mayRewrite = true;
    // Every line is a word, is dropped by that normalisation, or is kept as
    // a left-out line: false for a file that holds a NUL, a UTF-16 file, a
    // file whose reading dropped, cut off or merged anything else, and a
    // file that could not be read.
    bool allRead = true;
    // The file holds exactly what writing the words read from it gives
    // (WordFileContent in `format`): each word whole, followed by the
    // format's line end, nothing else. A rewrite of those `wordsRead` words
    // would change no byte. False for an empty file, and whenever
    // `mayRewrite` is.
    bool inWrittenForm = false;
    std::size_t wordsRead = 0;
    // Whether the file holds `list` as it is written: the words read, as
    // long as the duplicate check dropped none (nothing else changes them
    // before they are written back).
    bool HoldsWrittenFormOf(const WordList& list) const {
        return inWrittenForm && list.size() == wordsRead;
    }
    // How the file stood just before it was read, so that a rewrite from
    // these words can first see that no one else has written it since.
    WordFileStamp stamp;
};

// A line of a UTF-8 file that cannot be a word of the program (it holds a
// character CP932 cannot hold, or bytes that are no UTF-8), kept as the
// file holds it, without its line end.
struct LeftOutLine {
    std::size_t wordsBefore;  // the count of words read before it
    std::string bytes;
};

// Appends the words of a word list file's whole content to `list`, converted
// to CP932 when the file is UTF-8 (decided by DetectTextFormat). LF, CR LF
// and CR alone end a line, and a last line without a line end is a line
// too. Lines a UTF-8 file holds that cannot be words are left out of the
// list (and appended to `leftOut` when given). The content may lie in the
// room the list made for reading (WordList::SpaceForBytes): a UTF-8 text is
// then converted over itself, into the words' own place.
WordFileRecord AppendWordsFromFileBytes(std::string_view bytes, WordList& list,
                                        std::vector<LeftOutLine>* leftOut = nullptr);

// The content of a word list file of `format` holding `list`: each word and
// each left-out line followed by the format's line end, the left-out lines
// at their places, the byte order mark first when the file has one. It is
// made from the words as they stand whenever it is handed over (a UTF-8
// text is converted a block at a time then), so the list must stay as it
// is meanwhile. The file keeps reading in the encoding it was read in: a
// UTF-8 text gets the byte order mark where it would not read as UTF-8
// without it (see ByteOrderMarkToKeep), and a CP932 text that would read as
// UTF-8 cannot be written. Making it throws ErrWrite for that, and for a
// word without a form in the file's encoding.
class WordFileContent final : public graywick::ContentPieces {
public:
    WordFileContent(const WordList& list, TextFormat format,
                    const std::vector<LeftOutLine>& leftOut = {});
    std::uint64_t Size() const override { return size_; }
    bool HandOver(graywick::PieceSink& sink) const override;
    // The format as written: with the byte order mark it needed.
    const TextFormat& Format() const { return format_; }

private:
    const WordList& list_;
    const std::vector<LeftOutLine>& leftOut_;
    TextFormat format_;
    std::uint64_t size_ = 0;
};

// The bytes a WordFileContent hands over, in one string.
std::string WordFileBytes(const WordList& list, TextFormat format,
                          const std::vector<LeftOutLine>& leftOut = {});
