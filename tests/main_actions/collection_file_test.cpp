// Saving the stopped phrase to the collection file, with its fall-backs and
// failures.
#include <cerrno>
#include <ostream>
#include <cstdlib>

#include "graywick/file_class_win32.h"
#include "platform/win32/seams.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/only_temp_folder.h"

namespace {

using win32seams::Call;
using win32seams::FailCall;

constexpr const char* kTitle = "けさみん！";
constexpr const char* kSaved = "登録完了。";
constexpr const char* kSaveFailed = "登録に失敗しました。";
constexpr const char* kCannotCreate =
    "コレクションファイルを作成できませんでした。\r\n"
    "ファイルを作成できないのでコレクションは保存できません。\r\n"
    "コレクションファイルやフォルダが読み込み専用になっていないか\r\n"
    "確認して、読み込み専用になっているときは解除して下さい。";

class CollectionFile : public MainWindowTest {
protected:
    const std::string phrase = "青\x81\x40空\r\n";

    // Two slots stopped on 青 and 空.
    TForm1& StoppedOnPhrase() {
        TForm1& f = StartForm();
        f.Timer1.SetEnabled(false);
        f.stopped = true;
        f.Button5.SetEnabled(true);
        f.Edit1.SetText("青");
        f.Edit2.SetText("空");
        return f;
    }

    void ExpectBox(const std::string& text) { dialogs.Expect(kTitle, text, vcl::IDOK); }

    std::string Collection() const {
        return TempTree::ReadBytes(InProgram("2buttons/collection.txt"));
    }
};

TEST_F(CollectionFile, SavesThePhraseOnceAndTheShortcutAgain) {
    TForm1& f = StoppedOnPhrase();
    dialogs.Expect({kTitle, phrase + kSaved, false, 0}, vcl::IDOK);
    f.Button5Click();
    EXPECT_EQ(Collection(), phrase);
    EXPECT_FALSE(f.Button5.Enabled());

    ExpectBox(phrase + kSaved);
    std::uint16_t key = 'W';
    f.FormKeyDown(key, {});
    EXPECT_EQ(Collection(), phrase + phrase);
}

TEST_F(CollectionFile, ThreeSlotsGiveThreeWords) {
    TForm1& f = StoppedOnPhrase();
    f.SlotCount = 3;
    f.wordLists[2] = {"雲"};
    f.Edit3.SetText("雲");
    const std::string line = "青\x81\x40空\x81\x40雲\r\n";
    ExpectBox(line + kSaved);
    f.Button5Click();
    EXPECT_EQ(TempTree::ReadBytes(InProgram("3buttons/collection.txt")), line);
}

// A phrase too long to read at a glance is shown cut, as a slot shows a
// long word; the file gets it whole.
TEST_F(CollectionFile, AHugePhraseIsShownCutAndSavedWhole) {
    TForm1& f = StoppedOnPhrase();
    const std::string word(1500, 'x');
    f.wordLists[0] = {word};
    f.Edit1.SetText(word);
    ExpectBox(std::string(1000, 'x') + "…\r\n" + kSaved);
    f.Button5Click();
    EXPECT_EQ(Collection(), word + "\x81\x40空\r\n");
}

TEST_F(CollectionFile, ExistingFileIsAppendedToAndNeverShortened) {
    TForm1& f = StoppedOnPhrase();
    const std::string earlier = "a long earlier line, longer than the phrase\r\n";
    TempTree::WriteBytes(InProgram("2buttons/collection.txt"), earlier);
    ExpectBox(phrase + kSaved);
    f.Button5Click();
    EXPECT_EQ(Collection(), earlier + phrase);
}

TEST_F(CollectionFile, HeldFileSendsThePhraseToTheDesktopFolder) {
    TForm1& f = StoppedOnPhrase();
    TempTree::WriteBytes(InProgram("2buttons/collection.txt"), "mine\r\n");
    graywick::FileClassWin32 holder;
    holder.Open(TempTree::Bs(InProgram("2buttons/collection.txt")).c_str(),
                graywick::ReadWriteExisting);

    ExpectBox(phrase + kSaved);
    f.Button5Click();
    holder.Close();
    EXPECT_EQ(Collection(), "mine\r\n");
    EXPECT_EQ(TempTree::ReadBytes(tree.desktop + "/kessamin/2buttons/collection.txt"), phrase);
}

TEST_F(CollectionFile, FileTakenAfterTheProbeGoesToANumberedDesktopFile) {
    TForm1& f = StoppedOnPhrase();
    TempTree::WriteBytes(tree.desktop + "/collection0.txt", "someone else's\r\n");
    // The probe's open passes; the open for the save fails.
    FailCall(Call::Open, EACCES, 1, 1);

    // The names tried are shown as the system writes paths.
    dialogs.Expect(kTitle, "", vcl::SystemText{tree.desktop + "/collection0.txt"}, vcl::IDOK);
    dialogs.Expect(kTitle, "", vcl::SystemText{tree.desktop + "/collection1.txt"}, vcl::IDOK);
    ExpectBox(phrase + kSaved);
    f.Button5Click();
    EXPECT_FALSE(TempTree::Exists(InProgram("2buttons/collection.txt")));
    EXPECT_EQ(TempTree::ReadBytes(tree.desktop + "/collection0.txt"), "someone else's\r\n");
    EXPECT_EQ(TempTree::ReadBytes(tree.desktop + "/collection1.txt"), phrase);
    EXPECT_FALSE(f.Button5.Enabled());

    // For one save only: the next one finds the configured file again.
    ExpectBox(phrase + kSaved);
    f.Button5Click();
    EXPECT_EQ(Collection(), phrase);
}

TEST_F(CollectionFile, NoDesktopForTheFallBackShowsBothMessages) {
    TForm1& f = StoppedOnPhrase();
    win32seams::SetDesktopFolder("");
    ::unsetenv("HOME");  // the tree puts it back
    FailCall(Call::Open, EACCES, 1, 1);

    ExpectBox(kCannotCreate);
    ExpectBox(kSaveFailed);
    f.Button5Click();
    EXPECT_TRUE(f.Button5.Enabled());
    EXPECT_FALSE(TempTree::Exists(InProgram("2buttons/collection.txt")));
}

TEST_F(CollectionFile, NoUsableFolderShowsOnlyTheFailure) {
    if (TempTree::Exists("/kessamin")) GTEST_SKIP() << "/kessamin exists";
    TForm1& f = StoppedOnPhrase();
    FailCall(Call::Open, EACCES, 0, 0);
    FailCall(Call::MakeFolder, EACCES, 0, 0);

    ExpectBox(kSaveFailed);
    f.Button5Click();
    EXPECT_TRUE(f.Button5.Enabled());
    EXPECT_FALSE(TempTree::Exists("/kessamin"));
}

// A home without a cache folder (a fresh account): when only the temporary
// folder is left, the phrase goes to ~/.cache/kessamin, cache folder and all
// made on the way.
TEST_F(CollectionFile, WithoutACacheFolderTheTemporaryFolderIsMadeForThePhrase) {
    if (TempTree::Exists("/kessamin")) GTEST_SKIP() << "/kessamin exists";
    TForm1& f = StoppedOnPhrase();
    win32seams::SetTempFolder("");
    const std::string cache = tree.home + "/.cache";
    ASSERT_FALSE(TempTree::Exists(cache));
    if (!TempTree::Exists(InProgram("2buttons"))) TempTree::MakeDir(InProgram("2buttons"));
    TempTree::WriteBytes(InProgram("2buttons/collection.txt"), "mine\r\n");
    graywick::FileClassWin32 holder;
    holder.Open(TempTree::Bs(InProgram("2buttons/collection.txt")).c_str(),
                graywick::ReadWriteExisting);
    // The Desktop's and the drive root's own folders cannot be made.
    FailCall(Call::MakeFolder, EACCES, 0, 2);

    ExpectBox(phrase + kSaved);
    f.Button5Click();
    holder.Close();
    EXPECT_EQ(TempTree::ReadBytes(cache + "/kessamin/2buttons/collection.txt"), phrase);
    EXPECT_EQ(Collection(), "mine\r\n");
    EXPECT_FALSE(TempTree::Exists(tree.desktop + "/kessamin"));
    EXPECT_FALSE(TempTree::Exists("/kessamin"));
}

// A phrase that only the temporary folder could take: when that folder is
// one the system empties at logout or restart, the message says so and names
// the file as the system writes it, in the user's own characters (pré, not
// the alias pr~1 the program knows the folder by); the user's lasting cache
// folder needs no such word.
class CollectionInTheTemporaryFolder : public CollectionFile,
                                       public ::testing::WithParamInterface<bool> {};

TEST_P(CollectionInTheTemporaryFolder, SaysSoAndWhereWhenTheFolderDoesNotLast) {
    if (TempTree::Exists("/kessamin")) GTEST_SKIP() << "/kessamin exists";
    const bool cacheTrusted = GetParam();
    TForm1& f = StoppedOnPhrase();
    OnlyTheTemporaryFolder only(tree, InProgram("2buttons/collection.txt"), "2buttons",
                                cacheTrusted);
    const std::string kept = only.keptFolder + "/collection.txt";
    if (cacheTrusted) {
        ExpectBox(phrase + kSaved);
    } else {
        dialogs.Expect(kTitle, phrase + kSaved + "\r\n" + kPassingFolderNote, vcl::SystemText{kept},
                       vcl::IDOK);
    }
    f.Button5Click();
    EXPECT_EQ(TempTree::ReadBytes(kept), phrase);
    EXPECT_FALSE(f.Button5.Enabled());
    for (const vcl::DialogRequest& box : dialogs.Shown()) {
        EXPECT_EQ(box.systemText.utf8.find("~1"), std::string::npos) << box.systemText.utf8;
    }
    EXPECT_FALSE(TempTree::Exists("/kessamin"));
}

INSTANTIATE_TEST_SUITE_P(Folders, CollectionInTheTemporaryFolder, ::testing::Bool(),
                         [](const auto& testInfo) {
                             return std::string(testInfo.param ? "LastingCache" : "RuntimeFolder");
                         });

// A failed append leaves the collection file as it was, so the next phrase
// starts on a line of its own.
struct AppendFailure {
    const char* name;
    Call call;
    int err;
    unsigned skip;  // calls of that kind that pass first (the probe's)
};

// Test names and messages show the case by its name.
void PrintTo(const AppendFailure& c, std::ostream* os) { *os << c.name; }

class CollectionAppendFailure : public CollectionFile,
                                public ::testing::WithParamInterface<AppendFailure> {};

TEST_P(CollectionAppendFailure, LeavesTheFileAsItWas) {
    TForm1& f = StoppedOnPhrase();
    TempTree::WriteBytes(InProgram("2buttons/collection.txt"), "old\r\n");
    FailCall(GetParam().call, GetParam().err, GetParam().skip, 1);

    ExpectBox(kSaveFailed);
    f.Button5Click();
    EXPECT_EQ(Collection(), "old\r\n");
    EXPECT_TRUE(f.Button5.Enabled());

    ExpectBox(phrase + kSaved);
    f.Button5Click();
    EXPECT_EQ(Collection(), "old\r\n" + phrase);
}

INSTANTIATE_TEST_SUITE_P(Cases, CollectionAppendFailure,
                         ::testing::Values(AppendFailure{"DiskFull", Call::Write, ENOSPC, 1},
                                           AppendFailure{"WriteIoError", Call::Write, EIO, 1},
                                           AppendFailure{"FlushIoError", Call::Flush, EIO, 0},
                                           AppendFailure{"SeekFails", Call::Seek, EIO, 0}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
