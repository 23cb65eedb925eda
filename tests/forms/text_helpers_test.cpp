// Key names, shortcut texts and the blank helpers of typed entries.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "forms/blank_text.h"
#include "forms/key_names.h"

namespace {

struct KeyNameCase {
    std::uint16_t key;
    // An empty string stands for a key that must have no name.
    const char* name;
};

// The digit, letter, numpad and function key ranges are tested at both ends, with the nearest
// unnamed keys beside them. For the digits, 48 and 57 must give "0" and "9" while 47 and 58 give
// nothing, so a bound that is off by one fails here.
TEST(KeyName, NamesTheTableAndNothingElse) {
    const KeyNameCase cases[] = {
        {8, "BackSpace"},
        {9, "Tab"},
        {13, "Enter"},
        {16, "Shift"},
        {17, "Ctrl"},
        {18, "Alt"},
        {19, "Pause"},
        {27, "Esc"},
        {32, "Space"},
        {33, "PageUp"},
        {34, "PageDown"},
        {35, "End"},
        {36, "Home"},
        {37, "←"},
        {38, "↑"},
        {39, "→"},
        {40, "↓"},
        {44, "PrtScr"},
        {45, "Insert"},
        {46, "Delete"},
        {106, "*"},
        {107, "+"},
        {109, "-"},
        {111, "/"},
        {48, "0"},
        {57, "9"},
        {65, "A"},
        {90, "Z"},
        {96, "Numpad0"},
        {105, "Numpad9"},
        {112, "F1"},
        {123, "F12"},
        // No name: 0, gaps between the ranges, 108 and 110, punctuation,
        // F13 and above.
        {0, ""},
        {7, ""},
        {47, ""},
        {58, ""},
        {64, ""},
        {91, ""},
        {95, ""},
        {108, ""},
        {110, ""},
        {124, ""},
        {135, ""},
        {186, ""},
        {187, ""},
        {222, ""},
        {255, ""},
        {65535, ""},
    };
    for (const KeyNameCase& c : cases) {
        EXPECT_EQ(KeyName(c.key), c.name) << "key " << c.key;
    }
}

// The table above writes its arrows as literals, whose bytes depend on the encoding the compiler
// gives them. Spelling the bytes out ties the result to CP932 whatever that setting is.
TEST(KeyName, ArrowsAreFullWidthCp932) {
    EXPECT_EQ(KeyName(37), "\x81\xa9");
    EXPECT_EQ(KeyName(40), "\x81\xab");
}

struct RecordCase {
    // Modify comes first, then Key: {2, 69} is Ctrl with E.
    ShortCutRecord record;
    const char* text;
};

// Modify is a number, not a set of bits: 1 is Alt, 2 is Ctrl and 3 is Shift, not Alt with Ctrl. A
// value such as 7 adds no prefix, and a key without a name empties the whole text, so {3, 186}
// gives "" rather than "Shift + ".
TEST(ShortCutText, PrefixAndNameOrNothing) {
    const RecordCase cases[] = {
        {{2, 69}, "Ctrl + E"},  {{0, 27}, "Esc"}, {{0, 16}, "Shift"}, {{3, 16}, "Shift + Shift"},
        {{1, 112}, "Alt + F1"}, {{2, 0}, ""},     {{0, 0}, ""},       {{3, 186}, ""},
        {{7, 65}, "A"},
    };
    for (const RecordCase& c : cases) {
        EXPECT_EQ(ShortCutText(c.record), c.text) << int(c.record.Modify) << "," << c.record.Key;
    }
}

// The second byte is also the ASCII '@', so finding these two bytes side by side does not prove a
// blank.
const std::string kIdeographicSpace = "\x81\x40";

struct TrimCase {
    const char* label;
    std::string text;
    bool blank;
    std::string right;  // TrimRightBlanks
    std::string left;   // TrimLeftBlanks
};

// Character borders can only be told by walking from the start. The bytes 81 97 81 40 pair up as a
// full-width @ and a blank, so trimming on the right leaves 81 97.
TEST(BlankText, WalksCp932Characters) {
    const std::string at = "\x81\x97";       // full-width @, a character of its own
    const std::string ka = "\x83\x40";       // katakana small a: trail byte 0x40
    const std::string trail81 = "\x82\x81";  // a character whose trail byte is 0x81
    const TrimCase cases[] = {
        {"empty", "", true, "", ""},
        {"ascii blanks", " \t\r\n", true, "", ""},
        {"ideographic spaces", kIdeographicSpace + kIdeographicSpace, true, "", ""},
        {"abc in ideographic spaces", kIdeographicSpace + "abc" + kIdeographicSpace, false,
         kIdeographicSpace + "abc", "abc" + kIdeographicSpace},
        {"inner spaces stay", " a b ", false, " a b", "a b "},
        {"full-width @ then space", at + kIdeographicSpace, false, at, at + kIdeographicSpace},
        {"trail byte 0x40 is no blank", ka, false, ka, ka},
        // 0x81 0x40 at an odd offset is the trail of one character and a '@'.
        {"0x81 0x40 across two characters", trail81 + "\x40", false, trail81 + "\x40",
         trail81 + "\x40"},
        {"space after a lead byte is its trail", "\x81\x20", false, "\x81\x20", "\x81\x20"},
        {"lone lead byte at the end", std::string("a ") + "\x81", false, std::string("a ") + "\x81",
         std::string("a ") + "\x81"},
        {"blank after lone 0x81 at the start", std::string("\x81") + " ", false, "\x81\x20",
         "\x81\x20"},
    };
    // Both trims start from the same untouched text, so each expected value still has the blanks
    // of the other end.
    for (const TrimCase& c : cases) {
        EXPECT_EQ(IsBlankText(c.text), c.blank) << c.label;
        EXPECT_EQ(TrimRightBlanks(c.text), c.right) << c.label;
        EXPECT_EQ(TrimLeftBlanks(c.text), c.left) << c.label;
    }
}

}  // namespace
