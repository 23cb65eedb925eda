// The whole FormCreate: splash window, start-up steps, the two-second pause
// and the removal of the splash window; and a start-up that fails.
#include <cstdio>
#include <memory>
#include <string>

#include "forms/unit2.h"
#include "forms/unit3.h"
#include "graywick/error_code.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/qt_access.h"

namespace {

using StartUp = MainWindowTest;

TEST_F(StartUp, SplashStaysUntilThePauseEndsWhileTheSlotsAlreadySpin) {
    // A repeated word makes start-up ask a question while the splash window
    // is up.
    TempTree::MakeDir(InProgram("2buttons"));
    TempTree::WriteBytes(InProgram("2buttons/data1.txt"), "a\r\nb\r\na\r\nc\r\n");
    std::vector<vcl::DialogRequest> shown;
    bool splashShownAtTheQuestion = false;
    vcl::SetDialogAnswerer([&](const vcl::DialogRequest& request) {
        shown.push_back(request);
        splashShownAtTheQuestion = Form2 != nullptr && Form2->Showing();
        return vcl::IDYES;
    });
    TForm1& f = MakeForm();
    f.FormCreate();

    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "ダブりはっけん");
    EXPECT_TRUE(splashShownAtTheQuestion);
    EXPECT_EQ(Form2, nullptr);
    EXPECT_FALSE(vcl::Application->Terminated());
    EXPECT_EQ(f.wordLists[0], (WordList{"a", "b", "c"}));
    // The spin timer ran during the pause.
    EXPECT_TRUE(f.Timer1.Enabled());
    EXPECT_NE(f.Edit1.Text(), "");
    EXPECT_NE(f.Edit2.Text(), "");
    // The files are written once the main window stands on screen.
    EXPECT_EQ(TempTree::ReadBytes(InProgram("2buttons/data1.txt")), "a\r\nb\r\na\r\nc\r\n");
    EXPECT_FALSE(TempTree::Exists(InProgram("2buttons/data2.txt")));
    f.SaveAwaitedWordListFiles();
    EXPECT_EQ(CrLfLines(TempTree::ReadBytes(InProgram("2buttons/data1.txt"))),
              (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(CrLfLines(TempTree::ReadBytes(InProgram("2buttons/data2.txt"))).size(), 330u);
}

TEST_F(StartUp, OneWordListShowsItsWordWithoutSpinning) {
    TempTree::MakeDir(InProgram("2buttons"));
    TempTree::WriteBytes(InProgram("2buttons/data1.txt"), "solo\r\n");
    TForm1& f = StartForm();
    EXPECT_EQ(f.Edit1.Text(), "solo");
    EXPECT_EQ(f.slotPositions[0], 0u);
    f.Timer1Timer();
    EXPECT_EQ(f.Edit1.Text(), "solo");
    EXPECT_FALSE(f.CheckBox1.Enabled());
}

TEST_F(StartUp, ListThinnedToOneWordByTheDuplicateCheckShowsThatWord) {
    TempTree::MakeDir(InProgram("2buttons"));
    TempTree::WriteBytes(InProgram("2buttons/data1.txt"), "solo\r\nsolo\r\n");
    dialogs.Expect("ダブりはっけん", "soloがダブってます。\r\nけしますか？", vcl::IDYES);
    TForm1& f = StartForm();
    EXPECT_EQ(f.wordLists[0], WordList{"solo"});
    EXPECT_EQ(f.Edit1.Text(), "solo");
}

TEST_F(StartUp, EmptyWordFileIsRemovedAndItsSlotStaysEmpty) {
    TempTree::MakeDir(InProgram("2buttons"));
    TempTree::WriteBytes(InProgram("2buttons/data2.txt"), "");
    TForm1& f = StartForm();
    EXPECT_TRUE(f.wordLists[1].empty());
    EXPECT_FALSE(TempTree::Exists(InProgram("2buttons/data2.txt")));
    EXPECT_EQ(CrLfLines(TempTree::ReadBytes(InProgram("2buttons/data1.txt"))).size(), 311u);
    EXPECT_TRUE(dialogs.Shown().empty());
}

// The start as the program runs it: the checked lists are written right
// after the main window's first paint, before any work handed over after
// them.
TEST_F(StartUp, ListsAreWrittenRightAfterTheMainWindowsFirstPaint) {
    TForm1* f = nullptr;
    vcl::Application->CreateForm(f);  // splash, start-up steps, pause
    EXPECT_FALSE(TempTree::Exists(InProgram("2buttons/data1.txt")));
    int paints = 0;
    bool writtenAtTheFirstPaint = false;
    f->OnPaint = [&] {
        if (paints++ == 0)
            writtenAtTheFirstPaint = TempTree::Exists(InProgram("2buttons/data1.txt"));
    };
    bool writtenAtTheNextStep = false;
    vcl::Application->WhenMainFormPainted([&] {
        writtenAtTheNextStep = TempTree::Exists(InProgram("2buttons/data1.txt")) &&
                               TempTree::Exists(InProgram("2buttons/data2.txt"));
        vcl::Application->Terminate();
    });
    {
        vcl::TTimer shouldThePaintNeverCome(*f);
        shouldThePaintNeverCome.SetInterval(10000);
        shouldThePaintNeverCome.OnTimer = [] { vcl::Application->Terminate(); };
        shouldThePaintNeverCome.SetEnabled(true);
        vcl::Application->Run();
    }
    EXPECT_GE(paints, 1);
    EXPECT_FALSE(writtenAtTheFirstPaint);
    EXPECT_TRUE(writtenAtTheNextStep);
    EXPECT_EQ(CrLfLines(TempTree::ReadBytes(InProgram("2buttons/data1.txt"))).size(), 311u);
    EXPECT_EQ(CrLfLines(TempTree::ReadBytes(InProgram("2buttons/data2.txt"))).size(), 330u);
    vcl::Application->ResetForNextRun();
    Form1 = nullptr;
}

// What reaches the files before that paint writes the lists first: the
// close (the program ended while it starts) and the settings window.
TEST_F(StartUp, ListsAwaitingTheFirstPaintAreWrittenByWhatComesFirst) {
    const std::string data1 = InProgram("2buttons/data1.txt");
    TForm1& closed = MakeForm();
    closed.InitializeMainWindow();
    EXPECT_FALSE(TempTree::Exists(data1));
    vcl::TCloseAction action = vcl::TCloseAction::caFree;
    closed.FormClose(action);
    EXPECT_EQ(CrLfLines(TempTree::ReadBytes(data1)).size(), 311u);
    // Written once only: the paint that comes later rewrites nothing.
    TempTree::WriteBytes(data1, "kept\r\n");
    closed.SaveAwaitedWordListFiles();
    EXPECT_EQ(TempTree::ReadBytes(data1), "kept\r\n");

    ASSERT_EQ(std::remove(data1.c_str()), 0);
    TForm1& opened = MakeForm();
    opened.InitializeMainWindow();
    opened.Button2Click();
    // The application's; deleting it takes it from the application too.
    const std::unique_ptr<TForm3> settings(Form3);
    EXPECT_EQ(CrLfLines(TempTree::ReadBytes(data1)).size(), 311u);
}

// A list file that someone else writes while the start waits for the first
// paint (another running copy adds a word to it, or makes it) keeps what
// was written; the other list is still written.
TEST_F(StartUp, ListFileWrittenMeanwhileByAnotherCopyIsLeftAsItIs) {
    struct Case {
        const char* what;
        const char* before;  // nullptr: no file
        const char* meanwhile;
    };
    const Case cases[] = {
        {"a word appended", "a\nb\n", "a\nb\nc\r\n"},
        {"the file made", nullptr, "made\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string data1 = InProgram("2buttons/data1.txt");
        const std::string data2 = InProgram("2buttons/data2.txt");
        std::remove(data1.c_str());
        std::remove(data2.c_str());
        if (!TempTree::Exists(InProgram("2buttons"))) TempTree::MakeDir(InProgram("2buttons"));
        if (c.before != nullptr) TempTree::WriteBytes(data1, c.before);
        TForm1& f = MakeForm();
        f.InitializeMainWindow();
        TempTree::WriteBytes(data1, c.meanwhile);
        f.SaveAwaitedWordListFiles();
        EXPECT_EQ(TempTree::ReadBytes(data1), c.meanwhile);
        EXPECT_EQ(CrLfLines(TempTree::ReadBytes(data2)).size(), 330u);
    }
}

// Stands for a start-up step that fails (the defaults cannot be applied).
class FailingForm1 : public TForm1 {
public:
    void InitializeMainWindow() override { throw ErrInitialize; }
};

TEST_F(StartUp, FailureShowsOneMessageAndEndsAfterThePause) {
    std::vector<vcl::DialogRequest> shown;
    bool splashShownAtTheMessage = false;
    vcl::SetDialogAnswerer([&](const vcl::DialogRequest& request) {
        shown.push_back(request);
        splashShownAtTheMessage = Form2 != nullptr && Form2->Showing();
        return vcl::IDOK;
    });
    FailingForm1 failing;
    Form1 = &failing;
    failing.FormCreate();

    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "データの初期化中にエラーが発生しました。\r\nエラーを修復できないので終了します。");
    EXPECT_EQ(shown[0].caption, "けさみん！");
    EXPECT_FALSE(shown[0].yesNo);
    EXPECT_TRUE(splashShownAtTheMessage);
    EXPECT_EQ(Form2, nullptr);
    // The end request outlived the pause: the message loop returns at once.
    EXPECT_TRUE(vcl::Application->Terminated());
    vcl::Application->Run();
    EXPECT_FALSE(failing.Timer1.Enabled());
}

// Notes how often the splash window had been painted when the start-up
// steps began.
class WatchedForm1 : public TForm1 {
public:
    explicit WatchedForm1(const qt_access::PaintCounter& splash) : splash_(splash) {}
    void InitializeMainWindow() override {
        splashPaintsBeforeTheSteps = splash_.Paints();
        TForm1::InitializeMainWindow();
    }
    int splashPaintsBeforeTheSteps = -1;

private:
    const qt_access::PaintCounter& splash_;
};

// The splash stands painted before the word lists are read (a long start-up
// must not show a black window), and is not painted again on every pass of
// the two-second pause, which runs the messages 200 times.
TEST_F(StartUp, SplashIsPaintedOnceBeforeTheStepsBegin) {
    const qt_access::PaintCounter splash("Form2");
    WatchedForm1 watched(splash);
    Form1 = &watched;
    watched.FormCreate();
    EXPECT_GE(watched.splashPaintsBeforeTheSteps, 1);
    EXPECT_LE(splash.Paints(), 3);
    EXPECT_EQ(Form2, nullptr);
    Form1 = nullptr;
}

}  // namespace
