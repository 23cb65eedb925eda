/*
 * Splits '/'-separated names at their last slash and picks base folders from the environment,
 * working on the text alone, with no call to the file system.
 */
#include "platform/win32/system_paths.h"

#include <cstdlib>

namespace win32layer {

// A slash at the end is the one split at: "/a/b/" gives "/a/b", so strip such slashes first to get
// the parent.
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string XdgBaseFolder(const char* variable, const char* belowHome) {
    const char* base = std::getenv(variable);
    if (base != nullptr && base[0] == '/') return WithoutTrailingSlashes(base);
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return {};
    const std::string trimmed = WithoutTrailingSlashes(home);
    // A home of "/" is dropped here, giving "/.cache" rather than "//.cache".
    return (trimmed == "/" ? std::string() : trimmed) + belowHome;
}

}  // namespace win32layer
