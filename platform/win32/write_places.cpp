// Where the program may write. Reading goes wherever a name leads; writing
// (making, rewriting, appending, replacing, deleting, making a folder) only
// below the program's own places: the program folder (unless installed),
// the per-user store,
// the `kessamin` folder on the Desktop and at the root, and the temporary
// folder. A name counts by where it really leads, every folder on the way
// resolved, so a folder or file linked out of those places (a `2buttons`
// link to someone's home, a `data1.txt` link to ~/.bashrc) is never
// written. The Desktop itself takes only files made new there (the
// numbered collection files), never a rewrite of one that is there.
#include "platform/win32/system_paths.h"
#include "platform/win32/layer.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using win32layer::FolderOf;
using win32layer::NameOf;
using win32layer::WithoutTrailingSlashes;

using win32layer::NameUse;

constexpr const char* kOwnFolderName = "kessamin";

std::string Joined(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

std::optional<std::string> RealPath(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                               &std::free);
    if (!resolved) return std::nullopt;
    return std::string(resolved.get());
}

// Where `path` really is: every symlink on the way resolved, a symlink at
// the end too when `followLast`. What does not exist yet is taken as
// written below the resolved part that does. Empty when a part that does
// not exist is "." or ".." (the system would refuse the name anyway), or the
// name is not absolute.
std::optional<std::string> Resolved(std::string path, bool followLast) {
    path = WithoutTrailingSlashes(path);
    if (path.empty() || path[0] != '/') return std::nullopt;
    if (path == "/") return path;
    const std::string name = NameOf(path);
    if (name == "." || name == ".." || name.empty()) {
        // Only a whole existing name can say where these lead.
        if (auto real = RealPath(path)) return real;
        return std::nullopt;
    }
    if (followLast) {
        if (auto real = RealPath(path)) return real;
        if (errno != ENOENT && errno != ENOTDIR) return std::nullopt;
    }
    const auto folder = Resolved(FolderOf(path), true);
    if (!folder) return std::nullopt;
    return Joined(*folder, name);
}

bool IsAtOrBelow(const std::string& path, const std::string& folder) {
    if (folder == "/") return true;
    return path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

std::string ProgramFolder() {
    const std::string file = win32layer::ProgramSystemPath();
    if (file.empty() || file[0] != '/') return {};
    return FolderOf(file);
}

// The program's own places, each resolved as far as it exists.
std::vector<std::string> OwnPlaces() {
    std::vector<std::string> places;
    const auto add = [&places](const std::string& folder) {
        if (folder.empty()) return;
        if (auto real = Resolved(folder, true)) places.push_back(std::move(*real));
    };
    // An installed program's folder takes nothing: the store takes its files.
    if (!win32layer::IsInstalledProgram()) add(ProgramFolder());
    add(win32layer::StoreDataFolderName());
    add(win32layer::StoreSettingsFolderName());
    if (const std::string desktop = win32layer::DesktopSystemFolder(); !desktop.empty())
        add(Joined(WithoutTrailingSlashes(desktop), kOwnFolderName));
    add(Joined("/", kOwnFolderName));
    add(WithoutTrailingSlashes(win32layer::TempSystemFolder()));
    return places;
}

// A use that only makes a new name or takes one away, never writing into a
// file that is there.
bool MakesOrRemovesOnly(NameUse use) { return use == NameUse::Create || use == NameUse::Delete; }

bool IsInOwnPlace(const std::string& real, NameUse use) {
    for (const std::string& place : OwnPlaces()) {
        if (IsAtOrBelow(real, place)) return true;
        // The folders on the way to one of them may be made.
        if (use == NameUse::MakeFolder && IsAtOrBelow(place, real)) return true;
    }
    if (MakesOrRemovesOnly(use)) {
        const std::string desktop = win32layer::DesktopSystemFolder();
        if (!desktop.empty()) {
            const auto realDesktop = Resolved(desktop, true);
            if (realDesktop && FolderOf(real) == *realDesktop) return true;
        }
    }
    return false;
}

}  // namespace

namespace win32layer {

bool IsWritePlace(const std::string& systemPath, NameUse use) {
    if (use == NameUse::Read || use == NameUse::Search) return true;
    // Opening for writing goes through a symlink at the end of the name;
    // making, deleting or renaming onto takes the name itself.
    const bool followLast = use == NameUse::Modify || use == NameUse::Replace;
    const auto real = Resolved(systemPath, followLast);
    if (real && IsInOwnPlace(*real, use)) return true;
    errno = EACCES;
    return false;
}

bool IsOpenFileInWritePlace(int fd) {
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
        errno = EACCES;
        return false;
    }
    target.resize(static_cast<std::size_t>(length));
    if (target[0] == '/' && IsInOwnPlace(target, NameUse::Modify)) return true;
    errno = EACCES;
    return false;
}

}  // namespace win32layer
