#include "path_normalize.h"

#include <algorithm>
#include <cstddef>

#include "platform/win32/win32.h"

namespace graywick {
namespace {

// Where the text would end once its trailing backslashes are gone: walks the
// characters from the start so that a trail byte 0x5C (as in "表" or "ソ")
// is never taken for a separator.
std::size_t EndWithoutTrailingBackslashes(const std::string& path) {
    std::size_t end = 0;
    std::size_t i = 0;
    while (i < path.size()) {
        const auto byte = static_cast<unsigned char>(path[i]);
        const std::size_t width = (IsDBCSLeadByte(byte) && i + 1 < path.size()) ? 2 : 1;
        if (width == 2 || byte != '\\') {
            end = i + width;
        }
        i += width;
    }
    return end;
}

}  // namespace

std::string NormalizePath(const std::string& path) {
    try {
        if (path.empty()) {
            return {};
        }
        std::string result = path.substr(0, EndWithoutTrailingBackslashes(path));
        ForwardSlashesToBackslashes(result);
        return result;
    } catch (...) {
        return {};
    }
}

void ForwardSlashesToBackslashes(std::string& path) {
    std::replace(path.begin(), path.end(), '/', '\\');
}

}  // namespace graywick
