// SHGetSpecialFolderPathA(CSIDL_DESKTOP): the XDG desktop folder.
#include "platform/win32/system_paths.h"
#include "platform/win32/layer.h"
#include "platform/win32/names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>

namespace {

using win32layer::WithoutTrailingSlashes;

std::size_t SkipBlanks(const std::string& line, std::size_t at) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    return at;
}

// One line of user-dirs.dirs, as xdg-user-dirs writes it:
//   XDG_DESKTOP_DIR="$HOME/Desktop"   or   XDG_DESKTOP_DIR="/absolute/path"
// with '\' escaping the next character inside the quotes. Anything else
// (comments, other keys, relative paths, a missing quote) gives nothing.
std::optional<std::string> DesktopFromLine(const std::string& line, const std::string& home) {
    static constexpr std::string_view kKey = "XDG_DESKTOP_DIR";
    std::size_t at = SkipBlanks(line, 0);
    if (line.compare(at, kKey.size(), kKey) != 0) return std::nullopt;
    at = SkipBlanks(line, at + kKey.size());
    if (at >= line.size() || line[at] != '=') return std::nullopt;
    at = SkipBlanks(line, at + 1);
    if (at >= line.size() || line[at] != '"') return std::nullopt;
    ++at;
    std::string path;
    static constexpr std::string_view kHome = "$HOME";
    if (line.compare(at, kHome.size(), kHome) == 0) {
        at += kHome.size();
        if (at >= line.size() || (line[at] != '/' && line[at] != '"')) return std::nullopt;
        path = home;
    } else if (at >= line.size() || line[at] != '/') {
        return std::nullopt;
    }
    for (; at < line.size(); ++at) {
        if (line[at] == '"') {
            path = WithoutTrailingSlashes(path);
            return path.empty() ? std::string("/") : path;
        }
        if (line[at] == '\\' && at + 1 < line.size()) ++at;
        path += line[at];
    }
    return std::nullopt;  // no closing quote
}

// What user-dirs.dirs holds; empty when it is missing or anything but a
// regular file of a sane size. Opened without waiting, so a FIFO planted
// there cannot hold up the start, and never read beyond its size.
std::string UserDirsText(const std::string& path) {
    constexpr off_t kLargest = 1 << 20;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string text;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kLargest) {
        text.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        text.resize(done);
    }
    ::close(fd);
    return text;
}

}  // namespace

// Empty with errno set when there is no home to start from.
std::string win32layer::DesktopSystemFolder() {
    const std::string& overridden = win32layer::DesktopFolderOverride();
    if (!overridden.empty()) return overridden;
    const char* homeVariable = std::getenv("HOME");
    if (homeVariable == nullptr || homeVariable[0] == '\0') {
        errno = ENOENT;
        return {};
    }
    std::string home = WithoutTrailingSlashes(homeVariable);
    if (home == "/") home.clear();
    std::string config = win32layer::XdgBaseFolder("XDG_CONFIG_HOME", "/.config");
    if (config.empty()) config = home + "/.config";
    std::optional<std::string> desktop;
    std::istringstream dirs(UserDirsText(config + "/user-dirs.dirs"));
    for (std::string line; std::getline(dirs, line);) {
        // The file is sourced by the shell: the last assignment counts.
        if (auto found = DesktopFromLine(line, home)) desktop = std::move(found);
    }
    return desktop ? *desktop : home + "/Desktop";
}

BOOL SHGetSpecialFolderPathA(HWND /*owner*/, char* path, int csidl, BOOL /*create*/) {
    if (path == nullptr || csidl != CSIDL_DESKTOP) return win32layer::FailWith(EINVAL);
    const std::string folder = win32layer::DesktopSystemFolder();
    if (folder.empty()) return win32layer::FailWithErrno();
    // A Desktop CP932 cannot name is handed up under its alias.
    const auto programName = win32layer::HandUpName(WithoutTrailingSlashes(folder));
    if (!programName) return win32layer::FailWithErrno();
    const std::string& name = *programName;
    // The caller's buffer holds MAX_PATH bytes.
    if (name.size() >= MAX_PATH) return win32layer::FailWith(ENAMETOOLONG);
    std::memcpy(path, name.c_str(), name.size() + 1);
    return TRUE;
}
