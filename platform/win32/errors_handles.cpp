// The last error of the layer and the handle encoding of descriptors.
#include "platform/win32/layer.h"

#include <cerrno>
#include <climits>
#include <cstring>

namespace {
// Each thread's own, as the system's is.
thread_local DWORD lastError = 0;
}  // namespace

namespace win32layer {

BOOL FailWith(int err) {
    errno = err;
    lastError = static_cast<DWORD>(err);
    return FALSE;
}

BOOL FailWithErrno() { return FailWith(errno); }

void SetLastErrorValue(DWORD value) { lastError = value; }

HANDLE HandleFromDescriptor(int fd) {
    return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(fd) + 1);
}

int DescriptorFromHandle(HANDLE handle) {
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    if (value == 0 || value - 1 > static_cast<std::uintptr_t>(INT_MAX)) return -1;
    return static_cast<int>(value - 1);
}

DWORD CopyOutOrNeeded(const std::string& text, char* buffer, DWORD size) {
    if (buffer == nullptr || text.size() >= size) {
        FailWith(ERANGE);
        return static_cast<DWORD>(text.size() + 1);
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}

}  // namespace win32layer

DWORD GetLastError() { return lastError; }
