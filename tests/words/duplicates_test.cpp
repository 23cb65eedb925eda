// The duplicate check and its question.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/vcl/dialogs.h"
#include "words/duplicates.h"

namespace {

// Answers the questions in order and records them.
class Questions {
public:
    explicit Questions(std::deque<int> answers) : answers_(std::move(answers)) {
        vcl::SetDialogAnswerer([this](const vcl::DialogRequest& request) {
            asked.push_back(request);
            if (answers_.empty()) {
                ADD_FAILURE() << "unexpected question: " << request.text;
                return vcl::IDNO;
            }
            const int answer = answers_.front();
            answers_.pop_front();
            return answer;
        });
    }
    ~Questions() {
        vcl::SetDialogAnswerer({});
        EXPECT_TRUE(answers_.empty()) << answers_.size() << " questions not asked";
    }
    std::vector<vcl::DialogRequest> asked;

private:
    std::deque<int> answers_;
};

TEST(CheckDuplicatesInList, YesDropsEveryLaterCopyAfterOneQuestion) {
    Questions questions({vcl::IDYES});
    WordList list{"a", "b", "a", "a"};
    CheckDuplicatesInList(list);
    EXPECT_EQ(list, (WordList{"a", "b"}));
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0].text, "aがダブってます。\r\nけしますか？");
    EXPECT_EQ(questions.asked[0].caption, "ダブりはっけん");
    EXPECT_TRUE(questions.asked[0].yesNo);
}

TEST(CheckDuplicatesInList, NoKeepsEveryCopyAfterOneQuestion) {
    Questions questions({vcl::IDNO});
    WordList list{"a", "b", "a", "a"};
    CheckDuplicatesInList(list);
    EXPECT_EQ(list, (WordList{"a", "b", "a", "a"}));
    EXPECT_EQ(questions.asked.size(), 1u);
}

TEST(CheckDuplicatesInList, AsksAboutEachWordAtItsFirstLaterCopy) {
    Questions questions({vcl::IDNO, vcl::IDYES, vcl::IDNO});
    WordList list{"x", "y", "z", "y", "x", "y", "x", "z"};
    CheckDuplicatesInList(list);
    EXPECT_EQ(list, (WordList{"x", "y", "z", "y", "y", "z"}));
    ASSERT_EQ(questions.asked.size(), 3u);
    EXPECT_EQ(questions.asked[0].text, "yがダブってます。\r\nけしますか？");
    EXPECT_EQ(questions.asked[1].text, "xがダブってます。\r\nけしますか？");
    EXPECT_EQ(questions.asked[2].text, "zがダブってます。\r\nけしますか？");
}

TEST(CheckDuplicatesInList, ComparesBytes) {
    Questions questions({});
    WordList list{"A", "\x82\x60", "a", "", "a ", "\x82\x60\x82\x60"};
    const WordList before = list;
    CheckDuplicatesInList(list);
    EXPECT_EQ(list, before);
}

TEST(CheckDuplicatesInList, EmptyWordsAreWordsToo) {
    Questions questions({vcl::IDYES});
    WordList list{"", "a", ""};
    CheckDuplicatesInList(list);
    EXPECT_EQ(list, (WordList{"", "a"}));
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0].text, "がダブってます。\r\nけしますか？");
}

TEST(CheckDuplicateWords, ChecksTheListsOfTheSlotsInPlayInOrder) {
    Questions questions({vcl::IDYES, vcl::IDYES});
    std::vector<WordList> lists{{"p", "p"}, {"q", "q"}, {"r", "r"}};
    CheckDuplicateWords(lists, 2);
    EXPECT_EQ(lists, (std::vector<WordList>{{"p"}, {"q"}, {"r", "r"}}));
    ASSERT_EQ(questions.asked.size(), 2u);
    EXPECT_EQ(questions.asked[0].text, "pがダブってます。\r\nけしますか？");
    EXPECT_EQ(questions.asked[1].text, "qがダブってます。\r\nけしますか？");
}

TEST(CheckDuplicateWords, StopsAtTheLastList) {
    Questions questions({vcl::IDYES});
    std::vector<WordList> lists{{"p", "p"}};
    CheckDuplicateWords(lists, 3);
    EXPECT_EQ(lists, (std::vector<WordList>{{"p"}}));
}

}  // namespace

namespace {

TEST(CheckDuplicatesInList, ManyWords) {
    // 30000 distinct words, then every third of them again: each repeated
    // word is asked about once, and Yes drops exactly the repeats.
    WordList list;
    for (int i = 0; i < 30000; ++i) {
        list.push_back("w" + std::to_string(i));
    }
    for (int i = 0; i < 30000; i += 3) {
        list.push_back("w" + std::to_string(i));
    }
    const WordList distinct(list.begin(), list.begin() + 30000);
    int questions = 0;
    vcl::SetDialogAnswerer([&](const vcl::DialogRequest&) {
        ++questions;
        return vcl::IDYES;
    });
    CheckDuplicatesInList(list);
    vcl::SetDialogAnswerer({});
    EXPECT_EQ(questions, 10000);
    EXPECT_EQ(list, distinct);
}

}  // namespace
