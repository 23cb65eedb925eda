// Test seams of the Win32 layer: point the folders it reports at test
// folders, and make any call fail with a chosen errno. Defined only in the
// test builds (the `win32_test_seams` objects); the installed program links
// no_seams.cpp, where no call fails by plan and no folder is stood in for.
// Tests reset them between cases.
#pragma once

#include <cstdint>
#include <string>

namespace win32seams {

enum class Call {
    Open,         // CreateFileA: open(2)
    Lock,         // CreateFileA: flock(2)
    Read,         // ReadFile
    Write,        // WriteFile
    Size,         // GetFileSize
    Seek,         // SetFilePointer
    Truncate,     // SetEndOfFile
    Flush,        // FlushFileBuffers
    Close,        // CloseHandle
    Delete,       // DeleteFileA
    Rename,       // MoveFileExA
    MakeFolder,   // CreateDirectoryA
    Stat,         // GetFileAttributesA, GetFileAttributesExA
    WriteAccess,  // may this user write a folder below the program folder?
                  // (a planned failure makes the folder count as unwritable)
    StoreCopy,    // copying a file into the per-user store before it is written
};

// Makes `call` fail with `err` (ENOSPC, EIO, EACCES, ...), after letting
// `skip` calls pass, for `times` calls (0: for every call from then on).
void FailCall(Call call, int err, unsigned skip = 0, unsigned times = 1);
// How often `call` ran since the last Reset (failed ones included). A call
// refused for its arguments (a null name, a name that is not CP932, an
// invalid handle, no access) before it reaches the system is not counted
// and cannot be made to fail.
unsigned CallCount(Call call);

// System names (UTF-8, forward slashes); empty restores the real one. A
// temporary folder stood in for counts as one that lasts (the user's cache
// folder); a test of a passing one points the environment at it instead.
void SetProgramFile(const std::string& path);
void SetDesktopFolder(const std::string& path);
void SetTempFolder(const std::string& path);
// The physical memory GlobalMemoryStatusEx tells as available, in bytes; 0
// restores the system's figure.
void SetAvailableMemory(std::uint64_t bytes);

// Clears every failure, count, folder override and memory figure.
void Reset();
// Clears every failure and count; the folder overrides and the memory
// figure stay.
void ClearFailures();

}  // namespace win32seams
