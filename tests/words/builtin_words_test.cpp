// The built-in word lists and pictures the program carries.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "graywick/error_code.h"
#include "resources/resources.h"
#include "tests/support/temp_tree.h"
#include "words/word_list_file.h"

namespace {

// `first` and `last` are the two ends of the list and may be shorter than it. Lists 3 to 5 are
// given whole in `first` (9, 14 and 6 words), with an empty `last` that compares nothing.
struct BuiltInList {
    int listBox;
    std::size_t size;
    WordList first;
    WordList last;
};

const BuiltInList kBuiltInLists[] = {
    {1, 311, {"丸の内", "発育", "幸福", "無罪", "弁解"}, {"違反", "ドア開け", "放尿"}},
    {2, 330, {"地帯", "ファック", "健康法", "実験", "難問"}, {"王様", "模範囚", ""}},
    {3,
     9,
     {"青い", "赤い", "白い", "黒い", "黄色い", "とにかく", "いつも", "しょうもない", "ダメな"},
     {}},
    {4,
     14,
     {"人の", "男の", "おじさんの", "おにいさんの", "おばさんの", "ばーさんの", "じーちゃんの",
      "人は", "男は", "俺は", "君は", "おまえは", "いつも", "なにはともあれ"},
     {}},
    {5,
     6,
     {"ホームラン", "大爆発", "大失敗", "不器用ですから", "そんなハズではなかった", "いつもの休日"},
     {}},
};

void PrintTo(const BuiltInList& list, std::ostream* out) { *out << "ListBox" << list.listBox; }

class BuiltInWordsTest : public ::testing::TestWithParam<BuiltInList> {};

TEST_P(BuiltInWordsTest, SizeFirstAndLastEntries) {
    const BuiltInList& expected = GetParam();
    const WordList words = BuiltInWords(expected.listBox);
    // Stops here on a wrong size, since the iterators below would leave a list shorter than
    // `first` or `last`.
    ASSERT_EQ(words.size(), expected.size);
    EXPECT_EQ(WordList(words.begin(), words.begin() + expected.first.size()), expected.first);
    EXPECT_EQ(WordList(words.end() - expected.last.size(), words.end()), expected.last);
}

TEST_P(BuiltInWordsTest, NoWordTwice) {
    const WordList words = BuiltInWords(GetParam().listBox);
    std::set<std::string> seen;
    for (const auto& word : words) {
        EXPECT_TRUE(seen.insert(std::string(word)).second) << "twice: " << word;
    }
}

// Every word but ListBox2's empty last entry is written and read back
// unchanged: no spaces, no bytes that reading drops.
TEST_P(BuiltInWordsTest, WordsSurviveWritingAndReading) {
    TempTree tree;
    const std::string path = TempTree::Bs(tree.program + "/words.txt");
    const WordList words = BuiltInWords(GetParam().listBox);
    WordList nonEmpty;
    for (const auto& word : words) {
        if (!word.empty()) {
            nonEmpty.push_back(word);
        }
    }
    // Shows that the filter dropped nothing unexpected: ListBox2 has 330 entries, 329 of them with
    // bytes in them.
    EXPECT_EQ(nonEmpty.size() + (GetParam().listBox == 2 ? 1 : 0), words.size());
    // The whole list is written, the empty entry too, yet the result is compared with nonEmpty: an
    // empty entry doesn't come back from the file.
    WriteWordListFile(path.c_str(), words);
    WordList read;
    ReadWordListFile(path.c_str(), read);
    EXPECT_EQ(read, nonEmpty);
    // Only double-byte characters: the lists hold Japanese words.
    for (const auto& word : nonEmpty) {
        // 丸の内 takes 6 bytes as double-byte characters; one ASCII or half-width character among
        // them would make the size odd.
        EXPECT_EQ(word.size() % 2, 0u) << word;
    }
}

INSTANTIATE_TEST_SUITE_P(ListBoxes, BuiltInWordsTest, ::testing::ValuesIn(kBuiltInLists),
                         [](const auto& testParam) {
                             return "ListBox" + std::to_string(testParam.param.listBox);
                         });

TEST(BuiltInWords, OtherNumbersAreBadArguments) {
    for (const int listBox : {0, 6, -1}) {
        try {
            BuiltInWords(listBox);
            ADD_FAILURE() << listBox;
        } catch (ErrorCodeNum code) {
            EXPECT_EQ(code, ErrBadArgument);
        }
    }
}

// The values of a header, not its layout in the file. ReadBmpHeader fills them by position, so the
// order here must match its return.
struct BmpHeader {
    std::uint32_t fileSize, pixelsAt;
    std::int32_t width, height;  // a negative height: rows from the top down
    std::uint32_t bitsPerPixel, compression;
};

BmpHeader ReadBmpHeader(ResourceBytes bytes) {
    auto at = [&](std::size_t offset, std::size_t count) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            // Puts the bytes together lowest first, whatever the alignment: E0 01 00 00 becomes
            // 0xE0 + 0x01 * 256 = 480.
            value |= static_cast<std::uint32_t>(bytes.data[offset + i]) << (8 * i);
        }
        return value;
    };
    EXPECT_GE(bytes.size, 54u);
    EXPECT_EQ(bytes.data[0], 'B');
    EXPECT_EQ(bytes.data[1], 'M');
    // Width and height are signed: 38 FF FF FF reads as 0xFFFFFF38 and becomes -200 by the cast.
    return {at(2, 4),
            at(10, 4),
            static_cast<std::int32_t>(at(18, 4)),
            static_cast<std::int32_t>(at(22, 4)),
            at(28, 2),
            at(30, 4)};
}

// The splash picture is painted straight from these bytes, without any
// conversion: its rows must lie top down on 4-byte boundaries, in pixels of
// blue, green, red and an opaque 255.
TEST(Pictures, SplashIs480By200InPixelsTheScreenTakes) {
    const ResourceBytes splash = SplashPicture();
    const BmpHeader header = ReadBmpHeader(splash);
    EXPECT_EQ(header.fileSize, splash.size);
    EXPECT_EQ(header.width, 480);
    EXPECT_EQ(header.height, -200);
    EXPECT_EQ(header.bitsPerPixel, 32u);
    EXPECT_EQ(header.compression, 0u);
    // A row is 480 * 4 = 1920 bytes, a multiple of 4 already, so no padding comes in and the
    // pixels take 384000 bytes. The loop below relies on this size.
    ASSERT_EQ(splash.size, header.pixelsAt + 480u * 4u * 200u);
    // The address counts, not the offset: pixels 54 bytes in would need data starting 2 bytes past
    // a 4-byte boundary.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(splash.data + header.pixelsAt) % 4, 0u);
    std::size_t notOpaque = 0;
    // Starts at the fourth byte of the first pixel, its alpha, and steps from pixel to pixel.
    for (std::size_t at = header.pixelsAt + 3; at < splash.size; at += 4)
        notOpaque += splash.data[at] != 255;
    EXPECT_EQ(notOpaque, 0u);
}

TEST(Pictures, IconIs32By32) {
    const ResourceBytes icon = ProgramIcon();
    const BmpHeader header = ReadBmpHeader(icon);
    EXPECT_EQ(header.fileSize, icon.size);
    EXPECT_EQ(header.width, 32);
    EXPECT_EQ(header.height, -32);
    EXPECT_EQ(header.bitsPerPixel, 32u);
}

}  // namespace
