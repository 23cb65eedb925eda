// Opening, replacing and closing handles: what a failed open keeps, which
// modes create or refuse, and that a held file is refused to a second opener.
#include <cerrno>

#include "tests/support/file_test_support.h"
#include "graywick/file_class_win32.h"
#include "platform/win32/seams.h"

using graywick::FileClassWin32;
using graywick::FileOpenMode;

namespace {

using OpenModeTest = FileClassTest;

// Drives the open, reopen and close life of a FileClassWin32 object over files planted in a
// temporary folder. A refused open throws ErrOpen, which Thrown catches and returns, while nullopt
// stands for success. Name builds the path handed to Open, and LinuxPath the one used to plant or
// inspect the same file from outside. A file held by one object is refused to a second opener, so
// several tests use another Open as the probe for whether a handle was released. Block scopes
// matter for the same reason: leaving one runs the destructor that frees the file.
TEST_F(OpenModeTest, ModesOnAMissingFile) {
    struct Case {
        FileOpenMode mode;
        bool creates;
    };
    const Case cases[] = {
        {graywick::ReadWriteExisting, false},
        {graywick::ReadWriteAlways, true},
        {graywick::ReadExisting, false},
        {graywick::WriteExisting, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The mode number goes into the name, so a file created by one case cannot be found by a
        // later one that expects it missing.
        const std::string leaf = "missing" + std::to_string(c.mode) + ".txt";
        FileClassWin32 file;
        if (c.creates) {
            EXPECT_EQ(Thrown([&] { file.Open(Name(leaf).c_str(), c.mode); }), std::nullopt);
            EXPECT_EQ(file.Size(), 0u);
        } else {
            EXPECT_EQ(Thrown([&] { file.Open(Name(leaf).c_str(), c.mode); }), ErrOpen);
        }
        // Checked on disk as well, since a refused open must not leave an empty file behind.
        EXPECT_EQ(TempTree::Exists(LinuxPath(leaf)), c.creates);
    }
}

TEST_F(OpenModeTest, NoModeTruncatesAnExistingFile) {
    for (FileOpenMode mode : {graywick::ReadWriteExisting, graywick::ReadWriteAlways,
                              graywick::ReadExisting, graywick::WriteExisting}) {
        SCOPED_TRACE(static_cast<int>(mode));
        TempTree::WriteBytes(LinuxPath("kept.txt"), "abc\r\n");
        {
            // The inner scope ends before the bytes are read back, so the comparison sees the file
            // after the handle is gone.
            FileClassWin32 file;
            file.Open(Name("kept.txt").c_str(), mode);
            EXPECT_EQ(file.Size(), 5u);
        }
        EXPECT_EQ(TempTree::ReadBytes(LinuxPath("kept.txt")), "abc\r\n");
    }
}

TEST_F(OpenModeTest, UnknownModeIsRefused) {
    // The file exists, so ErrOpen can come from the mode value and not from a missing file.
    TempTree::WriteBytes(LinuxPath("a.txt"), "abc");
    for (int mode : {4, 5, 255}) {
        FileClassWin32 file;
        EXPECT_EQ(
            Thrown([&] { file.Open(Name("a.txt").c_str(), static_cast<FileOpenMode>(mode)); }),
            ErrOpen)
            << mode;
        EXPECT_EQ(file.Handle(), INVALID_HANDLE_VALUE);
    }
    EXPECT_FALSE(TempTree::Exists(LinuxPath("b.txt")));
}

TEST_F(OpenModeTest, AFolderIsNotAFile) {
    TempTree::MakeDir(LinuxPath("folder"));
    FileClassWin32 file;
    EXPECT_EQ(Thrown([&] { file.Open(Name("folder").c_str(), graywick::ReadExisting); }), ErrOpen);
    // The mode that creates missing files must not get past a folder of that name either.
    EXPECT_EQ(Thrown([&] { file.Open(Name("folder").c_str(), graywick::ReadWriteAlways); }),
              ErrOpen);
}

TEST_F(OpenModeTest, ForwardSlashesNameTheSameFile) {
    TempTree::MakeDir(LinuxPath("sub"));
    TempTree::WriteBytes(LinuxPath("sub/data1.txt"), "word\r\n");
    // Backslashes up to the temporary folder, forward slashes after it: both kinds in one path.
    const std::string mixed = TempTree::Bs(tree.temp) + "/sub/data1.txt";
    FileClassWin32 file;
    file.Open(mixed.c_str(), graywick::ReadWriteExisting);
    EXPECT_EQ(file.Size(), 6u);
    // The same file, named with backslashes, is now held.
    FileClassWin32 second;
    EXPECT_EQ(Thrown([&] { second.Open(Name("sub\\data1.txt").c_str(), graywick::ReadExisting); }),
              ErrOpen);
}

TEST_F(OpenModeTest, FailedOpenKeepsTheHandleHeldBefore) {
    TempTree::WriteBytes(LinuxPath("held.txt"), "");
    FileClassWin32 file;
    file.Open(Name("held.txt").c_str(), graywick::ReadWriteExisting);
    // The value to compare against after each failed open; an Open that closed the old handle
    // first would lose it.
    const HANDLE before = file.Handle();

    struct Case {
        const char* what;
        std::function<void()> open;
    };
    // The cases fail for different reasons: an unusable name, a missing file, an unknown mode and
    // a system refusal. None may disturb the held handle.
    const Case cases[] = {
        {"empty name", [&] { file.Open("", graywick::ReadWriteAlways); }},
        {"null name", [&] { file.Open(nullptr, graywick::ReadWriteAlways); }},
        {"only backslashes", [&] { file.Open("\\\\", graywick::ReadWriteAlways); }},
        {"missing file", [&] { file.Open(Name("none.txt").c_str(), graywick::ReadExisting); }},
        {"mode 4", [&] { file.Open(Name("none.txt").c_str(), static_cast<FileOpenMode>(4)); }},
        {"denied",
         [&] {
             // Planned inside the action so the earlier cases run without it. This case is last,
             // and no open follows it in the test.
             win32seams::FailCall(win32seams::Call::Open, EACCES);
             file.Open(Name("other.txt").c_str(), graywick::ReadWriteAlways);
         }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Thrown(c.open), ErrOpen) << c.what;
        EXPECT_EQ(file.Handle(), before) << c.what;
    }
    // Still open and usable.
    file.Write("ok", 2);
    file.Close();
    // The two bytes went through the original handle, which shows it still worked and was not
    // merely the same number.
    EXPECT_EQ(TempTree::ReadBytes(LinuxPath("held.txt")), "ok");
    EXPECT_FALSE(TempTree::Exists(LinuxPath("other.txt")));
}

TEST_F(OpenModeTest, SecondOpenerIsRefusedWhileTheFileIsHeld) {
    TempTree::WriteBytes(LinuxPath("shared.txt"), "x");
    FileClassWin32 first;
    first.Open(Name("shared.txt").c_str(), graywick::ReadExisting);
    FileClassWin32 second;
    // Even two readers may not share the file: the holder opened it with ReadExisting, and that
    // mode is refused too.
    for (FileOpenMode mode : {graywick::ReadWriteExisting, graywick::ReadWriteAlways,
                              graywick::ReadExisting, graywick::WriteExisting}) {
        EXPECT_EQ(Thrown([&] { second.Open(Name("shared.txt").c_str(), mode); }), ErrOpen);
    }
    // The same object opening the file again is refused the same way.
    EXPECT_EQ(Thrown([&] { first.Open(Name("shared.txt").c_str(), graywick::ReadExisting); }),
              ErrOpen);

    // Nothing but this close changes before the next attempt, so its success ties the refusals
    // above to the held handle.
    first.Close();
    EXPECT_EQ(Thrown([&] { second.Open(Name("shared.txt").c_str(), graywick::ReadExisting); }),
              std::nullopt);
}

TEST_F(OpenModeTest, ReopeningReleasesTheOldFile) {
    TempTree::WriteBytes(LinuxPath("a.txt"), "a");
    TempTree::WriteBytes(LinuxPath("b.txt"), "bb");
    FileClassWin32 file;
    file.Open(Name("a.txt").c_str(), graywick::ReadExisting);
    file.Open(Name("b.txt").c_str(), graywick::ReadExisting);
    // Size 2 belongs to b.txt, so the object has moved to the new file; opening a.txt elsewhere
    // then shows the old one was let go.
    EXPECT_EQ(file.Size(), 2u);
    FileClassWin32 other;
    EXPECT_EQ(Thrown([&] { other.Open(Name("a.txt").c_str(), graywick::ReadExisting); }),
              std::nullopt);
}

TEST_F(OpenModeTest, CloseTwiceAndDestructorRelease) {
    TempTree::WriteBytes(LinuxPath("c.txt"), "c");
    {
        FileClassWin32 file;
        file.Open(Name("c.txt").c_str(), graywick::ReadExisting);
        file.Close();
        EXPECT_EQ(file.Handle(), INVALID_HANDLE_VALUE);
        // Taken after the first close, so an equal count shows that the second Close made no
        // system call.
        const unsigned closes = win32seams::CallCount(win32seams::Call::Close);
        EXPECT_EQ(Thrown([&] { file.Close(); }), std::nullopt);
        EXPECT_EQ(win32seams::CallCount(win32seams::Call::Close), closes);

        // Left open on purpose: the end of the block is what must release it, or the open below
        // would get ErrOpen.
        FileClassWin32 scoped;
        scoped.Open(Name("c.txt").c_str(), graywick::ReadExisting);
    }
    FileClassWin32 after;
    EXPECT_EQ(Thrown([&] { after.Open(Name("c.txt").c_str(), graywick::ReadExisting); }),
              std::nullopt);
}

TEST_F(OpenModeTest, AFailingCloseStillReleasesTheObject) {
    TempTree::WriteBytes(LinuxPath("d.txt"), "d");
    FileClassWin32 file;
    file.Open(Name("d.txt").c_str(), graywick::ReadExisting);
    // Close swallows this system error and still forgets the handle, unlike LogClass::Close, which
    // throws and keeps it.
    win32seams::FailCall(win32seams::Call::Close, EIO);
    EXPECT_EQ(Thrown([&] { file.Close(); }), std::nullopt);
    EXPECT_EQ(file.Handle(), INVALID_HANDLE_VALUE);
}

TEST_F(OpenModeTest, LockFailureIsAnOpenFailure) {
    TempTree::WriteBytes(LinuxPath("e.txt"), "e");
    // Opening also takes a lock, and failing to get it surfaces as ErrOpen like other refused
    // opens.
    win32seams::FailCall(win32seams::Call::Lock, EAGAIN);
    FileClassWin32 file;
    EXPECT_EQ(Thrown([&] { file.Open(Name("e.txt").c_str(), graywick::ReadExisting); }), ErrOpen);
}

}  // namespace
