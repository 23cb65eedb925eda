// A word list file's text in its own encoding: which encoding a file is
// taken to be, its words for the slots, what reading it found out, and the
// bytes a list is written back as.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graywick/error_code.h"
#include "words/text_encoding.h"
#include "words/word_file_text.h"

namespace {

using namespace std::string_literals;

// UTF-8 bytes, whatever the execution character set of this file is.
std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

const std::string kBom = "\xEF\xBB\xBF";
// The line end is left at its default in all three formats; with it WordFileBytes ends its lines
// in CR LF, as the byte strings expected further down show.
const TextFormat kCp932{};
const TextFormat kUtf8{TextEncoding::Utf8, false};
const TextFormat kUtf8Bom{TextEncoding::Utf8, true};

struct DetectCase {
    const char* name;
    std::string bytes;
    TextFormat format;
};

// A byte order mark decides alone, even before bytes that are not valid UTF-8. Without one, a file
// is UTF-8 only if it holds something beyond ASCII and all of it is valid: one sequence cut short
// after a whole 天 is enough for CP932. The plain literal in Cp932Japanese has to be compiled to
// CP932 bytes; as UTF-8 bytes it would be detected as kUtf8.
const DetectCase kDetectCases[] = {
    {"Empty", "", kCp932},
    {"AsciiAlone", "tea\r\ncake\r\n", kCp932},
    {"ByteOrderMarkAlone", kBom, kUtf8Bom},
    {"ByteOrderMarkBeforeAscii", kBom + "tea\r\n", kUtf8Bom},
    {"ByteOrderMarkBeforeInvalidUtf8", kBom + "\xFF\r\n", kUtf8Bom},
    {"Utf8Japanese", U8(u8"天ぷら\n"), kUtf8},
    {"Cp932Japanese", "天ぷら\r\n", kCp932},
    // Half-width katakana ﾎｱ in CP932 are the bytes of α in UTF-8.
    {"Cp932ThatIsValidUtf8ByChance", "\xCE\xB1\r\n", kUtf8},
    {"OverlongSlash", "\xC0\xAF\n", kCp932},
    {"EncodedSurrogate", "\xED\xA0\x80\n", kCp932},
    {"BeyondU10FFFF", "\xF4\x90\x80\x80\n", kCp932},
    {"SequenceCutShortAtTheEnd", U8(u8"天") + "\xE3\x81", kCp932},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DetectCase; without it a failure would print the struct as raw bytes.
void PrintTo(const DetectCase& c, std::ostream* out) { *out << c.name; }

class DetectTextFormatTest : public ::testing::TestWithParam<DetectCase> {};

TEST_P(DetectTextFormatTest, DecidesTheEncoding) {
    EXPECT_EQ(DetectTextFormat(GetParam().bytes), GetParam().format);
}

// The case name becomes part of the test name, so it must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Bytes, DetectTextFormatTest, ::testing::ValuesIn(kDetectCases),
                         [](const auto& p) { return std::string(p.param.name); });

struct ReadCase {
    const char* name;
    std::string bytes;
    WordList words;  // CP932
    // False in the cases where a line was left out, where reading stopped at a NUL, and where a
    // file that is not empty gave no word. Dropped spaces and blank lines beside real words leave
    // it true.
    bool mayRewrite;
    // Stays true when lines are left out; the cases with a NUL in CP932 or UTF-16 bytes make it
    // false.
    bool allRead;
    // Counts words, not lines: 天, 𠮷野家, そば gives {1}, as one word was taken before the line left
    // out.
    std::vector<std::size_t> leftOutAfter;  // wordsBefore of each left-out line
};

// Bytes with a NUL inside need the s suffix, or the string would end at the first NUL. The literal
// in Utf16 is split because the escape \xFE would otherwise take the following a as another hex
// digit.
const ReadCase kReadCases[] = {
    {"Utf8LastLineWithoutLineEnd", U8(u8"天ぷら\r\nそば"), {"天ぷら", "そば"}, true, true, {}},
    {"Utf8SpacesDroppedFullWidthSpaceKept", kBom + U8(u8" 天 ぷら\t\n　\n"), {"天ぷら", "　"},
     true, true, {}},
    {"Utf8OldMacLineEnds", U8(u8"天\rそば\r"), {"天", "そば"}, true, true, {}},
    {"CharacterCp932CannotHold", U8(u8"天\n𠮷野家\nそば\n"), {"天", "そば"}, false, true, {1}},
    // U+301C would come back from CP932 as U+FF5E: another character.
    {"CharacterThatWouldComeBackAsAnother", U8(u8"1〜2\nそば\n"), {"そば"}, false, true, {0}},
    {"InvalidUtf8AfterByteOrderMark", kBom + U8(u8"天\n") + "\xFF\xFE\n" + U8(u8"そば"),
     {"天", "そば"}, false, true, {1}},
    {"Utf16", "\xFF\xFE" "a\0\n\0"s, {}, false, false, {}},
    {"Utf16BigEndian", "\xFE\xFF\0a\0\n"s, {}, false, false, {}},
    {"NulAfterAWord", "ab\ncd\0ef\ngh\n"s, {"ab", "cd"}, false, false, {}},
    {"BlankLinesAlone", "\r\n \r\n\t\r\n", {}, false, true, {}},
    {"EmptyFile", "", {}, true, true, {}},
    {"Cp932Normalised", " a b\t\r\n\r\nc", {"ab", "c"}, true, true, {}},
    {"Cp932ValidAsUtf8ReadAsUtf8", "\xCE\xB1\r\n", {"α"}, true, true, {}},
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
    // Only the places are compared here; the bytes of left-out lines are checked by writing them
    // back in PutsLeftOutLinesBackAtTheirPlaces.
    std::vector<std::size_t> after;
    for (const LeftOutLine& line : leftOut) after.push_back(line.wordsBefore);
    EXPECT_EQ(after, c.leftOutAfter);
}

INSTANTIATE_TEST_SUITE_P(Bytes, AppendWordsFromFileBytesTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The format comes back only because 天ぷら in CP932 is not valid UTF-8; a list of words like 0xCE
// 0xB1 alone would be read back as UTF-8.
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
    // The three lines CP932 cannot hold stand before, between and after the two words, so their
    // wordsBefore are 0, 1 and 2.
    const std::string file = U8(u8"𠮷\n天\n𠮷野家\nそば\n🍣");
    WordList words;
    std::vector<LeftOutLine> leftOut;
    const WordFileRecord record = AppendWordsFromFileBytes(file, words, &leftOut);
    ASSERT_EQ(words, (WordList{"天", "そば"}));
    // The LF lines come back with CR LF, and the last line gains the line end it lacked.
    const std::string unchanged = U8(u8"𠮷\r\n天\r\n𠮷野家\r\nそば\r\n🍣\r\n");
    EXPECT_EQ(WordFileBytes(words, record.format, leftOut), unchanged);
    // Entries removed: the left-out lines stay, after what is left.
    const std::string shorter = U8(u8"𠮷\r\n犬\r\n𠮷野家\r\n🍣\r\n");
    // With one word left, the line at 0 goes before 犬 and the line at 1 after it; the one at 2
    // lies past the end of the list and follows in its old order.
    EXPECT_EQ(WordFileBytes(WordList{"犬"}, record.format, leftOut), shorter);
}

TEST(WordFileBytes, AWordWithoutAUtf8FormIsErrWrite) {
    // 0x81 0x7F is no CP932 character: it cannot be written as UTF-8.
    for (const TextFormat format : {kUtf8, kUtf8Bom}) {
        // EXPECT_THROW would check only the type, and the code matters here. The good word "a"
        // comes first to show that one bad word fails the whole call instead of being skipped.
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

}  // namespace
