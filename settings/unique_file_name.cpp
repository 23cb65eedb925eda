// MakeUniqueFileName: the first free numbered name in a folder. Each
// candidate path is shown to the user as it is tried, as the system writes
// it, in the user's own characters.
#include <string>

#include "graywick/array_class.h"
#include "messages.h"
#include "path_helpers.h"
#include "platform/win32/sysutils.h"

namespace {

constexpr std::uint32_t kExtensionScratchSize = 256;
constexpr int kUniqueNameTries = 10000;

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// "." followed by the leading run of letters, digits and underscores of the
// extension ("txt" gives ".txt", "t x" gives ".t", ".txt" a lone dot); empty
// for an empty extension.
std::string ExtensionSuffix(const std::string& extension) {
    if (extension.empty()) {
        return {};
    }
    graywick::ArrayClass<char> scratch;
    scratch.Allocate(kExtensionScratchSize);
    // The last byte stays zero, so the scratch always ends its string.
    for (std::size_t k = 0; k < extension.size() && k < kExtensionScratchSize - 1; ++k) {
        if (IsNameCharacter(extension[k])) {
            scratch.data[k] = extension[k];
        }
    }
    return std::string(".") + scratch.data;
}

}  // namespace

std::string MakeUniqueFileName(const std::string& folder, const std::string& baseName,
                               const std::string& extension) {
    try {
        if (folder.empty() || baseName.empty()) {
            return {};
        }
        const std::string suffix = ExtensionSuffix(extension);
        for (int j = 0; j < kUniqueNameTries; ++j) {
            const std::string name = baseName + std::to_string(j) + suffix;
            const std::string path = AddTrailingBackslash(folder) + NormalizeFilePath(name);
            // Shown as the system writes it; the name handed back stays in
            // the program's own form.
            ShowMessageNamingFile("", path);
            if (!sysutils::FileExists(path)) {
                return name;
            }
        }
        return {};
    } catch (...) {
        return {};
    }
}
