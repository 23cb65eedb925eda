// Failures injected through the seams, and the ones the system gives.
#include "platform/win32/seams.h"
#include "platform/win32/win32.h"
#include "tests/support/temp_tree.h"
#include "tests/support/win32_helpers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using win32seams::Call;

// Plans failures at the seams beneath the win32 calls and checks what reaches the caller: the
// errno through GetLastError, cleared byte counts, and files and positions left alone. FailCall
// arms a failure for one kind of call, CallCount tells how many such calls were made, and
// ClearFailures drops both the plans and the counts, so setup calls have to come before arming.
// The last test uses a real system limit in a child process instead.
class FileErrorsTest : public ::testing::Test {
protected:
    TempTree tree;
    std::string file = tree.program + "/words.txt";
    // Built from file, which is built from tree, so the three members must keep this order.
    std::string name = TempTree::Bs(file);
};

// Each call, made to fail, reports the planned errno and leaves the files as
// they were.
TEST_F(FileErrorsTest, PlannedFailureLeavesFilesUntouched) {
    const std::string other = TempTree::Bs(tree.program + "/other.txt");
    const std::string folder = TempTree::Bs(tree.program + "/folder");
    struct Case {
        Call call;
        const char* what;
        std::function<bool(HANDLE)> run;  // true: the call reported failure
    };
    // The lock row opens a file that is not there yet: the open makes it, the lock then fails, and
    // the new file has to be gone again. In the read and write rows the count starts at 9, so a 0
    // can only come from the call.
    const Case cases[] = {
        {Call::Open, "open",
         [&](HANDLE) { return OpenFile(other, kReadWrite, OPEN_ALWAYS) == INVALID_HANDLE_VALUE; }},
        {Call::Lock, "lock",
         [&](HANDLE) { return OpenFile(other, kReadWrite, OPEN_ALWAYS) == INVALID_HANDLE_VALUE; }},
        {Call::Read, "read",
         [](HANDLE h) {
             char buffer[4];
             DWORD got = 9;
             return !ReadFile(h, buffer, 4, &got, nullptr) && got == 0;
         }},
        {Call::Write, "write",
         [](HANDLE h) {
             DWORD put = 9;
             return !WriteFile(h, "more", 4, &put, nullptr) && put == 0;
         }},
        {Call::Size, "size", [](HANDLE h) { return GetFileSize(h, nullptr) == INVALID_FILE_SIZE; }},
        {Call::Seek, "seek",
         [](HANDLE h) {
             return SetFilePointer(h, 1, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER;
         }},
        {Call::Truncate, "truncate", [](HANDLE h) { return !SetEndOfFile(h); }},
        {Call::Flush, "flush", [](HANDLE h) { return !FlushFileBuffers(h); }},
        {Call::Delete, "delete", [&](HANDLE) { return !DeleteFileA(name.c_str()); }},
        {Call::Rename, "rename",
         [&](HANDLE) {
             return !MoveFileExA(name.c_str(), other.c_str(), MOVEFILE_REPLACE_EXISTING);
         }},
        {Call::MakeFolder, "make folder",
         [&](HANDLE) { return !CreateDirectoryA(folder.c_str(), nullptr); }},
        {Call::Stat, "stat",
         [&](HANDLE) { return GetFileAttributesA(name.c_str()) == INVALID_FILE_ATTRIBUTES; }},
        {Call::Stat, "stat with size and time",
         [&](HANDLE) {
             WIN32_FILE_ATTRIBUTE_DATA data{};
             return !GetFileAttributesExA(name.c_str(), GetFileExInfoStandard, &data);
         }},
    };
    for (const Case& c : cases) {
        for (const int err : {ENOSPC, EIO, EACCES}) {
            SCOPED_TRACE(testing::Message() << c.what << " errno " << err);
            TempTree::WriteBytes(file, "data");
            HandleGuard handle(OpenFile(name, kReadWrite, OPEN_EXISTING));
            ASSERT_TRUE(handle.valid());
            // Position 2 lies inside the four bytes, so a truncate that went through would leave
            // "da", and a seek that went through would leave position 1.
            SetFilePointer(handle.get(), 2, nullptr, FILE_BEGIN);
            // Taken after the setup, whose own open and seek are counted too.
            const unsigned before = win32seams::CallCount(c.call);

            win32seams::FailCall(c.call, err);
            errno = 0;
            EXPECT_TRUE(c.run(handle.get()));
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(err));
            EXPECT_EQ(errno, err);
            // Exactly one more: a failed call is not tried again.
            EXPECT_EQ(win32seams::CallCount(c.call), before + 1);

            // For the seek row this is the same kind of call that just failed. It goes through
            // because a plan without further arguments covers one call.
            EXPECT_EQ(SetFilePointer(handle.get(), 0, nullptr, FILE_CURRENT), 2u)
                << "the position stays";
            EXPECT_EQ(TempTree::ReadBytes(file), "data");
            EXPECT_EQ(TempTree::List(tree.program), std::vector<std::string>{"words.txt"})
                << "nothing made, moved or removed";
            win32seams::ClearFailures();
            ::unlink(file.c_str());
            ::unlink((tree.program + "/other.txt").c_str());
            ::rmdir((tree.program + "/folder").c_str());
        }
    }
}

// close(2) releases the descriptor even when it reports an error; an
// injected failure does the same, so the file is no longer held.
TEST_F(FileErrorsTest, FailedCloseReportsTheErrorAndStillReleasesTheFile) {
    for (const int err : {ENOSPC, EIO, EACCES}) {
        SCOPED_TRACE(testing::Message() << "errno " << err);
        const HANDLE handle = OpenFile(name, kReadWrite, OPEN_ALWAYS);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        win32seams::FailCall(Call::Close, err);
        EXPECT_FALSE(CloseHandle(handle));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(err));
        // A descriptor still held would keep its lock, and this open would be refused.
        HandleGuard again(OpenFile(name, kReadWrite, OPEN_EXISTING));
        EXPECT_TRUE(again.valid()) << "the file is free for the next opener";
        win32seams::ClearFailures();
    }
}

TEST_F(FileErrorsTest, SkipAndTimesChooseWhichCallsFail) {
    HandleGuard handle(OpenFile(name, kReadWrite, OPEN_ALWAYS));
    ASSERT_TRUE(handle.valid());
    const auto writes = [&] {
        DWORD put = 0;
        return WriteFile(handle.get(), "x", 1, &put, nullptr) != FALSE;
    };
    win32seams::ClearFailures();
    // Skip 1, then fail 2: of four writes the first and the last go through.
    win32seams::FailCall(Call::Write, ENOSPC, 1, 2);
    EXPECT_TRUE(writes());
    EXPECT_FALSE(writes());
    EXPECT_FALSE(writes());
    EXPECT_TRUE(writes());
    EXPECT_EQ(win32seams::CallCount(Call::Write), 4u) << "failed calls count too";

    // Zero times means that the failure lasts until it is cleared.
    win32seams::FailCall(Call::Write, EIO, 0, 0);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(writes()) << "without end";
    win32seams::ClearFailures();
    EXPECT_EQ(win32seams::CallCount(Call::Write), 0u);
    EXPECT_TRUE(writes());
    // Of ten writes three went through, and the failed ones add no byte.
    EXPECT_EQ(TempTree::ReadBytes(file), "xxx");
}

TEST_F(FileErrorsTest, FailedLockOnAFileItMadeRemovesTheFile) {
    win32seams::FailCall(Call::Lock, EIO);
    EXPECT_EQ(OpenFile(name, kReadWrite, OPEN_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(TempTree::Exists(file));

    // The lock held by someone else: the file is theirs and stays.
    win32seams::FailCall(Call::Lock, EWOULDBLOCK);
    // CREATE_NEW gets as far as the lock because the first half removed the file; otherwise it
    // would stop at EEXIST.
    EXPECT_EQ(OpenFile(name, kReadWrite, CREATE_NEW), INVALID_HANDLE_VALUE);
    EXPECT_TRUE(TempTree::Exists(file));
}

// A write the system cuts short (here at the file size limit) reports the
// bytes that did reach the file.
TEST_F(FileErrorsTest, ShortWriteReportsWhatItWrote) {
    // The size limit is lowered in a child, since it holds for a whole process and a lowered hard
    // limit can't be raised again without privilege.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ ends the process; ignored, it lets the write fail with EFBIG instead.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{10, 10};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        HANDLE handle = OpenFile(name, kReadWrite, OPEN_ALWAYS);
        DWORD put = 0;
        // The system takes 10 of the 20 bytes without an error; EFBIG comes from a further write
        // for the rest. The child then leaves by _exit, so it runs no destructors or exit handlers
        // that belong to the parent.
        const BOOL ok = WriteFile(handle, "0123456789abcdefghij", 20, &put, nullptr);
        const bool expected = !ok && put == 10 && GetLastError() == static_cast<DWORD>(EFBIG);
        ::_exit(expected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(TempTree::ReadBytes(file), "0123456789");
}

}  // namespace
