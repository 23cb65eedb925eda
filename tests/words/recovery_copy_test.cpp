// The word list editor's recovery copy as bytes, without a window: the line
// that tells how the file stood, then the entries as the file holds them,
// and the same entries, left-out lines and state when it is read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "words/file_lines.h"
#include "words/recovery_copy.h"

namespace {

const std::string kBom = "\xEF\xBB\xBF";
const std::string kSmile = "\xF0\x9F\x98\x80";  // no CP932 character

struct CopyCase {
    const char* name;
    TextFormat format;
    std::vector<std::string> entries;
    std::vector<LeftOutLine> leftOut;
    WordFileStamp stamp;
    std::string bytes;
};

TEST(RecoveryCopy, WrittenAndReadBack) {
    const CopyCase cases[] = {
        {"CP932, the file there",
         {},
         {"a", "b c"},
         {},
         {true, true, 12, 345},
         "#kessamin-recovery 1 12 345\r\na\r\nb c\r\n"},
        {"the file gone", {}, {"a"}, {}, {true, false, 0, 0}, "#kessamin-recovery 0 0 0\r\na\r\n"},
        {"state not told", {}, {"a"}, {}, {}, "#kessamin-recovery unknown\r\na\r\n"},
        // The header goes after the byte order mark; the entries keep the
        // file's own line ends and its left-out line at its place.
        {"UTF-8 with its byte order mark",
         {TextEncoding::Utf8, true, LineEnd::Lf},
         {"\x93\x8c", "b"},
         {{1, kSmile}},
         {true, true, 9, 7},
         kBom + "#kessamin-recovery 1 9 7\r\n\xE6\x9D\xB1\n" + kSmile + "\nb\n"},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes =
            RecoveryCopyBytes(WordList(c.entries), c.format, c.leftOut, c.stamp);
        EXPECT_EQ(bytes, c.bytes);

        WordList lines;
        std::vector<LeftOutLine> leftOut;
        AppendLinesFromText(bytes, c.format, lines, &leftOut);
        WordFileStamp base;
        const WordList entries = EntriesOfRecoveryCopy(lines, leftOut, base);
        EXPECT_EQ(entries, WordList(c.entries));
        ASSERT_EQ(leftOut.size(), c.leftOut.size());
        for (std::size_t i = 0; i < leftOut.size(); ++i) {
            EXPECT_EQ(leftOut[i].wordsBefore, c.leftOut[i].wordsBefore);
            EXPECT_EQ(leftOut[i].bytes, c.leftOut[i].bytes);
        }
        EXPECT_EQ(base.told, c.stamp.told);
        EXPECT_EQ(base.SameStateAs(c.stamp), c.stamp.told);
    }
}

// A copy without the first line (written before the line was kept) is all
// entries, taken as made from another state of the file.
TEST(RecoveryCopy, WithoutItsFirstLineEveryLineIsAnEntry) {
    std::vector<LeftOutLine> leftOut{{1, kSmile}};
    WordFileStamp base{true, true, 1, 1};
    const WordList entries = EntriesOfRecoveryCopy(WordList{"x", "y"}, leftOut, base);
    EXPECT_EQ(entries, (WordList{"x", "y"}));
    EXPECT_FALSE(base.told);
    EXPECT_EQ(leftOut[0].wordsBefore, 1u);
}

}  // namespace
