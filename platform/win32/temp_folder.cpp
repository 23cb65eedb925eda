// GetTempPathA: a folder of the user's own that lasts across logins, and
// that no other user can reach into.
#include "platform/win32/system_paths.h"
#include "platform/win32/layer.h"
#include "platform/win32/names.h"
#include "platform/win32/places.h"
#include "platform/win32/sysutils.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using win32layer::WithoutTrailingSlashes;

bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

// A real folder (not a symlink) of this user that nobody else may enter.
bool IsPrivateFolder(const std::string& path) {
    struct stat folderStat {};
    if (::lstat(path.c_str(), &folderStat) != 0) return false;
    if (!S_ISDIR(folderStat.st_mode) || folderStat.st_uid != ::geteuid() ||
        (folderStat.st_mode & 077) != 0) {
        errno = EACCES;
        return false;
    }
    return true;
}

// A folder named from the root: a relative $TMPDIR would name another
// folder each time the working folder changes.
bool IsAbsoluteFolder(const char* path) {
    struct stat folderStat {};
    return path[0] == '/' && ::stat(path, &folderStat) == 0 && S_ISDIR(folderStat.st_mode);
}

// ${XDG_CACHE_HOME:-~/.cache}, when it is a folder this user may trust, or
// when it is not there yet: it is made (0700) only when a folder is made in
// it, so a start that writes nothing there leaves nothing behind. Empty with
// errno set when there is no home or the folder is refused.
std::string CacheFolder() {
    const std::string folder = win32layer::XdgBaseFolder("XDG_CACHE_HOME", "/.cache");
    if (folder.empty()) {
        errno = ENOENT;
        return {};
    }
    struct stat folderStat {};
    if (::lstat(folder.c_str(), &folderStat) != 0) {
        if (errno != ENOENT) return {};
        // Not there: usable when its own folder is there to hold it.
        struct stat holderStat {};
        if (::stat(win32layer::FolderOf(folder).c_str(), &holderStat) != 0 ||
            !S_ISDIR(holderStat.st_mode))
            return {};
        return folder;
    }
    if (!win32layer::IsTrustedFolder(folder)) return {};
    return folder;
}

// Without a usable home: $XDG_RUNTIME_DIR when it is a 0700 folder of ours; else our own folder
// below $TMPDIR or /tmp, which may be shared with everyone, so the folder is
// made 0700 and then checked: whatever stood there before (a symlink another
// user planted, a folder of someone else's, one with group or other rights)
// is refused, not used. Empty with errno set on refusal.
std::string PrivateTempFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (IsSet(runtime) && runtime[0] == '/') {
        struct stat runtimeStat {};
        if (::lstat(runtime, &runtimeStat) == 0 && S_ISDIR(runtimeStat.st_mode) &&
            runtimeStat.st_uid == ::geteuid() && (runtimeStat.st_mode & 0777) == 0700)
            return WithoutTrailingSlashes(runtime);
    }
    const char* tmpdir = std::getenv("TMPDIR");
    const std::string base =
        WithoutTrailingSlashes(IsSet(tmpdir) && IsAbsoluteFolder(tmpdir) ? tmpdir : "/tmp");
    const std::string folder =
        (base == "/" ? "" : base) + "/kessamin-" + std::to_string(::geteuid());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    if (!IsPrivateFolder(folder)) return {};
    return folder;
}

}  // namespace

bool win32layer::MakeMissingTempFolder(const std::string& made) {
    const std::string folder = TempSystemFolder();
    // "<cache>/kessamin/" lies in the cache folder as "<cache>/kessamin" does.
    const std::string madeFolder = WithoutTrailingSlashes(made);
    if (folder.empty() || madeFolder.find('/') == std::string::npos ||
        win32layer::FolderOf(madeFolder) != folder)
        return false;
    return ::mkdir(folder.c_str(), 0700) == 0;
}

std::string win32layer::TempSystemFolder() {
    std::string folder = TempFolderOverride();
    if (folder.empty()) folder = CacheFolder();
    if (folder.empty()) folder = PrivateTempFolder();
    return folder;
}

bool win32places::TempFolderLasts() {
    // The runtime folder and the private folder below /tmp serve only
    // without a usable cache folder.
    return !win32layer::TempFolderOverride().empty() || !CacheFolder().empty();
}

DWORD GetTempPathA(DWORD bufferLength, char* buffer) {
    const std::string folder = win32layer::TempSystemFolder();
    if (folder.empty()) {
        win32layer::FailWithErrno();
        return 0;
    }
    // A folder CP932 cannot name is handed up under its alias.
    std::optional<std::string> name = win32layer::HandUpName(folder);
    if (!name) {
        win32layer::FailWithErrno();
        return 0;
    }
    if (!sysutils::IsDelimiterAt(*name, name->size() - 1)) *name += '\\';
    return win32layer::CopyOutOrNeeded(*name, buffer, bufferLength);
}
