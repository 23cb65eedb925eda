// Reading, writing, sizing and seeking an open file, and the error code each
// system failure surfaces as.
#include <cerrno>
#include <cstring>

#include "tests/support/file_test_support.h"
#include "graywick/file_class_win32.h"
#include "platform/win32/seams.h"

using graywick::FileClassWin32;
using graywick::SeekOrigin;
using win32seams::Call;

namespace {

// Puts one open handle through reads, writes, seeks, sizing, flushing and truncation, and checks
// the error code thrown for a refusal or system failure. SetUp plants ten bytes, where the digit
// equals its offset, and opens them for reading and writing at position 0. Tests work through the
// shared file object, then call ReadAll, which closes it before reading the bytes back, so the
// object needs another Open to be used after that. Thrown runs an action and returns the code it
// threw, or nullopt if it threw nothing.
class FileIoTest : public FileClassTest {
protected:
    void SetUp() override {
        TempTree::WriteBytes(LinuxPath("f.txt"), "0123456789");
        file.Open(Name("f.txt").c_str(), graywick::ReadWriteExisting);
    }
    std::string ReadAll() {
        file.Close();
        return TempTree::ReadBytes(LinuxPath("f.txt"));
    }

    FileClassWin32 file;
};

TEST_F(FileIoTest, ReadAtEndIsNotAnErrorButAShortReadIs) {
    // Ten dashes and a terminator, so a read at the end that stored even one byte would show in
    // the string compare.
    char buffer[11] = "----------";
    file.Seek(graywick::FromEnd, 0);
    EXPECT_EQ(Thrown([&] { file.Read(buffer, 10); }), std::nullopt);
    EXPECT_STREQ(buffer, "----------");

    // From offset 6 just four bytes are left, so a request for ten comes up short and throws,
    // while the read at offset 10 found none and passed.
    file.Seek(graywick::FromBegin, 6);
    EXPECT_EQ(Thrown([&] { file.Read(buffer, 10); }), ErrRead);

    file.Seek(graywick::FromBegin, 0);
    file.Read(buffer, 10);
    EXPECT_EQ(std::string(buffer, 10), "0123456789");
}

TEST_F(FileIoTest, SeekOriginsCountFromCurrentBeginAndEnd) {
    char byte = 0;
    file.Seek(graywick::FromBegin, 2);
    // 2 + 3 = 5, and reading that one byte moves the position on to 6.
    file.Seek(graywick::FromCurrent, 3);  // origin 0 is the current position
    file.Read(&byte, 1);
    EXPECT_EQ(byte, '5');
    // 10 - 2 = 8; the read then leaves the position at 9, which is why -9 below lands on offset 0.
    file.Seek(graywick::FromEnd, -2);
    file.Read(&byte, 1);
    EXPECT_EQ(byte, '8');
    file.Seek(graywick::FromCurrent, -9);
    file.Read(&byte, 1);
    EXPECT_EQ(byte, '0');
}

TEST_F(FileIoTest, UnknownOriginIsRefusedBeforeTheFileIsTouched) {
    for (int origin : {3, 4, 255}) {
        // Counted before the attempt, so an equal count afterwards proves the origin was rejected
        // without a system seek.
        const unsigned seeks = win32seams::CallCount(Call::Seek);
        EXPECT_EQ(Thrown([&] { file.Seek(static_cast<SeekOrigin>(origin), 0); }), ErrBadArgument)
            << origin;
        EXPECT_EQ(win32seams::CallCount(Call::Seek), seeks);
    }
}

TEST_F(FileIoTest, SeekBeforeTheStartFails) {
    EXPECT_EQ(Thrown([&] { file.Seek(graywick::FromBegin, -1); }), ErrSeek);
}

TEST_F(FileIoTest, WriteAfterSeekToEndAppends) {
    file.Seek(graywick::FromEnd, 0);
    file.Write("AB\r\n", 4);
    // 10 + 4 = 14: the carriage return and line feed are stored as two bytes, with no translation.
    EXPECT_EQ(file.Size(), 14u);
    EXPECT_EQ(ReadAll(), "0123456789AB\r\n");
}

TEST_F(FileIoTest, WriteAtTheStartOverwritesInPlace) {
    file.Write("xy", 2);
    EXPECT_EQ(ReadAll(), "xy23456789");
}

TEST_F(FileIoTest, TruncateCutsAtThePosition) {
    // Position 4 keeps offsets 0 to 3.
    file.Seek(graywick::FromBegin, 4);
    file.Truncate();
    EXPECT_EQ(file.Size(), 4u);
    file.Flush();
    EXPECT_EQ(ReadAll(), "0123");
}

TEST_F(FileIoTest, SystemFailuresSurfaceAsTheirCodes) {
    char buffer[10] = {};
    struct Case {
        const char* what;
        Call call;
        int err;
        std::function<void()> action;
        ErrorCodeNum expected;
    };
    const Case cases[] = {
        {"disk full", Call::Write, ENOSPC, [&] { file.Write("abc", 3); }, ErrWrite},
        {"write I/O error", Call::Write, EIO, [&] { file.Write("abc", 3); }, ErrWrite},
        {"read I/O error", Call::Read, EIO, [&] { file.Read(buffer, 10); }, ErrRead},
        {"size", Call::Size, EIO, [&] { file.Size(); }, ErrSize},
        {"seek", Call::Seek, EIO, [&] { file.Seek(graywick::FromEnd, 0); }, ErrSeek},
        {"flush", Call::Flush, EIO, [&] { file.Flush(); }, ErrWrite},
        {"flush disk full", Call::Flush, ENOSPC, [&] { file.Flush(); }, ErrWrite},
        {"truncate", Call::Truncate, EIO, [&] { file.Truncate(); }, ErrWrite},
    };
    for (const Case& c : cases) {
        // The failure is planned right before its action and cleared right after, so it cannot
        // reach the next case or the final ReadAll.
        win32seams::FailCall(c.call, c.err);
        EXPECT_EQ(Thrown(c.action), c.expected) << c.what;
        win32seams::ClearFailures();
    }
    // The file is untouched by the failed calls.
    EXPECT_EQ(ReadAll(), "0123456789");
}

TEST_F(FileIoTest, AClosedObjectFailsEveryOperation) {
    file.Close();
    char buffer[4] = {};
    EXPECT_EQ(Thrown([&] { file.Read(buffer, 4); }), ErrRead);
    EXPECT_EQ(Thrown([&] { file.Write("abcd", 4); }), ErrWrite);
    EXPECT_EQ(Thrown([&] { file.Size(); }), ErrSize);
    EXPECT_EQ(Thrown([&] { file.Seek(graywick::FromBegin, 0); }), ErrSeek);
    EXPECT_EQ(Thrown([&] { file.Flush(); }), ErrWrite);
    EXPECT_EQ(Thrown([&] { file.Truncate(); }), ErrWrite);
}

TEST_F(FileIoTest, ReadOnlyAndWriteOnlyHandlesRefuseTheOtherDirection) {
    file.Close();
    char buffer[4] = {};
    file.Open(Name("f.txt").c_str(), graywick::ReadExisting);
    EXPECT_EQ(Thrown([&] { file.Write("abcd", 4); }), ErrWrite);
    file.Close();
    file.Open(Name("f.txt").c_str(), graywick::WriteExisting);
    EXPECT_EQ(Thrown([&] { file.Read(buffer, 4); }), ErrRead);
    // Neither refused call may have changed the bytes.
    EXPECT_EQ(ReadAll(), "0123456789");
}

}  // namespace
