// PathAddBackslashA, on names as long as the system takes (PATH_MAX).
#include "platform/win32/sysutils.h"
#include "platform/win32/win32.h"

#include <climits>
#include <cstring>
#include <string_view>

char* PathAddBackslashA(char* path) {
    if (path == nullptr) return nullptr;
    const std::size_t length = ::strnlen(path, PATH_MAX);
    if (length >= PATH_MAX) return nullptr;
    // A name ending in 表 (0x95 0x5C) ends in a character, not in a '\'.
    if (length == 0 || sysutils::IsDelimiterAt(std::string_view(path, length), length - 1))
        return path + length;
    // The backslash and the NUL must both fit in a name the system takes.
    if (length + 2 > PATH_MAX) return nullptr;
    path[length] = '\\';
    path[length + 1] = '\0';
    return path + length + 1;
}
