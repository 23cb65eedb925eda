// Finding files: the resolved name of an open file, and the entries of a
// folder that match a wildcard name.
#include "platform/win32/layer.h"
#include "platform/win32/names.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using win32layer::FailWith;

// What a find handle points at: the open folder and the name to match.
struct FindState {
    DIR* folder = nullptr;
    std::string folderPath;  // system name
    std::string pattern;     // system name of the last part
};

// Windows wildcards: '*' any run of characters (none too), '?' one byte;
// every other character, '[' among them, stands for itself.
bool MatchesWildcards(std::string_view pattern, std::string_view name) {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// The next entry that matches, converted for the program; false at the end
// (errno ENOENT) or on a failure.
bool NextMatch(FindState& state, WIN32_FIND_DATAA* findData) {
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(state.folder);
        if (entry == nullptr) {
            FailWith(errno != 0 ? errno : ENOENT);
            return false;
        }
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (!MatchesWildcards(state.pattern, name)) continue;
        const auto programName = win32layer::ProgramName(name);
        if (!programName || programName->size() >= MAX_PATH) continue;
        struct stat info {};
        const std::string full = state.folderPath + "/" + name;
        DWORD attributes = FILE_ATTRIBUTE_NORMAL;
        if (::lstat(full.c_str(), &info) == 0) {
            if (S_ISLNK(info.st_mode))
                attributes = FILE_ATTRIBUTE_REPARSE_POINT;
            else if (S_ISDIR(info.st_mode))
                attributes = FILE_ATTRIBUTE_DIRECTORY;
        }
        findData->dwFileAttributes = attributes;
        std::memcpy(findData->cFileName, programName->c_str(), programName->size() + 1);
        return true;
    }
}

}  // namespace

DWORD GetFinalPathNameByHandleA(HANDLE file, char* filePath, DWORD size, DWORD flags) {
    const int fd = win32layer::DescriptorFromHandle(file);
    if (fd < 0) {
        FailWith(EBADF);
        return 0;
    }
    if (flags != FILE_NAME_NORMALIZED) {
        FailWith(EINVAL);
        return 0;
    }
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
        if (length < 0) {
            win32layer::FailWithErrno();
            return 0;
        }
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            break;
        }
        target.resize(target.size() * 2);
    }
    // A file removed since it was opened has no name any more.
    struct stat byName {};
    struct stat byHandle {};
    if (target.empty() || target.front() != '/' || ::stat(target.c_str(), &byName) != 0 ||
        ::fstat(fd, &byHandle) != 0 || byName.st_ino != byHandle.st_ino ||
        byName.st_dev != byHandle.st_dev) {
        FailWith(ENOENT);
        return 0;
    }
    // Handed up as every name is: a folder CP932 cannot hold by its alias.
    const auto programName = win32layer::HandUpName(target);
    if (!programName) {
        win32layer::FailWithErrno();
        return 0;
    }
    return win32layer::CopyOutOrNeeded(*programName, filePath, size);
}

HANDLE FindFirstFileA(const char* fileName, WIN32_FIND_DATAA* findData) {
    if (fileName == nullptr || findData == nullptr) {
        FailWith(EINVAL);
        return INVALID_HANDLE_VALUE;
    }
    const auto systemName = win32layer::SystemName(fileName);
    if (!systemName) {
        win32layer::FailWithErrno();
        return INVALID_HANDLE_VALUE;
    }
    auto state = std::make_unique<FindState>();
    const auto slash = systemName->find_last_of('/');
    state->folderPath = slash == std::string::npos ? "."
                        : slash == 0               ? "/"
                                                   : systemName->substr(0, slash);
    // The folder the files are written in: below a program folder this user
    // cannot write, the store's copy of it when there is one.
    const auto searched = win32layer::PlaceInStore(state->folderPath, win32layer::NameUse::Search);
    if (!searched) {
        win32layer::FailWithErrno();
        return INVALID_HANDLE_VALUE;
    }
    state->folderPath = *searched;
    state->pattern = slash == std::string::npos ? *systemName : systemName->substr(slash + 1);
    if (state->pattern.empty()) {
        FailWith(ENOENT);
        return INVALID_HANDLE_VALUE;
    }
    state->folder = ::opendir(state->folderPath.c_str());
    if (state->folder == nullptr) {
        win32layer::FailWithErrno();
        return INVALID_HANDLE_VALUE;
    }
    if (!NextMatch(*state, findData)) {
        const int err = errno;
        ::closedir(state->folder);
        FailWith(err);
        return INVALID_HANDLE_VALUE;
    }
    return static_cast<HANDLE>(state.release());
}

BOOL FindNextFileA(HANDLE findFile, WIN32_FIND_DATAA* findData) {
    if (findFile == nullptr || findFile == INVALID_HANDLE_VALUE || findData == nullptr)
        return FailWith(EINVAL);
    return NextMatch(*static_cast<FindState*>(findFile), findData) ? TRUE : FALSE;
}

BOOL FindClose(HANDLE findFile) {
    if (findFile == nullptr || findFile == INVALID_HANDLE_VALUE) return FailWith(EINVAL);
    std::unique_ptr<FindState> state(static_cast<FindState*>(findFile));
    ::closedir(state->folder);
    return TRUE;
}
