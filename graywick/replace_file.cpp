#include "graywick/replace_file.h"

#include <cerrno>
#include <string>

#include "graywick/error_code.h"
#include "platform/win32/win32.h"

namespace graywick {

namespace {

// Tries this many names beside the file before giving up.
constexpr int kTemporaryNameTries = 100;

// Closes a handle unless it was handed on; never throws.
class ScopedHandle {
public:
    ScopedHandle() = default;
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    ~ScopedHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    HANDLE get() const { return handle_; }
    void reset(HANDLE handle) { handle_ = handle; }
    // Closes now and reports whether the close went well.
    bool close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) != FALSE;
    }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

bool WriteAll(HANDLE file, const void* data, std::uint32_t size) {
    if (size == 0) {
        return true;
    }
    DWORD written = 0;
    return WriteFile(file, data, size, &written, nullptr) != FALSE && written == size;
}

}  // namespace

void ReplaceFileContent(const char* path, const void* data, std::uint32_t size) {
    if (path == nullptr || *path == '\0') {
        throw ErrWrite;
    }
    const std::string target = path;

    // The file being replaced lends its permission bits to the new one. It is
    // held (unshared) until it has been replaced; one that cannot be opened
    // is refused unless it does not exist.
    ScopedHandle old;
    old.reset(CreateFileA(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (old.get() == INVALID_HANDLE_VALUE &&
        GetFileAttributesA(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
        throw ErrWrite;
    }

    std::string temporary;
    ScopedHandle copy;
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        temporary = target + ".~" + std::to_string(attempt) + ".tmp";
        copy.reset(CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, old.get()));
        if (copy.get() != INVALID_HANDLE_VALUE || GetLastError() != EEXIST) {
            break;
        }
    }
    if (copy.get() == INVALID_HANDLE_VALUE) {
        throw ErrWrite;
    }

    const bool written = WriteAll(copy.get(), data, size) && FlushFileBuffers(copy.get()) != FALSE;
    const bool closed = copy.close();
    if (!written || !closed ||
        !MoveFileExA(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temporary.c_str());
        throw ErrWrite;
    }
}

}  // namespace graywick
