// The duplicate check and its question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vcl/dialogs.h"
#include "tests/support/scripted_dialogs.h"
#include "words/duplicates.h"

namespace {

// The question about a word's later copy: Yes and No, no icon.
vcl::DialogRequest Question(const std::string& word) {
    return {"ダブりはっけん", word + "がダブってます。\r\nけしますか？", true, 0};
}

TEST(CheckDuplicatesInList, YesDropsEveryLaterCopyAfterOneQuestion) {
    ScriptedDialogs dialogs;
    dialogs.Expect(Question("a"), vcl::IDYES);
    WordList list{"a", "b", "a", "a"};
    CheckDuplicatesInList(list);
    EXPECT_EQ(list, (WordList{"a", "b"}));
}

TEST(CheckDuplicatesInList, NoKeepsEveryCopyAfterOneQuestion) {
    ScriptedDialogs dialogs;
    dialogs.Expect(Question("a"), vcl::IDNO);
    WordList list{"a", "b", "a", "a"};
    CheckDuplicatesInList(list);
    EXPECT_EQ(list, (WordList{"a", "b", "a", "a"}));
}

TEST(CheckDuplicatesInList, AsksAboutEachWordAtItsFirstLaterCopy) {
    ScriptedDialogs dialogs;
    dialogs.Expect(Question("y"), vcl::IDNO);
    dialogs.Expect(Question("x"), vcl::IDYES);
    dialogs.Expect(Question("z"), vcl::IDNO);
    WordList list{"x", "y", "z", "y", "x", "y", "x", "z"};
    CheckDuplicatesInList(list);
    EXPECT_EQ(list, (WordList{"x", "y", "z", "y", "y", "z"}));
}

TEST(CheckDuplicatesInList, ComparesBytes) {
    ScriptedDialogs dialogs;  // no question
    WordList list{"A", "\x82\x60", "a", "", "a ", "\x82\x60\x82\x60"};
    const WordList before = list;
    CheckDuplicatesInList(list);
    EXPECT_EQ(list, before);
}

TEST(CheckDuplicatesInList, EmptyWordsAreWordsToo) {
    ScriptedDialogs dialogs;
    dialogs.Expect(Question(""), vcl::IDYES);
    WordList list{"", "a", ""};
    CheckDuplicatesInList(list);
    EXPECT_EQ(list, (WordList{"", "a"}));
}

std::string NumberedWord(int number) {
    std::string word = std::to_string(number);
    word.push_back('w');
    return word;
}

TEST(CheckDuplicatesInList, ManyWords) {
    // 30000 distinct words, then every third of them again: each repeated
    // word is asked about once, in order, and Yes drops exactly the repeats.
    WordList list;
    for (int i = 0; i < 30000; ++i) {
        list.push_back(NumberedWord(i));
    }
    ScriptedDialogs dialogs;
    for (int i = 0; i < 30000; i += 3) {
        list.push_back(NumberedWord(i));
        dialogs.Expect(Question(NumberedWord(i)), vcl::IDYES);
    }
    const WordList distinct(list.begin(), list.begin() + 30000);
    CheckDuplicatesInList(list);
    EXPECT_EQ(list, distinct);
}

TEST(CheckDuplicateWords, ChecksTheListsOfTheSlotsInPlayInOrder) {
    ScriptedDialogs dialogs;
    dialogs.Expect(Question("p"), vcl::IDYES);
    dialogs.Expect(Question("q"), vcl::IDYES);
    std::vector<WordList> lists{{"p", "p"}, {"q", "q"}, {"r", "r"}};
    CheckDuplicateWords(lists, 2);
    EXPECT_EQ(lists, (std::vector<WordList>{{"p"}, {"q"}, {"r", "r"}}));
}

TEST(CheckDuplicateWords, StopsAtTheLastList) {
    ScriptedDialogs dialogs;
    dialogs.Expect(Question("p"), vcl::IDYES);
    std::vector<WordList> lists{{"p", "p"}};
    CheckDuplicateWords(lists, 3);
    EXPECT_EQ(lists, (std::vector<WordList>{{"p"}}));
}

}  // namespace
