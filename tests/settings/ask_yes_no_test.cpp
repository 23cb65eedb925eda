// AskYesNo: a warning dialog with Yes and No; only Yes answers true.
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/vcl/dialogs.h"
#include "settings/messages.h"
#include "tests/support/scripted_dialogs.h"

namespace {

// An answer of 0 is neither IDYES nor IDNO, so AskYesNo has to compare with IDYES: a test for "not
// No" would turn a closed dialog into consent.
TEST(AskYesNoTest, OnlyYesIsTrue) {
    const char* const question = "「ねこ」を単語データに追加しますか？";
    struct Case {
        const char* what;
        int answer;
        bool expected;
    };
    const Case cases[] = {
        {"Yes", vcl::IDYES, true},
        {"No", vcl::IDNO, false},
        {"closed", 0, false},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so the box and answer expected here belong to this pass alone.
        ScriptedDialogs dialogs;
        vcl::DialogRequest box;
        box.caption = "警告";
        box.text = question;
        box.yesNo = true;
        box.icon = vcl::MB_ICONWARNING;
        dialogs.Expect(box, c.answer);
        EXPECT_EQ(AskYesNo(question), c.expected) << c.what;
    }
}

TEST(AskYesNoTest, ADialogThatCannotBeShownIsNo) {
    vcl::SetDialogAnswerer(
        [](const vcl::DialogRequest&) -> int { throw std::runtime_error("no display"); });
    EXPECT_FALSE(AskYesNo("?"));
    // Takes out the throwing answerer, which would otherwise stay set after this test ends.
    vcl::SetDialogAnswerer(nullptr);
}

}  // namespace
