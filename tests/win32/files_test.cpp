// The file calls on real files in a fresh tree.
#include "platform/win32/win32.h"
#include "tests/support/temp_tree.h"
#include "tests/support/win32_helpers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the file and folder calls against real files in a fresh temporary tree and checks both
// sides: the result with GetLastError, and the bytes, names or modes found on disk. Calls get
// backslash names made with TempTree::Bs, while the checks use the same paths with slashes. Last
// errors are compared with errno values, not with Win32 codes. An open file is held against other
// openers until its handle is closed, so several tests open handles in an inner block and look at
// the file after it. Reads, writes and truncation all work at the handle's one position.
class FilesTest : public ::testing::Test {
protected:
    TempTree tree;
    std::string file = tree.program + "/words.txt";
    std::string name = TempTree::Bs(file);

    // One read of at most count bytes from the current position, cut to what arrived; a longer
    // file is not read to its end. It uses EXPECT because ASSERT can't be used in a function that
    // returns a value.
    std::string ReadAll(HANDLE handle, DWORD count = 64) {
        std::string bytes(count, '\0');
        DWORD got = 0;
        EXPECT_TRUE(ReadFile(handle, bytes.data(), count, &got, nullptr));
        bytes.resize(got);
        return bytes;
    }
    void Write(HANDLE handle, const std::string& bytes) {
        DWORD put = 0;
        ASSERT_TRUE(
            WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr));
        ASSERT_EQ(put, bytes.size());
    }
};

TEST_F(FilesTest, SecondOpenerIsRefusedWhileTheFirstHoldsTheFile) {
    TempTree::WriteBytes(file, "abc");
    HANDLE first = OpenFile(name, kReadWrite, OPEN_EXISTING);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);

    // In this process, whatever the access asked for.
    for (DWORD access : {kReadWrite, GENERIC_READ, GENERIC_WRITE}) {
        // Record locks of fcntl(2) belong to a process and would let this second opener in, so the
        // refusal has to come from a lock tied to the open file.
        HandleGuard second(OpenFile(name, access, OPEN_ALWAYS));
        EXPECT_FALSE(second.valid()) << access;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(EWOULDBLOCK));
    }
    // And in another process.
    const pid_t child = ::fork();
    // The child inherits the first handle, but its own open is a new one and must be refused as
    // well. It answers through its exit code, 0 for refused.
    ASSERT_GE(child, 0);
    if (child == 0) {
        HANDLE other = OpenFile(name, GENERIC_READ, OPEN_EXISTING);
        ::_exit(other == INVALID_HANDLE_VALUE ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "other process got the file";

    // The child has ended by now, so its inherited copy can't keep the file held.
    ASSERT_TRUE(CloseHandle(first));
    HandleGuard again(OpenFile(name, GENERIC_READ, OPEN_EXISTING));
    EXPECT_TRUE(again.valid()) << "closing gives the file free";
    EXPECT_EQ(TempTree::ReadBytes(file), "abc") << "a refused opener changes nothing";
}

TEST_F(FilesTest, FolderIsRefused) {
    for (DWORD access : {GENERIC_READ, kReadWrite}) {
        // open(2) lets a folder be opened for reading, so for GENERIC_READ the system gives no
        // error by itself.
        for (DWORD disposition : {OPEN_EXISTING, OPEN_ALWAYS}) {
            HandleGuard handle(OpenFile(TempTree::Bs(tree.program), access, disposition));
            EXPECT_FALSE(handle.valid()) << access << " " << disposition;
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(EISDIR));
        }
    }
    EXPECT_FALSE(DeleteFileA(TempTree::Bs(tree.desktop).c_str()));
    EXPECT_TRUE(TempTree::Exists(tree.desktop));
}

TEST_F(FilesTest, NoAccessOrUnknownDispositionFailsAndMakesNothing) {
    struct Case {
        DWORD access;
        DWORD disposition;
    };
    // The arguments have to be checked before anything is opened: a pair such as no access with
    // CREATE_NEW would otherwise leave an empty file behind.
    for (const Case c : {Case{0, OPEN_ALWAYS}, Case{0, CREATE_NEW}, Case{0x1, OPEN_ALWAYS},
                         Case{kReadWrite, 0}, Case{kReadWrite, 5}, Case{GENERIC_READ, 99}}) {
        HandleGuard handle(OpenFile(name, c.access, c.disposition));
        EXPECT_FALSE(handle.valid()) << c.access << " " << c.disposition;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(EINVAL));
        EXPECT_FALSE(TempTree::Exists(file));
    }
    EXPECT_EQ(CreateFileA(nullptr, kReadWrite, 0, nullptr, OPEN_ALWAYS, 0, nullptr),
              INVALID_HANDLE_VALUE);
}

TEST_F(FilesTest, DispositionsOnMissingAndExistingFiles) {
    struct Case {
        DWORD disposition;
        bool exists;
        bool opens;
        int err;
        const char* after;  // content afterwards, null: no file
    };
    // With a file present, OPEN_ALWAYS keeps "old", CREATE_ALWAYS empties it and CREATE_NEW
    // refuses with EEXIST. A row that opens must have non-null content, because a std::string is
    // built from it below.
    const Case cases[] = {
        {OPEN_EXISTING, false, false, ENOENT, nullptr},
        {OPEN_EXISTING, true, true, 0, "old"},
        {OPEN_ALWAYS, false, true, 0, ""},
        {OPEN_ALWAYS, true, true, 0, "old"},
        {CREATE_NEW, false, true, 0, ""},
        {CREATE_NEW, true, false, EEXIST, "old"},
        {CREATE_ALWAYS, false, true, 0, ""},
        {CREATE_ALWAYS, true, true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "disposition " << c.disposition << " exists " << c.exists);
        ::unlink(file.c_str());
        if (c.exists) TempTree::WriteBytes(file, "old");
        {
            HandleGuard handle(OpenFile(name, kReadWrite, c.disposition));
            EXPECT_EQ(handle.valid(), c.opens);
            if (!c.opens) {
                EXPECT_EQ(GetLastError(), static_cast<DWORD>(c.err));
            } else {
                EXPECT_EQ(GetFileSize(handle.get(), nullptr), std::string(c.after).size());
            }
        }
        if (c.after == nullptr) {
            EXPECT_FALSE(TempTree::Exists(file));
        } else {
            EXPECT_EQ(TempTree::ReadBytes(file), c.after);
        }
    }
}

TEST_F(FilesTest, ReadReportsWhatTheFileHeld) {
    TempTree::WriteBytes(file, "abcd");
    HandleGuard handle(OpenFile(name, GENERIC_READ, OPEN_EXISTING));
    ASSERT_TRUE(handle.valid());
    char buffer[10] = {};
    DWORD got = 99;
    ASSERT_TRUE(ReadFile(handle.get(), buffer, 10, &got, nullptr));
    EXPECT_EQ(got, 4u);
    EXPECT_EQ(std::string(buffer, got), "abcd");
    got = 99;
    // The first read used up all four bytes, so this one succeeds with 0 bytes. Callers find the
    // end by the count, not by a failure.
    ASSERT_TRUE(ReadFile(handle.get(), buffer, 10, &got, nullptr)) << "end of file is no error";
    EXPECT_EQ(got, 0u);

    DWORD put = 99;
    EXPECT_FALSE(WriteFile(handle.get(), "x", 1, &put, nullptr)) << "opened for reading only";
    EXPECT_EQ(put, 0u);
    EXPECT_EQ(TempTree::ReadBytes(file), "abcd");
}

TEST_F(FilesTest, SeekingBeyondTheEndAndBeforeTheStart) {
    HandleGuard handle(OpenFile(name, kReadWrite, OPEN_ALWAYS));
    ASSERT_TRUE(handle.valid());
    Write(handle.get(), "abc");

    EXPECT_EQ(SetFilePointer(handle.get(), 5, nullptr, FILE_BEGIN), 5u);
    // Three bytes are there already; Z goes to offset 5, which makes the file six bytes long and
    // the position 6.
    Write(handle.get(), "Z");
    // The length is given because the text holds zero bytes.
    EXPECT_EQ(TempTree::ReadBytes(file), std::string("abc\0\0Z", 6)) << "the gap reads as zeros";

    EXPECT_EQ(SetFilePointer(handle.get(), -2, nullptr, FILE_CURRENT), 4u);
    // From 4, five back is -1. From the end at 6, seven back is -1 as well, and 3 is no known
    // starting point.
    EXPECT_EQ(SetFilePointer(handle.get(), -5, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EINVAL));
    EXPECT_EQ(SetFilePointer(handle.get(), -7, nullptr, FILE_END), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(SetFilePointer(handle.get(), 0, nullptr, 3), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(SetFilePointer(handle.get(), 0, nullptr, FILE_CURRENT), 4u)
        << "a refused move leaves the position";
    // Offsets 4 and 5 are left: the last byte of the gap and Z.
    EXPECT_EQ(ReadAll(handle.get()), std::string("\0Z", 2));
}

TEST_F(FilesTest, SeekToTheEndAppends) {
    TempTree::WriteBytes(file, "one\r\n");
    HandleGuard handle(OpenFile(name, kReadWrite, OPEN_ALWAYS));
    ASSERT_TRUE(handle.valid());
    EXPECT_EQ(SetFilePointer(handle.get(), 0, nullptr, FILE_END), 5u);
    Write(handle.get(), "two\r\n");
    EXPECT_EQ(GetFileSize(handle.get(), nullptr), 10u);
    EXPECT_EQ(TempTree::ReadBytes(file), "one\r\ntwo\r\n");
}

TEST_F(FilesTest, SetEndOfFileCutsAtThePosition) {
    TempTree::WriteBytes(file, "abcdef");
    HandleGuard handle(OpenFile(name, kReadWrite, OPEN_EXISTING));
    ASSERT_TRUE(handle.valid());
    // Bytes 0 and 1 lie before the position and stay; the rest goes.
    SetFilePointer(handle.get(), 2, nullptr, FILE_BEGIN);
    ASSERT_TRUE(SetEndOfFile(handle.get()));
    EXPECT_TRUE(FlushFileBuffers(handle.get()));
    EXPECT_EQ(TempTree::ReadBytes(file), "ab");
}

TEST_F(FilesTest, PositionsAndSizesBeyondFourGigabytes) {
    HandleGuard handle(OpenFile(name, kReadWrite, OPEN_ALWAYS));
    ASSERT_TRUE(handle.valid());
    LONG high = 1;  // 4 GiB + 16, a sparse file
    // The offset is 4294967296 + 16. The low half is the result, and the high half comes back
    // through the same variable.
    ASSERT_EQ(SetFilePointer(handle.get(), 16, &high, FILE_BEGIN), 16u);
    EXPECT_EQ(high, 1);
    // Beyond the end, SetEndOfFile lengthens the file instead of cutting it, and no data has to be
    // written.
    ASSERT_TRUE(SetEndOfFile(handle.get()));

    DWORD sizeHigh = 0;
    EXPECT_EQ(GetFileSize(handle.get(), &sizeHigh), 16u);
    EXPECT_EQ(sizeHigh, 1u);
    EXPECT_EQ(GetFileSize(handle.get(), nullptr), 16u) << "the low part alone";

    EXPECT_EQ(SetFilePointer(handle.get(), 0, nullptr, FILE_BEGIN), 0u);
    // The low half, 16, would look like a valid position, so the call fails with EOVERFLOW
    // instead, and the position stays at 0.
    EXPECT_EQ(SetFilePointer(handle.get(), 0, nullptr, FILE_END), INVALID_SET_FILE_POINTER)
        << "without the high part a position past 4 GiB cannot be told";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EOVERFLOW));
    EXPECT_EQ(SetFilePointer(handle.get(), 0, nullptr, FILE_CURRENT), 0u);
}

TEST_F(FilesTest, BackslashNamesReachTheSystemWithSlashes) {
    const std::string sub = TempTree::Bs(tree.program) + "\\sub";
    ASSERT_TRUE(CreateDirectoryA(sub.c_str(), nullptr));
    EXPECT_EQ(GetFileAttributesA(sub.c_str()), FILE_ATTRIBUTE_DIRECTORY);
    {
        // The file has to land in the folder sub, not in the program folder as one file with
        // backslashes in its name.
        HandleGuard handle(OpenFile(sub + "\\a.txt", kReadWrite, CREATE_NEW));
        ASSERT_TRUE(handle.valid());
        Write(handle.get(), "x");
    }
    EXPECT_EQ(TempTree::ReadBytes(tree.program + "/sub/a.txt"), "x");
    EXPECT_EQ(GetFileAttributesA((sub + "\\a.txt").c_str()), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(MoveFileExA((sub + "\\a.txt").c_str(), (sub + "\\b.txt").c_str(), 0));
    EXPECT_EQ(TempTree::List(tree.program + "/sub"), std::vector<std::string>{"b.txt"});
    ASSERT_TRUE(DeleteFileA((sub + "\\b.txt").c_str()));
    EXPECT_TRUE(TempTree::List(tree.program + "/sub").empty());
    EXPECT_EQ(GetFileAttributesA((sub + "\\b.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOENT));
}

// The size and last write time of a file, as FILETIME counts (100 ns steps
// since 1601); a folder has its attribute; nothing there is ENOENT.
TEST_F(FilesTest, AttributesWithSizeAndWriteTime) {
    TempTree::WriteBytes(file, std::string(5000, 'x'));
    // The access time is left as it is; only the write time is set, with nanoseconds that don't
    // divide by 100.
    const timespec times[2] = {{0, UTIME_OMIT}, {1700000000, 123456789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExA(name.c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_EQ(data.nFileSizeLow, 5000u);
    // Widened first, because shifting a 32-bit value by 32 is undefined.
    const std::uint64_t written = (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                                  data.ftLastWriteTime.dwLowDateTime;
    // 116444736000000000 is the time from 1601 to 1970 in 100 ns steps. The 1700000000 seconds add
    // ten million steps each, and 123456789 ns give 1234567 whole steps; the last 89 ns are
    // dropped.
    EXPECT_EQ(written, 116444736000000000ull + 1700000000ull * 10000000ull + 1234567ull);

    ASSERT_TRUE(
        GetFileAttributesExA(TempTree::Bs(tree.program).c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);

    EXPECT_FALSE(GetFileAttributesExA((name + ".none").c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOENT));
    EXPECT_FALSE(GetFileAttributesExA(name.c_str(), GetFileExInfoStandard, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EINVAL));
}

TEST_F(FilesTest, CreateDirectoryMakesOneLevel) {
    const std::string deep = TempTree::Bs(tree.program) + "\\a\\b";
    // The folder a is absent, so making b fails, and a is not made on the way.
    EXPECT_FALSE(CreateDirectoryA(deep.c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOENT));
    EXPECT_FALSE(TempTree::Exists(tree.program + "/a"));

    // With mask 022 a requested 0777 becomes 0755. The mask belongs to the whole process, so it is
    // put back right after the call.
    const mode_t umaskWas = ::umask(022);
    EXPECT_TRUE(CreateDirectoryA((TempTree::Bs(tree.program) + "\\a").c_str(), nullptr));
    ::umask(umaskWas);
    struct stat made {};
    ASSERT_EQ(::stat((tree.program + "/a").c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0755u);
    EXPECT_FALSE(CreateDirectoryA((TempTree::Bs(tree.program) + "\\a").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EEXIST));
}

TEST_F(FilesTest, MoveReplacesOnlyWhenAsked) {
    const std::string target = tree.program + "/target.txt";
    TempTree::WriteBytes(file, "new");
    TempTree::WriteBytes(target, "old");
    const std::string targetName = TempTree::Bs(target);

    // rename(2) replaces a target without asking, so the call has to refuse this itself.
    // Write-through alone is no leave to replace.
    EXPECT_FALSE(MoveFileExA(name.c_str(), targetName.c_str(), MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EEXIST));
    EXPECT_EQ(TempTree::ReadBytes(file), "new");
    EXPECT_EQ(TempTree::ReadBytes(target), "old");

    EXPECT_TRUE(MoveFileExA(name.c_str(), targetName.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_FALSE(TempTree::Exists(file));
    EXPECT_EQ(TempTree::ReadBytes(target), "new");

    EXPECT_FALSE(MoveFileExA(name.c_str(), targetName.c_str(), MOVEFILE_REPLACE_EXISTING))
        << "the source is gone";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOENT));
}

TEST_F(FilesTest, NewFileTakesTheTemplatesPermissions) {
    const std::string original = tree.program + "/original.txt";
    TempTree::WriteBytes(original, "x");
    ASSERT_EQ(::chmod(original.c_str(), 0640), 0);
    HandleGuard templateFile(OpenFile(TempTree::Bs(original), GENERIC_READ, OPEN_EXISTING));
    ASSERT_TRUE(templateFile.valid());

    const auto modeOf = [](const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0);
        return st.st_mode & 0777;
    };
    {
        // The template handle is the last argument, so this goes to CreateFileA directly.
        HandleGuard made(CreateFileA(name.c_str(), kReadWrite, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, templateFile.get()));
        ASSERT_TRUE(made.valid());
    }
    EXPECT_EQ(modeOf(file), 0640u);

    // An existing file keeps its own.
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    {
        // 0600 differs from the template's 0640, so a mode copied onto an existing file would
        // show.
        HandleGuard opened(CreateFileA(name.c_str(), kReadWrite, 0, nullptr, OPEN_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, templateFile.get()));
        ASSERT_TRUE(opened.valid());
    }
    EXPECT_EQ(modeOf(file), 0600u);
}

TEST_F(FilesTest, InvalidHandlesAreRefused) {
    char byte = 0;
    DWORD count = 7;
    // Win32 code uses both values for no handle, so each call has to refuse both.
    for (HANDLE bad : {INVALID_HANDLE_VALUE, static_cast<HANDLE>(nullptr)}) {
        EXPECT_FALSE(CloseHandle(bad));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(EBADF));
        EXPECT_FALSE(ReadFile(bad, &byte, 1, &count, nullptr));
        EXPECT_EQ(count, 0u);
        EXPECT_FALSE(WriteFile(bad, &byte, 1, &count, nullptr));
        EXPECT_EQ(GetFileSize(bad, nullptr), INVALID_FILE_SIZE);
        EXPECT_EQ(SetFilePointer(bad, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
        EXPECT_FALSE(SetEndOfFile(bad));
        EXPECT_FALSE(FlushFileBuffers(bad));
    }
    HANDLE handle = OpenFile(name, kReadWrite, OPEN_ALWAYS);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    // A valid handle must not be null, since null is refused above.
    EXPECT_NE(handle, nullptr);
    EXPECT_TRUE(CloseHandle(handle));
    // The first close must retire the handle, so that the second is refused rather than passed on.
    EXPECT_FALSE(CloseHandle(handle)) << "closed twice";
}

}  // namespace
