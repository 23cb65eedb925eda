// The Win32 kernel, user-independent shell and path calls the program uses,
// written over POSIX. No Qt here.
//
// Names go in and out as the ANSI calls of Windows take them: CP932 bytes in
// backslash form. At the system call each '\' character (never the second
// byte of a double-byte character such as 表, 0x95 0x5C) becomes '/' and the
// name is converted to UTF-8; a name that is not CP932 fails the call with
// EILSEQ before anything reaches the disk (and is not counted by the seams).
// Names handed up (program file, temporary folder, Desktop) are converted
// from UTF-8 to CP932 and '/' becomes '\'; a folder name CP932 cannot hold
// exactly is handed up under an alias that maps back to it (names.h).
// Names below a program folder this user cannot write are taken from the
// per-user store (user_store.cpp).
#pragma once

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using BOOL = int;
using HANDLE = void*;
using HWND = void*;
using HMODULE = void*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// All bits set, as the callers test.
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~std::uintptr_t{0});
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFFu;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFFu;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;

constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;

constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x400;

constexpr DWORD FILE_NAME_NORMALIZED = 0x0;

constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;

constexpr int CSIDL_DESKTOP = 0;
constexpr DWORD MAX_PATH = 260;

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

// open(2) with O_CLOEXEC | O_NONBLOCK (O_CREAT for OPEN_ALWAYS/CREATE_NEW,
// O_EXCL for CREATE_NEW), then flock(LOCK_EX | LOCK_NB) standing for share
// mode 0: a second open of a held file fails (EWOULDBLOCK), in this process
// or another. Only regular files open: a folder is refused (EISDIR), a FIFO,
// device or socket too (ENXIO), without waiting. A symlink at the end of the
// name is followed only when its owner is the user or root and no one else
// can write its folder; any other link is refused (ELOOP). Writing to an
// existing file without its owner's write bit is refused (EACCES), as for a
// read-only file on Windows, root included. No access or an unknown
// disposition fails. When the call creates the file and `templateFile` is a
// valid handle, the new file takes the template's permission bits (as Windows
// copies a template's attributes).
HANDLE CreateFileA(const char* fileName, DWORD desiredAccess, DWORD shareMode,
                   void* securityAttributes, DWORD creationDisposition, DWORD flagsAndAttributes,
                   HANDLE templateFile);
BOOL ReadFile(HANDLE file, void* buffer, DWORD bytesToRead, DWORD* bytesRead, void* overlapped);
// Loops over short writes; reports what it wrote before a failure.
BOOL WriteFile(HANDLE file, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten,
               void* overlapped);
DWORD GetFileSize(HANDLE file, DWORD* fileSizeHigh);
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod);
// Cuts the file at the current position.
BOOL SetEndOfFile(HANDLE file);
// fsync(2).
BOOL FlushFileBuffers(HANDLE file);
BOOL CloseHandle(HANDLE object);
// unlink(2); a folder and a read-only file (no owner write bit) are refused.
// A symlink itself is removed, not what it leads to.
BOOL DeleteFileA(const char* fileName);
// rename(2); with MOVEFILE_WRITE_THROUGH the target's folder is synced too.
// Without MOVEFILE_REPLACE_EXISTING an existing target is refused; with it, a
// read-only target (no owner write bit) is refused.
BOOL MoveFileExA(const char* existingName, const char* newName, DWORD flags);
// mkdir(2), one level, mode 0777 less the umask.
BOOL CreateDirectoryA(const char* pathName, void* securityAttributes);
// FILE_ATTRIBUTE_DIRECTORY or FILE_ATTRIBUTE_NORMAL, or
// INVALID_FILE_ATTRIBUTES when nothing is there (or the call fails). A
// symlink adds FILE_ATTRIBUTE_REPARSE_POINT to what it leads to; one that
// leads nowhere is FILE_ATTRIBUTE_REPARSE_POINT alone.
DWORD GetFileAttributesA(const char* fileName);
// What is there under a name, as GetFileAttributesA tells it, with its size
// and its last write time (in 100-nanosecond steps since 1601, UTC); the
// creation and last access times are left zero. FALSE, with the error of
// stat(2) (ENOENT when nothing is there), when it cannot be told.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
struct WIN32_FILE_ATTRIBUTE_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
};
enum GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard };
BOOL GetFileAttributesExA(const char* fileName, GET_FILEEX_INFO_LEVELS level, void* information);
// The full name of the file a handle holds, with every symlink resolved, in
// backslash form. Returns the length without the NUL, or the size needed
// with the NUL when the buffer is too small, or 0 on failure. `flags` must be
// FILE_NAME_NORMALIZED.
DWORD GetFinalPathNameByHandleA(HANDLE file, char* filePath, DWORD size, DWORD flags);

// FindFirstFileA / FindNextFileA / FindClose: the entries of one folder whose
// names match the last part of `fileName`, in which '*' stands for any run of
// characters and '?' for one character (every other character, '[' too,
// stands for itself). "." and ".." and names CP932 cannot
// hold are not reported. FindFirstFileA fails (INVALID_HANDLE_VALUE) when the
// folder cannot be read or nothing matches (ENOENT).
struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    char cFileName[MAX_PATH];
};
HANDLE FindFirstFileA(const char* fileName, WIN32_FIND_DATAA* findData);
BOOL FindNextFileA(HANDLE findFile, WIN32_FIND_DATAA* findData);
BOOL FindClose(HANDLE findFile);
// The errno of the last failing call of this layer.
DWORD GetLastError();

// clock_gettime(CLOCK_REALTIME) as UTC fields.
void GetSystemTime(SYSTEMTIME* time);
// nanosleep.
void Sleep(DWORD milliseconds);

// The calling thread (a pseudo handle, as on Windows), and its priority:
// NORMAL, BELOW_NORMAL and LOWEST are a niceness 0, 5 and 10 above the
// process's, on that thread alone. Any other priority or thread: FALSE
// (EINVAL).
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_LOWEST = -2;
HANDLE GetCurrentThread();
BOOL SetThreadPriority(HANDLE thread, int priority);

// The real path of /proc/self/exe, in backslash form, with aliases for
// folder names CP932 cannot hold (names.h). `module` must be null.
DWORD GetModuleFileNameA(HMODULE module, char* fileName, DWORD size);
// A folder of the user's own that lasts across logins, with a trailing
// backslash: ${XDG_CACHE_HOME:-~/.cache} when it is a folder (not a symlink)
// owned by the user that group and others cannot write (made 0700 when
// missing). Only without such a home: $XDG_RUNTIME_DIR when it is a 0700
// folder owned by the user, else a 0700 folder of the user's own below
// $TMPDIR or /tmp, created and checked safely (a symlink or a folder owned
// by someone else is refused). A shared folder is never given itself.
// Aliases stand for names CP932 cannot hold. Returns the length, or 0.
DWORD GetTempPathA(DWORD bufferLength, char* buffer);
// CSIDL_DESKTOP: the XDG desktop folder (user-dirs.dirs), else $HOME/Desktop,
// in backslash form without a trailing backslash, with aliases for names
// CP932 cannot hold. The buffer holds MAX_PATH bytes.
BOOL SHGetSpecialFolderPathA(HWND owner, char* path, int csidl, BOOL create);
// Whether a byte starts a double-byte character of the ANSI code page, which
// here is always CP932 (Shift-JIS): 0x81–0x9F and 0xE0–0xFC.
constexpr BOOL IsDBCSLeadByte(BYTE testChar) {
    return (testChar >= 0x81 && testChar <= 0x9F) || (testChar >= 0xE0 && testChar <= 0xFC);
}

// Text conversions between a code page and UTF-16, through iconv(3). The
// code pages are CP_ACP (the ANSI code page, here always CP932), 932 and
// CP_UTF8; any other fails with EINVAL. A length of -1 takes the text up to
// and with its NUL; a length of 0 fails (EINVAL), as on Windows. An output
// length of 0 asks for the size needed; a buffer too small fails (ERANGE).
using WCHAR = char16_t;
constexpr UINT CP_ACP = 0;
constexpr UINT CP_UTF8 = 65001;
constexpr DWORD MB_ERR_INVALID_CHARS = 0x8;
constexpr DWORD WC_ERR_INVALID_CHARS = 0x80;
constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x400;

// Bytes that do not decode become U+FFFD, or fail the call (EILSEQ) with
// MB_ERR_INVALID_CHARS. Returns the count of UTF-16 units, or 0.
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* multiByte, int multiByteLength,
                        WCHAR* wideChar, int wideCharLength);
// Into CP932, a character the code page cannot hold becomes `defaultChar`
// ("?" when null) and sets *usedDefaultChar; with WC_NO_BEST_FIT_CHARS so
// does a character that would come back as another one (U+00A5 as '\',
// U+301C as U+FF5E). Into UTF-8, an unpaired surrogate becomes U+FFFD, or
// fails the call (EILSEQ) with WC_ERR_INVALID_CHARS. Returns the count of
// bytes, or 0.
int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* wideChar, int wideCharLength,
                        char* multiByte, int multiByteLength, const char* defaultChar,
                        BOOL* usedDefaultChar);

// Appends a backslash unless the path ends in one; returns a pointer to the
// terminating NUL, or null when the name with its backslash would be longer
// than any name the system takes (PATH_MAX bytes with the NUL). Unlike the
// 260 bytes of the other platform, a buffer holds the name and two bytes
// more, whatever its length.
char* PathAddBackslashA(char* path);
