// The dialog seam: every kind of box goes through the scripted answerer, and
// the answerer fails a test for a box it did not expect or one that never
// came.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/vcl/vcl.h"
#include "tests/support/scripted_dialogs.h"

namespace {

// The five expectations are queued before any box opens, and the calls below come in the same
// order. The scripted answer has to travel back through each wrapper in its own terms: IDYES
// returns from MessageDlg as mrYes, IDNO as mrNo.
TEST(DialogSeam, EveryBoxGoesThroughTheAnswererInOrder) {
    ScriptedDialogs dialogs;
    vcl::Application->SetTitle("けさみん！");
    dialogs.Expect("けさみん！", "登録完了。", vcl::IDOK);
    dialogs.Expect(
        {"確認", "内容が変更されています。\r\nデータを保存しますか？", true, vcl::MB_ICONQUESTION},
        vcl::IDYES);
    dialogs.Expect({"警告", "上書きしますか？", true, vcl::MB_ICONWARNING}, vcl::IDNO);
    dialogs.Expect("title", "with an icon", vcl::IDOK);
    dialogs.Expect("けさみん！", "failure", vcl::IDOK);

    vcl::ShowMessage("登録完了。");
    EXPECT_EQ(vcl::MessageDlg("内容が変更されています。\r\nデータを保存しますか？",
                              vcl::TMsgDlgType::mtConfirmation, vcl::TMsgDlgButtons::mbYesNo, 0),
              vcl::mrYes);
    EXPECT_EQ(vcl::MessageDlg("上書きしますか？", vcl::TMsgDlgType::mtWarning,
                              vcl::TMsgDlgButtons::mbYesNo, 0),
              vcl::mrNo);
    EXPECT_EQ(vcl::MessageBox("with an icon", "title", vcl::MB_OK | vcl::MB_ICONINFORMATION),
              vcl::IDOK);
    vcl::Application->ShowException("failure");

    // Shown() lists the boxes from 0 in the order they came, so 3 is the MessageBox call and 4 the
    // ShowException one, whose error icon the caller never passed.
    ASSERT_EQ(dialogs.Shown().size(), 5u);
    EXPECT_FALSE(dialogs.Shown()[0].yesNo);
    EXPECT_EQ(dialogs.Shown()[3].icon, vcl::MB_ICONINFORMATION);
    EXPECT_EQ(dialogs.Shown()[4].icon, vcl::MB_ICONERROR);
}

// The macro wants exactly one failure from its block, so the EXPECT_EQ inside must hold: the box
// is reported and still returns IDNO.
TEST(DialogSeam, AnUnexpectedBoxFailsTheTestAndIsClosedWithNo) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            EXPECT_EQ(vcl::MessageBox("surprise", "caption", vcl::MB_YESNO), vcl::IDNO);
        },
        "unexpected message box");
}

// Only the text differs, so a matching caption is not enough. The scripted IDYES is withheld, and
// the unused expectation must not add a second failure.
TEST(DialogSeam, ABoxOtherThanTheExpectedOneFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.Expect("caption", "expected text", vcl::IDYES);
            EXPECT_EQ(vcl::MessageBox("other text", "caption", vcl::MB_YESNO), vcl::IDNO);
        },
        "differs from the expected one");
}

// The object lives inside the block because its destruction, at the closing brace, is what reports
// the leftover expectation.
TEST(DialogSeam, AnExpectedBoxThatNeverCameFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.Expect("caption", "never shown", vcl::IDOK);
        },
        "expected message box not shown");
}

}  // namespace
