// The duplicate check and its question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vcl/dialogs.h"
#include "platform/win32/session_end.h"
#include "tests/support/scripted_dialogs.h"
#include "words/duplicates.h"

namespace {

// The question about a word's later copy: Yes and No, no icon; "Yes to
// all" and "No to all" too while more words are to be asked about.
vcl::DialogRequest Question(const std::string& word, bool moreToCome = false) {
    vcl::DialogRequest box{"ダブりはっけん", word + "がダブってます。\r\nけしますか？", true, 0};
    box.toAll = moreToCome;
    return box;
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
    dialogs.Expect(Question("y", true), vcl::IDNO);
    dialogs.Expect(Question("x", true), vcl::IDYES);
    dialogs.Expect(Question("z"), vcl::IDNO);
    WordList list{"x", "y", "z", "y", "x", "y", "x", "z"};
    CheckDuplicatesInList(list);
    EXPECT_EQ(list, (WordList{"x", "y", "z", "y", "y", "z"}));
}

// Once the end of the session is asked for, the check gives up: no
// question, every list as it was, also one of millions of words.
TEST(CheckDuplicateWords, GivesUpAtTheEndOfTheSession) {
    ScriptedDialogs dialogs;  // no question
    WordList many;
    for (unsigned i = 0; i < 3'000'000; ++i) many.push_back(std::to_string(i % 1'000'000));
    std::vector<WordList> lists{WordList{"a", "b", "a"}, many};
    const std::vector<WordList> before = lists;
    win32session::AskEnd();
    CheckDuplicateWords(lists, 2);
    win32session::ForgetEnd();
    EXPECT_EQ(lists, before);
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
        dialogs.Expect(Question(NumberedWord(i), i + 3 < 30000), vcl::IDYES);
    }
    const WordList distinct(list.begin(), list.begin() + 30000);
    CheckDuplicatesInList(list);
    EXPECT_EQ(list, distinct);
}

TEST(CheckDuplicateWords, ChecksTheListsOfTheSlotsInPlayInOrder) {
    ScriptedDialogs dialogs;
    dialogs.Expect(Question("p", true), vcl::IDYES);
    dialogs.Expect(Question("q"), vcl::IDYES);
    std::vector<WordList> lists{{"p", "p"}, {"q", "q"}, {"r", "r"}};
    CheckDuplicateWords(lists, 2);
    EXPECT_EQ(lists, (std::vector<WordList>{{"p"}, {"q"}, {"r", "r"}}));
}

// Each list is checked on its own, whatever the list before it held: its
// first copy of a word is the one kept, even where the word stood later in
// the list before.
TEST(CheckDuplicateWords, EachListFindsItsOwnFirstCopies) {
    std::vector<WordList> lists(2);
    for (int i = 0; i < 100; ++i) lists[0].push_back(NumberedWord(i));
    lists[1].push_back(NumberedWord(99));
    for (int i = 1; i < 99; ++i) lists[1].push_back(NumberedWord(i));
    lists[1].push_back(NumberedWord(99));
    const WordList first = lists[0];
    const WordList kept(lists[1].begin(), lists[1].end() - 1);
    ScriptedDialogs dialogs;
    dialogs.Expect(Question(NumberedWord(99)), vcl::IDYES);
    CheckDuplicateWords(lists, 2);
    EXPECT_EQ(lists[0], first);
    EXPECT_EQ(lists[1], kept);
}

TEST(CheckDuplicateWords, StopsAtTheLastList) {
    ScriptedDialogs dialogs;
    dialogs.Expect(Question("p"), vcl::IDYES);
    std::vector<WordList> lists{{"p", "p"}};
    CheckDuplicateWords(lists, 3);
    EXPECT_EQ(lists, (std::vector<WordList>{{"p"}}));
}

// "Yes to all" and "No to all" answer the word asked about and every word
// after it, in this list and the later lists of the same check.
struct ToAllCase {
    const char* name;
    int answer;
    std::vector<WordList> after;
};

const ToAllCase kToAllCases[] = {
    {"YesToAll", vcl::IDYESTOALL, {{"a", "b", "a", "c"}, {"d"}}},
    {"NoToAll", vcl::IDNOTOALL, {{"a", "b", "a", "b", "c", "c"}, {"d", "d"}}},
};

void PrintTo(const ToAllCase& c, std::ostream* out) { *out << c.name; }

class ToAllTest : public ::testing::TestWithParam<ToAllCase> {};

TEST_P(ToAllTest, AnswersTheRestOfTheCheck) {
    ScriptedDialogs dialogs;
    dialogs.Expect(Question("a", true), vcl::IDNO);
    dialogs.Expect(Question("b", true), GetParam().answer);
    std::vector<WordList> lists{{"a", "b", "a", "b", "c", "c"}, {"d", "d"}};
    CheckDuplicateWords(lists, 2);
    EXPECT_EQ(lists, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Answers, ToAllTest, ::testing::ValuesIn(kToAllCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
