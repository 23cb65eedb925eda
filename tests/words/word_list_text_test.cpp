// A word list file's text in its own encoding: which encoding a file is
// taken to be, its words for the slots, what reading it found out, and the
// bytes a list is written back as.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graywick/error_code.h"
#include "words/file_append.h"
#include "words/text_encoding.h"
#include "words/word_list_text.h"

namespace {

using namespace std::string_literals;

// UTF-8 bytes, whatever the execution character set of this file is.
std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

const std::string kBom = "\xEF\xBB\xBF";
const TextFormat kCp932{};
const TextFormat kUtf8{TextEncoding::Utf8, false};
const TextFormat kUtf8Bom{TextEncoding::Utf8, true};
const TextFormat kUtf8Lf{TextEncoding::Utf8, false, LineEnd::Lf};
const TextFormat kUtf8BomLf{TextEncoding::Utf8, true, LineEnd::Lf};

struct DetectCase {
    const char* name;
    std::string bytes;
    TextFormat format;
};

const DetectCase kDetectCases[] = {
    {"Empty", "", kCp932},
    {"AsciiAlone", "tea\r\ncake\r\n", kCp932},
    {"ByteOrderMarkAlone", kBom, kUtf8Bom},
    {"ByteOrderMarkBeforeAscii", kBom + "tea\r\n", kUtf8Bom},
    {"ByteOrderMarkBeforeInvalidUtf8", kBom + "\xFF\r\n", kUtf8Bom},
    {"ByteOrderMarkLf", kBom + "tea\nb\r\n", kUtf8BomLf},
    {"Utf8Japanese", U8(u8"天ぷら\r\n"), kUtf8},
    {"Utf8JapaneseLf", U8(u8"天ぷら\nそば\r\n"), kUtf8Lf},
    {"Utf8FourByteSequence", U8(u8"🍣\n"), kUtf8Lf},
    {"Utf8WithoutALineEnd", U8(u8"天ぷら"), kUtf8},
    {"Cp932Japanese", "天ぷら\r\n", kCp932},
    // Only a 3- or 4-byte sequence makes UTF-8: half-width katakana ﾎｱ in
    // CP932 are the bytes of α in UTF-8, ﾃｽ those of ý.
    {"Cp932ThatIsValidUtf8ByChance", "\xCE\xB1\r\n", kCp932},
    {"AsciiAndHalfWidthKatakana", "tea\n\xC3\xBD\n", kCp932},
    // é is C3 A9, two half-width katakana in CP932: valid both ways.
    {"Utf8LatinAlone", U8(u8"café\n"), kCp932},
    // UTF-8 that CP932 cannot read is UTF-8 without kana or kanji: à holds
    // 0xA0, which no CP932 character begins with; the lead byte 0x9C of Ü
    // has an LF after it; р holds 0x80.
    {"Utf8LatinCp932CannotRead", U8(u8"voilà\nÜ\nja\n"), kUtf8Lf},
    {"Utf8LeadByteWithoutTrailByte", U8(u8"Ü\r\n"), kUtf8},
    {"Utf8Cyrillic", U8(u8"привет\nмир\n"), kUtf8Lf},
    {"Utf8CyrillicThatIsCp932Too", U8(u8"да\n"), kCp932},
    {"Utf8GreekThatIsCp932Too", U8(u8"αβ\n"), kCp932},
    {"OverlongSlash", "\xC0\xAF\n", kCp932},
    {"EncodedSurrogate", "\xED\xA0\x80\n", kCp932},
    {"BeyondU10FFFF", "\xF4\x90\x80\x80\n", kCp932},
    {"SequenceCutShortAtTheEnd", U8(u8"天") + "\xE3\x81", kCp932},
    // Only the text before a first NUL decides: what follows it need not be
    // read to tell the encoding.
    {"Utf8BeforeANulInvalidAfter", U8(u8"天\n") + "\0\xFF\n"s, kUtf8Lf},
    {"AsciiBeforeANulKanjiAfter", "a\n\0"s + U8(u8"天\n"), kCp932},
};

void PrintTo(const DetectCase& c, std::ostream* out) { *out << c.name; }

class DetectTextFormatTest : public ::testing::TestWithParam<DetectCase> {};

TEST_P(DetectTextFormatTest, DecidesTheEncoding) {
    EXPECT_EQ(DetectTextFormat(GetParam().bytes), GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(Bytes, DetectTextFormatTest, ::testing::ValuesIn(kDetectCases),
                         [](const auto& p) { return std::string(p.param.name); });

struct ReadCase {
    const char* name;
    std::string bytes;
    WordList words;  // CP932
    bool mayRewrite;
    bool allRead;
    std::vector<std::size_t> leftOutAfter;  // wordsBefore of each left-out line
};

const ReadCase kReadCases[] = {
    {"Utf8LastLineWithoutLineEnd", U8(u8"天ぷら\r\nそば"), {"天ぷら", "そば"}, true, true, {}},
    {"Utf8SpacesDroppedFullWidthSpaceKept",
     kBom + U8(u8" 天 ぷら\t\n　\n"),
     {"天ぷら", "　"},
     true,
     true,
     {}},
    {"Utf8OldMacLineEnds", U8(u8"天\rそば\r"), {"天", "そば"}, true, true, {}},
    {"CharacterCp932CannotHold", U8(u8"天\n𠮷野家\nそば\n"), {"天", "そば"}, false, true, {1}},
    // U+301C would come back from CP932 as U+FF5E: another character.
    {"CharacterThatWouldComeBackAsAnother", U8(u8"1〜2\nそば\n"), {"そば"}, false, true, {0}},
    {"InvalidUtf8AfterByteOrderMark",
     kBom + U8(u8"天\n") + "\xFF\xFE\n" + U8(u8"そば"),
     {"天", "そば"},
     false,
     true,
     {1}},
    {"Utf16",
     "\xFF\xFE"
     "a\0\n\0"s,
     {},
     false,
     false,
     {}},
    {"Utf16BigEndian", "\xFE\xFF\0a\0\n"s, {}, false, false, {}},
    {"NulAfterAWord", "ab\ncd\0ef\ngh\n"s, {"ab", "cd"}, false, false, {}},
    {"BlankLinesAlone", "\r\n \r\n\t\r\n", {}, false, true, {}},
    {"EmptyFile", "", {}, true, true, {}},
    {"Cp932Normalised", " a b\t\r\n\r\nc", {"ab", "c"}, true, true, {}},
    {"HalfWidthKatakanaValidAsUtf8StayCp932", "\xCE\xB1\r\n", {"\xCE\xB1"}, true, true, {}},
    // What the words do not stand for keeps the file from a rewrite: a byte
    // dropped, a lead byte cut off, a line end taken into a word.
    {"Cp932InvalidBytesDropped",
     "\x81\r\n\xFF\xFE\r\nok\r\n\x82\r\n\xA0\xA0\r\n",
     {"\x81\r", "ok", "\x82\r"},
     false,
     false,
     {}},
    {"Latin1CrTakenIntoAWord", "caf\xE9\r\n", {"caf\xE9\r"}, false, false, {}},
    {"Cp932LfTakenIntoAWord", "\x9C\nja\n", {"\x9C\nja"}, false, false, {}},
    {"Cp932LeadByteCutOff", "a\x81\n", {"a"}, false, false, {}},
    {"Cp932ControlByte",
     "a\x7F"
     "b\r\n",
     {"ab"},
     false,
     false,
     {}},
    {"Utf8ControlByte", U8(u8"天\x01\n"), {"天"}, false, false, {}},
    {"Utf8Cyrillic", U8(u8"привет\nмир"), {"привет", "мир"}, true, true, {}},
    {"Utf8LatinLettersCp932Lacks", U8(u8"voilà\nÜ\nja\n"), {"ja"}, false, true, {0, 0}},
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class AppendWordsFromFileBytesTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(AppendWordsFromFileBytesTest, WordsAndWhatTheReadingFound) {
    const ReadCase& c = GetParam();
    WordList words;
    std::vector<LeftOutLine> leftOut;
    const WordFileRecord record = AppendWordsFromFileBytes(c.bytes, words, &leftOut);
    EXPECT_EQ(words, c.words);
    EXPECT_EQ(record.mayRewrite, c.mayRewrite);
    EXPECT_EQ(record.allRead, c.allRead);
    std::vector<std::size_t> after;
    for (const LeftOutLine& line : leftOut) after.push_back(line.wordsBefore);
    EXPECT_EQ(after, c.leftOutAfter);
}

INSTANTIATE_TEST_SUITE_P(Bytes, AppendWordsFromFileBytesTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Whether a rewrite from the words read would give back the file's own
// bytes: what the start-up found out by building that rewrite and comparing
// it with the file, before the reading noted it.
bool RewriteGivesBackTheBytes(const std::string& bytes) {
    WordList words;
    std::vector<LeftOutLine> leftOut;
    const WordFileRecord record = AppendWordsFromFileBytes(bytes, words, &leftOut);
    if (!record.mayRewrite || words.empty()) return false;
    try {
        return WordFileBytes(words, record.format, leftOut) == bytes;
    } catch (ErrorCodeNum) {
        return false;  // not written at all
    }
}

// `words` lines of UTF-8 words (more than one piece of the conversion),
// each followed by `end`.
std::string ManyUtf8Lines(std::size_t words, const std::string& end) {
    std::string text;
    for (std::size_t i = 0; i < words; ++i) text += U8(u8"天ぷら") + std::to_string(i) + end;
    return text;
}

struct WrittenFormCase {
    const char* name;
    std::string bytes;
    bool inWrittenForm;
};

const WrittenFormCase kWrittenFormCases[] = {
    {"Cp932CrLf", "\x82\xA0\r\nab\r\n", true},
    {"Cp932Lf", "\x82\xA0\nab\n", false},
    {"Cp932CrAlone", "\x82\xA0\rab\r", false},
    {"Cp932MixedLineEnds", "\x82\xA0\r\nab\n", false},
    {"Cp932LastLineWithoutLineEnd", "\x82\xA0\r\nab", false},
    {"Cp932TrailingSpace", "\x82\xA0 \r\nab\r\n", false},
    {"Cp932TrailingTab", "\x82\xA0\r\nab\t\r\n", false},
    {"Cp932LeadingSpace", " ab\r\n", false},
    {"Cp932BlankLineBetween", "\x82\xA0\r\n\r\nab\r\n", false},
    {"Cp932BlankLineFirst", "\r\nab\r\n", false},
    {"Cp932BlankLineLast", "ab\r\n\r\n", false},
    {"Cp932LineOfSpaces", "ab\r\n  \r\ncd\r\n", false},
    // Dropping copies comes after the reading: as read, the file is its words.
    {"Cp932Duplicates", "ab\r\ncd\r\nab\r\n", true},
    {"Cp932DroppedByte",
     "a\x7F"
     "b\r\n",
     false},
    {"Cp932DroppedByteAlone", "ab\r\n\xFF\r\n", false},
    {"Cp932LeadByteCutOffAtTheEnd", "ab\r\n\x82\n", false},
    {"Cp932PairTakesACr", "\x82\r\nab\r\n", false},
    {"Cp932PairWithASpaceIsAWord", "\x82 \r\n", true},
    {"Cp932Nul", "ab\r\n\0\r\n"s, false},
    {"Empty", "", false},
    {"LineEndsAlone", "\r\n\r\n", false},
    {"Utf8Lf", U8(u8"天\nそば\n"), true},
    {"Utf8CrLf", U8(u8"天\r\nそば\r\n"), true},
    {"Utf8CrAlone", U8(u8"天\rそば\r"), false},
    {"Utf8ByteOrderMarkLf", kBom + U8(u8"天\nそば\n"), true},
    {"Utf8ByteOrderMarkCrLf", kBom + U8(u8"天\r\nそば\r\n"), true},
    {"Utf8ByteOrderMarkAscii", kBom + "tea\ncake\n", true},
    {"Utf8LfThenCrLf", U8(u8"天\nそば\r\n"), false},
    {"Utf8CrLfThenLf", U8(u8"天\r\nそば\n"), false},
    {"Utf8LastLineWithoutLineEnd", U8(u8"天\nそば"), false},
    {"Utf8TrailingSpace", U8(u8"天 \nそば\n"), false},
    {"Utf8TrailingTab", U8(u8"天\nそば\t\n"), false},
    {"Utf8FullWidthSpaceIsAWord", U8(u8"天\n　\n"), true},
    {"Utf8BlankLine", U8(u8"天\n\nそば\n"), false},
    {"Utf8Duplicates", U8(u8"天\nそば\n天\n"), true},
    {"Utf8DroppedByte", U8(u8"天\x01\nそば\n"), false},
    {"Utf8CharacterCp932CannotHold", U8(u8"天\n𠮷\nそば\n"), false},
    {"Utf8CharacterThatWouldComeBackAsAnother", U8(u8"1〜2\nそば\n"), false},
    {"Utf8Nul", U8(u8"天\n") + "\0\n"s, false},
    {"Utf8ManyPieces", ManyUtf8Lines(200000, "\n"), true},
    {"Utf8ManyPiecesCrLf", ManyUtf8Lines(200000, "\r\n"), true},
    {"Utf8ManyPiecesBlankLineInALaterPiece",
     ManyUtf8Lines(150000, "\n") + "\n" + ManyUtf8Lines(10, "\n"), false},
    {"Utf8ManyPiecesCrLfInALaterPiece",
     ManyUtf8Lines(150000, "\n") + U8(u8"天\r\n") + ManyUtf8Lines(10, "\n"), false},
    {"Utf8ManyPiecesLastLineWithoutLineEnd", ManyUtf8Lines(150000, "\n") + "end", false},
};

void PrintTo(const WrittenFormCase& c, std::ostream* out) { *out << c.name; }

class InWrittenFormTest : public ::testing::TestWithParam<WrittenFormCase> {};

TEST_P(InWrittenFormTest, IsWhatARewriteGivesBack) {
    const WrittenFormCase& c = GetParam();
    WordList words;
    const WordFileRecord record = AppendWordsFromFileBytes(c.bytes, words);
    EXPECT_EQ(record.inWrittenForm, c.inWrittenForm);
    EXPECT_EQ(record.inWrittenForm, RewriteGivesBackTheBytes(c.bytes));
    EXPECT_EQ(record.wordsRead, words.size());
}

INSTANTIATE_TEST_SUITE_P(Bytes, InWrittenFormTest, ::testing::ValuesIn(kWrittenFormCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The files the reading is tested on above, judged the same way.
TEST(InWrittenForm, OfEveryReadCaseIsWhatARewriteGivesBack) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        WordList words;
        EXPECT_EQ(AppendWordsFromFileBytes(c.bytes, words).inWrittenForm,
                  RewriteGivesBackTheBytes(c.bytes));
    }
}

// Words read after others cannot be written as the file holds them.
TEST(InWrittenForm, OnlyForTheWordsOfThatFileAlone) {
    WordList words{"before"};
    const WordFileRecord record = AppendWordsFromFileBytes("ab\r\n", words);
    EXPECT_FALSE(record.inWrittenForm);
    EXPECT_EQ(record.wordsRead, 1u);
}

TEST(WordFileBytes, WritesEachEncodingAndReadsBackTheSameWords) {
    const WordList words{"天ぷら", "abc", "　", "ｱｲ"};
    struct Case {
        TextFormat format;
        std::string bytes;
    };
    const Case cases[] = {
        {kCp932, "天ぷら\r\nabc\r\n　\r\nｱｲ\r\n"},
        {kUtf8, U8(u8"天ぷら\r\nabc\r\n　\r\nｱｲ\r\n")},
        {kUtf8Bom, kBom + U8(u8"天ぷら\r\nabc\r\n　\r\nｱｲ\r\n")},
    };
    for (const Case& c : cases) {
        const std::string bytes = WordFileBytes(words, c.format);
        EXPECT_EQ(bytes, c.bytes);
        WordList back;
        const WordFileRecord record = AppendWordsFromFileBytes(bytes, back);
        EXPECT_EQ(back, words);
        EXPECT_EQ(record.format, c.format);
    }
}

TEST(WordFileBytes, PutsLeftOutLinesBackAtTheirPlaces) {
    const std::string file = U8(u8"𠮷\n天\n𠮷野家\nそば\n🍣");
    WordList words;
    std::vector<LeftOutLine> leftOut;
    const WordFileRecord record = AppendWordsFromFileBytes(file, words, &leftOut);
    ASSERT_EQ(words, (WordList{"天", "そば"}));
    const std::string unchanged = U8(u8"𠮷\n天\n𠮷野家\nそば\n🍣\n");
    EXPECT_EQ(WordFileBytes(words, record.format, leftOut), unchanged);
    // Entries removed: the left-out lines stay, after what is left.
    const std::string shorter = U8(u8"𠮷\n犬\n𠮷野家\n🍣\n");
    EXPECT_EQ(WordFileBytes(WordList{"犬"}, record.format, leftOut), shorter);
}

TEST(WordFileBytes, ALeftOutLineOfU_FEFFFirstOnceTheWordsAreGoneKeepsTheMark) {
    // Without the mark, its bytes would read as the mark and the line be lost.
    WordList words;
    std::vector<LeftOutLine> leftOut;
    const WordFileRecord record = AppendWordsFromFileBytes("Vk\r\xEF\xBB\xBF", words, &leftOut);
    ASSERT_EQ(leftOut.size(), 1u);
    EXPECT_EQ(WordFileBytes(WordList{}, record.format, leftOut), kBom + kBom + "\r\n");
}

TEST(WordFileBytes, AWordWithoutAUtf8FormIsErrWrite) {
    // 0x81 0x7F is no CP932 character: it cannot be written as UTF-8.
    for (const TextFormat format : {kUtf8, kUtf8Bom}) {
        try {
            WordFileBytes(WordList{"a", "\x81\x7F"}, format);
            ADD_FAILURE() << "no error";
        } catch (ErrorCodeNum code) {
            EXPECT_EQ(code, ErrWrite);
        }
    }
    // In CP932 the bytes are written as they are.
    EXPECT_EQ(WordFileBytes(WordList{"\x81\x7F"}, kCp932), "\x81\x7F\r\n");
}

// Whatever is written reads back in the encoding the file was read in, with
// the same words and left-out lines: a file read, its words changed as the
// editor or the duplicate check may change them, written, read again.
struct KeptCase {
    const char* name;
    std::string file;
    WordList words;       // the words written back (CP932)
    std::string written;  // empty: the write is refused (ErrWrite)
};

const KeptCase kKeptCases[] = {
    {"Utf8LfKeepsLf", U8(u8"天\nそば\n"), {"天", "犬"}, U8(u8"天\n犬\n")},
    // Without its kanji a UTF-8 list would read as CP932: the mark keeps it.
    {"Utf8LeftWithGreekAloneGetsTheMark", U8(u8"天\nα\n"), {"α"}, kBom + U8(u8"α\n")},
    {"Utf8LeftWithAsciiAloneGetsTheMark", U8(u8"天\r\ntea\r\n"), {"tea"}, kBom + "tea\r\n"},
    // Cyrillic that CP932 cannot read stays UTF-8 without the mark; what
    // CP932 could read gets it.
    {"Utf8CyrillicWithoutTheMark", U8(u8"привет\nмир\n"), {"мир", "привет"}, U8(u8"мир\nпривет\n")},
    {"Utf8CyrillicLeftCp932TooGetsTheMark", U8(u8"привет\nда\n"), {"да"}, kBom + U8(u8"да\n")},
    // CP932 whose UTF-8 reading a dropped 0xA0 no longer stops.
    {"Cp932ThatWouldReadAsCyrillic", "\xD0\xA0\xBF\r\n", {"\xD0\xBF\xD1\x80"}, ""},
    // A first line of U+FEFF would be taken for the mark: the mark goes first.
    {"Utf8FirstLineIsZeroWidthNoBreakSpace",
     U8(u8"\n\uFEFF\n天\n"),
     {"天"},
     kBom + U8(u8"\uFEFF\n天\n")},
    {"Cp932StrayByteDropped", "\xC3\x80\xBD\r\n", {"\xC3\xBD"}, "\xC3\xBD\r\n"},
    // ぁ@ as UTF-8 once the 0x80 between the two CP932 characters is gone.
    {"Cp932ThatWouldReadAsUtf8", "\xE3\x81\x80\x81\x40\r\n", {"\xE3\x81\x81\x40"}, ""},
    {"Cp932ThatWouldStartWithTheMark", "\xEF\xBB\x80\xBF\r\n", {"\xEF\xBB\xBF"}, ""},
};

void PrintTo(const KeptCase& c, std::ostream* out) { *out << c.name; }

class KeptEncodingTest : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptEncodingTest, WrittenFileReadsBackInItsEncoding) {
    const KeptCase& c = GetParam();
    WordList read;
    std::vector<LeftOutLine> leftOut;
    const WordFileRecord first = AppendWordsFromFileBytes(c.file, read, &leftOut);
    if (c.written.empty()) {
        try {
            WordFileBytes(c.words, first.format, leftOut);
            ADD_FAILURE() << "written";
        } catch (ErrorCodeNum code) {
            EXPECT_EQ(code, ErrWrite);
        }
        return;
    }
    const std::string bytes = WordFileBytes(c.words, first.format, leftOut);
    EXPECT_EQ(bytes, c.written);
    WordList back;
    std::vector<LeftOutLine> leftOutBack;
    const WordFileRecord again = AppendWordsFromFileBytes(bytes, back, &leftOutBack);
    EXPECT_EQ(again.format.encoding, first.format.encoding);
    EXPECT_EQ(again.format.lineEnd, first.format.lineEnd);
    EXPECT_EQ(back, c.words);
    ASSERT_EQ(leftOutBack.size(), leftOut.size());
    for (std::size_t i = 0; i < leftOut.size(); ++i)
        EXPECT_EQ(leftOutBack[i].bytes, leftOut[i].bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, KeptEncodingTest, ::testing::ValuesIn(kKeptCases),
                         [](const auto& p) { return std::string(p.param.name); });

// What is appended to a file (an added word, a phrase) keeps the file in
// its encoding and line ends, and a new file reads back in the encoding it
// is made in.
struct AppendCase {
    const char* name;
    std::string content;
    TextFormat newFileFormat;
    std::string line;      // CP932
    std::string appended;  // empty: refused (ErrWrite)
};

const AppendCase kAppendCases[] = {
    {"Utf8Lf", U8(u8"天\n"), kCp932, "犬", U8(u8"犬\n")},
    {"Utf8LastLineWithoutLineEnd", U8(u8"天\nそば"), kCp932, "犬", U8(u8"\n犬\n")},
    {"Cp932", "tea\r\n", kUtf8Lf, "犬", "犬\r\n"},
    {"NewUtf8File", "", kUtf8Lf, "犬", U8(u8"犬\n")},
    // Without a kanji the new UTF-8 file would read as CP932.
    {"NewUtf8FileOfGreek", "", kUtf8Lf, "α", kBom + U8(u8"α\n")},
    {"Utf8Cyrillic", U8(u8"мир\n"), kCp932, "привет", U8(u8"привет\n")},
    {"Cp932LineThatWouldTurnTheFileCyrillic", "tea\r\n", kCp932, "\xD0\xBF\xD1\x80", ""},
    // A kanji and a full-width space whose CP932 bytes are a 3-byte UTF-8
    // sequence and an @: the ASCII file would turn UTF-8.
    {"Cp932LineThatWouldTurnTheFileUtf8", "tea\r\n", kCp932, "\xE3\x81\x81\x40", ""},
    // A CR taken as the second byte of a pair is no line end.
    {"Cp932CrAfterALeadByte", "\xFC\r", kCp932, "犬", "\r\n犬\r\n"},
    // After the NUL the line never decides the encoding.
    {"Cp932WithANulTakesAnyLine", "tea\r\n\0"s, kCp932, "\xE3\x81\x81\x40",
     "\r\n\xE3\x81\x81\x40\r\n"},
};

void PrintTo(const AppendCase& c, std::ostream* out) { *out << c.name; }

class BytesToAppendTest : public ::testing::TestWithParam<AppendCase> {};

TEST_P(BytesToAppendTest, KeepsTheFilesEncoding) {
    const AppendCase& c = GetParam();
    if (c.appended.empty()) {
        try {
            BytesToAppend(c.content, c.line + "\r\n", c.newFileFormat);
            ADD_FAILURE() << "appended";
        } catch (ErrorCodeNum code) {
            EXPECT_EQ(code, ErrWrite);
        }
        return;
    }
    EXPECT_TRUE(BytesToAppend(c.content, c.line + "\r\n", c.newFileFormat) == c.appended);
}

TEST(BytesToAppend, ANewFileWhoseCp932LineWouldReadAsUtf8IsMadeUtf8) {
    const std::string line = "\xE3\x81\x81\x40";
    const std::string bytes = BytesToAppend("", line);
    WordList words;
    const WordFileRecord record = AppendWordsFromFileBytes(bytes, words);
    EXPECT_EQ(record.format.encoding, TextEncoding::Utf8);
    EXPECT_EQ(words, WordList{line});
}

INSTANTIATE_TEST_SUITE_P(Lines, BytesToAppendTest, ::testing::ValuesIn(kAppendCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
