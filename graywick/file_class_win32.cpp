/*
 * Wraps the Win32 file calls around one handle and turns their failures into thrown error codes.
 * Open must succeed before the other operations have a file to work on. Reads and writes move the
 * file position that Seek sets and Truncate cuts at, so their order matters.
 */
#include "file_class_win32.h"

#include "close_in_destructor.h"
#include "error_code.h"
#include "path_normalize.h"

namespace graywick {

FileClassWin32::FileClassWin32() = default;

FileClassWin32::~FileClassWin32() {
    CloseInDestructor([this] { Close(); });
}

void FileClassWin32::Open(const char* name, FileOpenMode mode) {
    fileName = name != nullptr ? name : "";
    if (fileName.empty()) {
        throw ErrOpen;
    }

    DWORD access = 0;
    DWORD disposition = 0;  // no access and no disposition: the system refuses
    switch (mode) {
    case ReadWriteExisting:
        access = GENERIC_READ | GENERIC_WRITE;
        disposition = OPEN_EXISTING;
        break;
    case ReadWriteAlways:
        access = GENERIC_READ | GENERIC_WRITE;
        disposition = OPEN_ALWAYS;
        break;
    case ReadExisting:
        access = GENERIC_READ;
        disposition = OPEN_EXISTING;
        break;
    case WriteExisting:
        access = GENERIC_WRITE;
        disposition = OPEN_EXISTING;
        break;
    }

    fileName = NormalizePath(fileName);
    if (fileName.empty()) {
        throw ErrOpen;
    }

    HANDLE opened = CreateFileA(fileName.c_str(), access, 0, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        throw ErrOpen;
    }
    // The old handle goes only after the new open succeeded, so a failed Open leaves it usable. As
    // sharing is off, reopening the file still held here fails.
    if (handle.Valid()) {
        CloseHandle(handle.handle);
    }
    handle.handle = opened;
}

void FileClassWin32::Close() {
    try {
        if (handle.Valid()) {
            CloseHandle(handle.handle);
        }
        // Makes a repeated Close, such as the destructor's, do nothing.
        handle.handle = INVALID_HANDLE_VALUE;
    } catch (...) {
        throw ErrClose;
    }
}

void FileClassWin32::Write(const void* buffer, std::uint32_t count) {
    DWORD written = 0;
    if (!WriteFile(handle.handle, buffer, count, &written, nullptr) || written < count) {
        throw ErrWrite;
    }
}

void FileClassWin32::Read(void* buffer, std::uint32_t count) {
    DWORD got = 0;
    if (!ReadFile(handle.handle, buffer, count, &got, nullptr)) {
        throw ErrRead;
    }
    // With a count of 8, 3 bytes left throw, but 0 left return normally, so the caller isn't told
    // of the end.
    if (got > 0 && got < count) {
        throw ErrRead;
    }
}

std::uint32_t FileClassWin32::Size() {
    const DWORD size = GetFileSize(handle.handle, nullptr);
    if (size == INVALID_FILE_SIZE) {
        throw ErrSize;
    }
    return size;
}

std::uint64_t FileClassWin32::FullSize() {
    DWORD high = 0;
    const DWORD low = GetFileSize(handle.handle, &high);
    // 0xFFFFFFFF can be a genuine low half, so only the last error tells failure apart.
    if (low == INVALID_FILE_SIZE && GetLastError() != 0) {
        throw ErrSize;
    }
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

void FileClassWin32::Seek(SeekOrigin origin, std::int32_t distance) {
    DWORD method = 0;
    // The system numbers these differently: FILE_BEGIN is 0 and FILE_CURRENT is 1, so passing the
    // origin through would swap them.
    switch (origin) {
    case FromCurrent: method = FILE_CURRENT; break;
    case FromBegin: method = FILE_BEGIN; break;
    case FromEnd: method = FILE_END; break;
    default: throw ErrBadArgument;
    }
    if (SetFilePointer(handle.handle, distance, nullptr, method) == INVALID_SET_FILE_POINTER) {
        throw ErrSeek;
    }
}

void FileClassWin32::Flush() {
    if (!FlushFileBuffers(handle.handle)) {
        throw ErrWrite;
    }
}

void FileClassWin32::Truncate() {
    // After Seek(FromBegin, 10) the file ends up 10 bytes long.
    if (!SetEndOfFile(handle.handle)) {
        throw ErrWrite;
    }
}

}  // namespace graywick
