// A file of the program's own data, opened without sharing. Every failure is
// thrown as an ErrorCodeNum; the handle is closed by the destructor at the
// latest.
#pragma once

#include <cstdint>
#include <string>

#include "handle_class.h"

namespace graywick {

// No mode truncates: whoever rewrites a whole file deletes it first.
enum FileOpenMode : unsigned char {
    ReadWriteExisting = 0,
    ReadWriteAlways = 1,  // creates a missing file, keeps an existing one
    ReadExisting = 2,
    WriteExisting = 3,
};

// Note that 0 is the current position and 1 the beginning.
enum SeekOrigin : unsigned char {
    FromCurrent = 0,
    FromBegin = 1,
    FromEnd = 2,
};

class FileClassWin32 {
public:
    FileClassWin32();
    ~FileClassWin32();
    FileClassWin32(const FileClassWin32&) = delete;
    FileClassWin32& operator=(const FileClassWin32&) = delete;

    // Throws ErrOpen; on failure a handle held before stays open. Forward
    // slashes in the name are taken as backslashes.
    void Open(const char* fileName, FileOpenMode mode);
    // Does nothing when no handle is held.
    void Close();
    // Writes exactly `count` bytes at the current position; throws ErrWrite.
    void Write(const void* buffer, std::uint32_t count);
    // Reads exactly `count` bytes, or nothing at the end of the file; a short
    // read throws ErrRead.
    void Read(void* buffer, std::uint32_t count);
    // The low 32 bits of the file size; throws ErrSize.
    std::uint32_t Size();
    // Throws ErrBadArgument for an unknown origin, ErrSeek when the move fails.
    void Seek(SeekOrigin origin, std::int32_t distance);

    // The whole 64-bit file size; throws ErrSize.
    std::uint64_t FullSize();

    // Forces the written bytes to the disk; throws ErrWrite.
    void Flush();
    // Cuts the file at the current position; throws ErrWrite.
    void Truncate();
    // The open handle, or INVALID_HANDLE_VALUE.
    HANDLE Handle() const { return handle.handle; }

private:
    HandleClass handle;
    std::string fileName;  // as given to the last Open
};

}  // namespace graywick
