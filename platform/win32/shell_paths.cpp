// PathAddBackslashA, on a buffer of MAX_PATH bytes.
#include "platform/win32/win32.h"

#include <cstring>

char* PathAddBackslashA(char* path) {
    if (path == nullptr) return nullptr;
    const std::size_t length = ::strnlen(path, MAX_PATH);
    if (length >= MAX_PATH) return nullptr;
    if (length == 0 || path[length - 1] == '\\') return path + length;
    // The backslash and the NUL must both fit.
    if (length + 2 > MAX_PATH) return nullptr;
    path[length] = '\\';
    path[length + 1] = '\0';
    return path + length + 1;
}
