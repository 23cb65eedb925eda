// CP932 names: the path helpers and the turn of program names into system
// names and back.
//
// Input: a name (up to its first NUL). Properties:
// - AddTrailingBackslash and NormalizeFilePath agree with a plain character
//   walk, in which the second byte of a double-byte character (0x5C in 表)
//   is never a separator;
// - a program name that has a system name keeps its separators there and
//   no more; a system name that has a program name gives that same system
//   name back;
// - a name that IsNameBelowFolder accepts stays below the folder it is put
//   after, once the system resolves its "." and ".." components;
// - AppendDefaultExtension adds the extension or gives nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <climits>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/win32/names.h"
#include "platform/win32/win32.h"
#include "settings/path_helpers.h"

namespace {

// The positions of the name's real separators ('\' or '/' as characters of
// their own).
std::string SeparatorMap(const std::string& name) {
    std::string map(name.size(), ' ');
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (IsDBCSLeadByte(byte) && i + 1 < name.size()) {
            ++i;
        } else if (byte == '\\' || byte == '/') {
            map[i] = 'S';
        }
    }
    return map;
}

std::string SlashesTurned(std::string name) {
    for (char& c : name)
        if (c == '/') c = '\\';
    return name;
}

void CheckPathHelpers(const std::string& name) {
    const std::string map = SeparatorMap(name);
    const bool endsInSeparator = !name.empty() && map.back() == 'S' && name.back() == '\\';

    // A name of PATH_MAX bytes or more, or one whose backslash would not
    // fit, has no form with a trailing backslash.
    std::string withBackslash;
    if (!name.empty() && name.size() < PATH_MAX && (endsInSeparator || name.size() + 2 <= PATH_MAX))
        withBackslash = SlashesTurned(endsInSeparator ? name : name + "\\");
    if (AddTrailingBackslash(name) != withBackslash) std::abort();

    std::size_t end = name.size();
    while (end > 0 && map[end - 1] == 'S' && name[end - 1] == '\\') --end;
    if (NormalizeFilePath(name) != SlashesTurned(name.substr(0, end))) std::abort();
}

std::size_t CountOf(const std::string& text, char c) {
    std::size_t count = 0;
    for (char t : text) count += t == c ? 1 : 0;
    return count;
}

void CheckSystemNames(const std::string& name) {
    const std::optional<std::string> systemName = win32layer::SystemName(name);
    if (systemName) {
        const std::string map = SeparatorMap(name);
        if (CountOf(*systemName, '/') != CountOf(map, 'S')) std::abort();
        const std::optional<std::string> back = win32layer::ProgramName(*systemName);
        if (back && win32layer::SystemName(*back) != systemName) std::abort();
    }
    // The same bytes taken as a system name.
    const std::optional<std::string> programName = win32layer::ProgramName(name);
    if (programName && win32layer::SystemName(*programName) != name) std::abort();
}

void CheckNameBelowFolder(const std::string& name) {
    if (name.empty() || !IsNameBelowFolder(name)) return;
    const std::optional<std::string> systemName = win32layer::SystemName(name);
    if (!systemName) return;  // no file can have this name
    const std::filesystem::path below =
        (std::filesystem::path("folder") / *systemName).lexically_normal();
    if (below.is_absolute() || below.empty() || *below.begin() != "folder") std::abort();
}

void CheckDefaultExtension(const std::string& name) {
    const std::string withExtension = AppendDefaultExtension(name, "txt");
    if (withExtension.empty()) return;
    const std::string stem =
        (!name.empty() && name.back() == '.') ? name.substr(0, name.size() - 1) : name;
    if (withExtension != stem + ".txt") std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* bytes = reinterpret_cast<const char*>(data);
    const std::string name(bytes, ::strnlen(bytes, size));
    CheckPathHelpers(name);
    CheckSystemNames(name);
    CheckNameBelowFolder(name);
    CheckDefaultExtension(name);
    return 0;
}
