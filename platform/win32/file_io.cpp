// Reading, writing, sizing, positioning, flushing and closing an open file.
#include "platform/win32/layer.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using win32layer::FailWith;
using win32layer::FailWithErrno;
using win32seams::Call;

// The descriptor of `handle`, or -1 with EBADF recorded.
int Descriptor(HANDLE handle) {
    const int fd = win32layer::DescriptorFromHandle(handle);
    // The last error is recorded here, so callers only return their own failure value when they
    // get -1.
    if (fd < 0) FailWith(EBADF);
    return fd;
}

}  // namespace

BOOL ReadFile(HANDLE file, void* buffer, DWORD bytesToRead, DWORD* bytesRead,
              void* /*overlapped*/) {
    // Zeroed before any check, so a call refused early still reports no bytes.
    if (bytesRead != nullptr) *bytesRead = 0;
    const int fd = Descriptor(file);
    if (fd < 0) return FALSE;
    if (buffer == nullptr && bytesToRead > 0) return FailWith(EFAULT);
    // Fails counts the call and records the planned error itself. It comes after the argument
    // checks, so a refused call is not counted.
    if (win32layer::Fails(Call::Read)) return FALSE;
    auto* bytes = static_cast<char*>(buffer);
    DWORD total = 0;
    // A file gives fewer bytes than asked only at its end.
    while (total < bytesToRead) {
        const ssize_t got = ::read(fd, bytes + total, bytesToRead - total);
        // A signal that arrives before any byte is read is no failure; the same read is tried
        // again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // The bytes already read are in the buffer and the file position has moved past them,
            // so the count is given even with FALSE.
            if (bytesRead != nullptr) *bytesRead = total;
            return FailWithErrno();
        }
        // The end of the file is a success with a short count: asked for 10 bytes with 4 left, the
        // first read gives 4, the next gives 0, and the caller gets TRUE and 4.
        if (got == 0) break;
        total += static_cast<DWORD>(got);
    }
    if (bytesRead != nullptr) *bytesRead = total;
    return TRUE;
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten,
               void* /*overlapped*/) {
    if (bytesWritten != nullptr) *bytesWritten = 0;
    const int fd = Descriptor(file);
    if (fd < 0) return FALSE;
    if (buffer == nullptr && bytesToWrite > 0) return FailWith(EFAULT);
    if (win32layer::Fails(Call::Write)) return FALSE;
    const auto* bytes = static_cast<const char*>(buffer);
    DWORD total = 0;
    while (total < bytesToWrite) {
        const ssize_t put = ::write(fd, bytes + total, bytesToWrite - total);
        if (put < 0 && errno == EINTR) continue;
        // A write that takes nothing would keep this loop turning for ever, so it ends as a
        // failure. It sets no errno, hence the explicit EIO.
        if (put <= 0) {
            if (bytesWritten != nullptr) *bytesWritten = total;
            return put < 0 ? FailWithErrno() : FailWith(EIO);
        }
        total += static_cast<DWORD>(put);
    }
    if (bytesWritten != nullptr) *bytesWritten = total;
    return TRUE;
}

DWORD GetFileSize(HANDLE file, DWORD* fileSizeHigh) {
    const int fd = Descriptor(file);
    if (fd < 0 || win32layer::Fails(Call::Size)) return INVALID_FILE_SIZE;
    struct stat fileStat {};
    if (::fstat(fd, &fileStat) != 0) {
        FailWithErrno();
        return INVALID_FILE_SIZE;
    }
    const auto size = static_cast<std::uint64_t>(fileStat.st_size);
    // A size of 5368709120 (0x140000000) splits into 1 here and 1073741824 (0x40000000) as the
    // return value.
    if (fileSizeHigh != nullptr) *fileSizeHigh = static_cast<DWORD>(size >> 32);
    const auto low = static_cast<DWORD>(size & 0xFFFFFFFFu);
    // A size whose low part is all ones is no failure: the last error says so.
    if (low == INVALID_FILE_SIZE) win32layer::SetLastErrorValue(0);
    return low;
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod) {
    const int fd = Descriptor(file);
    if (fd < 0) return INVALID_SET_FILE_POINTER;
    int whence;
    switch (moveMethod) {
    case FILE_BEGIN: whence = SEEK_SET; break;
    case FILE_CURRENT: whence = SEEK_CUR; break;
    case FILE_END: whence = SEEK_END; break;
    default: FailWith(EINVAL); return INVALID_SET_FILE_POINTER;
    }
    if (win32layer::Fails(Call::Seek)) return INVALID_SET_FILE_POINTER;
    std::int64_t offset = distance;
    // Without a high part the distance keeps its sign, so -10 moves back. With one, the two halves
    // form a single signed 64-bit value: high 1 and low 0 give 4294967296, high -1 and low -10
    // give -10. The low half goes through uint32_t so that its sign does not spill into the high
    // half.
    if (distanceHigh != nullptr)
        offset = static_cast<std::int64_t>(
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(*distanceHigh)) << 32) |
            static_cast<std::uint32_t>(distance));
    // Remembered so that a move whose result cannot be reported can be undone.
    const off_t before = ::lseek(fd, 0, SEEK_CUR);
    // lseek(2) refuses a position before the start of the file.
    const off_t position = before < 0 ? before : ::lseek(fd, offset, whence);
    if (position < 0) {
        FailWithErrno();
        return INVALID_SET_FILE_POINTER;
    }
    const auto unsignedPosition = static_cast<std::uint64_t>(position);
    // Checked after the move, since a distance from the end gives its position only then. Position
    // 4294967295 still passes; 4294967296 is undone.
    if (distanceHigh == nullptr && unsignedPosition > 0xFFFFFFFFu) {
        // Without the high part the position must fit in 32 bits.
        ::lseek(fd, before, SEEK_SET);
        FailWith(EOVERFLOW);
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceHigh != nullptr) *distanceHigh = static_cast<LONG>(unsignedPosition >> 32);
    const auto low = static_cast<DWORD>(unsignedPosition & 0xFFFFFFFFu);
    if (low == INVALID_SET_FILE_POINTER) win32layer::SetLastErrorValue(0);
    return low;
}

BOOL SetEndOfFile(HANDLE file) {
    const int fd = Descriptor(file);
    if (fd < 0 || win32layer::Fails(Call::Truncate)) return FALSE;
    // The file ends at the current position, usually set by SetFilePointer: at 100, a file of 40
    // bytes grows with zeros and one of 300 is cut. The position stays.
    const off_t position = ::lseek(fd, 0, SEEK_CUR);
    if (position < 0 || ::ftruncate(fd, position) != 0) return FailWithErrno();
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE file) {
    const int fd = Descriptor(file);
    if (fd < 0 || win32layer::Fails(Call::Flush)) return FALSE;
    // This covers the file itself; a name newly made or moved needs SyncFolder on its folder.
    if (::fsync(fd) != 0) return FailWithErrno();
    return TRUE;
}

BOOL CloseHandle(HANDLE object) {
    const int fd = Descriptor(object);
    if (fd < 0) return FALSE;
    // The descriptor is gone even when close(2) reports an error: no retry.
    // An injected failure behaves the same, so the file is not left held.
    if (win32layer::Fails(Call::Close)) {
        // Kept because the close below may change errno, and the planned error is the one to
        // report.
        const int err = errno;
        ::close(fd);
        return FailWith(err);
    }
    // Closing also gives up the flock that CreateFileA took, so the file can be opened again.
    if (::close(fd) != 0) return FailWithErrno();
    return TRUE;
}
