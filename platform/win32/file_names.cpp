// Calls on names rather than open files: delete, move, make a folder, and
// ask what is there.
#include "platform/win32/system_paths.h"
#include "platform/win32/file_copies.h"
#include "platform/win32/layer.h"
#include "platform/win32/names.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using win32layer::FolderOf;
using win32layer::RenameNoReplace;
using win32layer::SyncFolder;

using win32layer::FailWith;
using win32layer::FailWithErrno;
using win32seams::Call;

// A regular file without its owner's write bit: one the user made read-only.
// As on Windows, it is neither deleted nor replaced, whoever asks.
bool IsReadOnlyFile(const char* path) {
    struct stat info {};
    return ::lstat(path, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0;
}

}  // namespace

BOOL DeleteFileA(const char* fileName) {
    if (fileName == nullptr) return FailWith(EINVAL);
    const auto path = win32layer::SystemPathFor(fileName, win32layer::NameUse::Delete);
    if (!path) return FailWithErrno();
    if (win32layer::Fails(Call::Delete)) return FALSE;
    if (IsReadOnlyFile(path->c_str())) return FailWith(EACCES);
    // unlink(2) refuses a folder itself (EISDIR); a symlink goes, not what
    // it leads to.
    if (::unlink(path->c_str()) != 0) return FailWithErrno();
    return TRUE;
}

BOOL MoveFileExA(const char* existingName, const char* newName, DWORD flags) {
    if (existingName == nullptr || newName == nullptr) return FailWith(EINVAL);
    const auto fromName = win32layer::SystemPathFor(existingName, win32layer::NameUse::Read);
    if (!fromName) return FailWithErrno();
    // Moving a name away changes its folder as deleting it does.
    if (!win32layer::IsWritePlace(*fromName, win32layer::NameUse::Delete)) return FailWithErrno();
    const auto toName = win32layer::SystemPathFor(newName, (flags & MOVEFILE_REPLACE_EXISTING) != 0
                                                               ? win32layer::NameUse::Replace
                                                               : win32layer::NameUse::Create);
    if (!toName) return FailWithErrno();
    if (win32layer::Fails(Call::Rename)) return FALSE;
    const std::string& from = *fromName;
    const std::string& to = *toName;
    if ((flags & MOVEFILE_REPLACE_EXISTING) != 0 && IsReadOnlyFile(to.c_str()))
        return FailWith(EACCES);
    const int moved = (flags & MOVEFILE_REPLACE_EXISTING) != 0
                          ? ::rename(from.c_str(), to.c_str())
                          : RenameNoReplace(from.c_str(), to.c_str());
    if (moved != 0) return FailWithErrno();
    // The new name is durable only once its folder is on disk too.
    if ((flags & MOVEFILE_WRITE_THROUGH) != 0 && !SyncFolder(FolderOf(to))) return FailWithErrno();
    return TRUE;
}

BOOL CreateDirectoryA(const char* pathName, void* /*securityAttributes*/) {
    if (pathName == nullptr) return FailWith(EINVAL);
    const auto path = win32layer::SystemPathFor(pathName, win32layer::NameUse::MakeFolder);
    if (!path) return FailWithErrno();
    if (win32layer::Fails(Call::MakeFolder)) return FALSE;
    if (::mkdir(path->c_str(), 0777) == 0) return TRUE;
    // The lasting temporary folder is made with the first folder made in it.
    if (errno == ENOENT && win32layer::MakeMissingTempFolder(*path) &&
        ::mkdir(path->c_str(), 0777) == 0)
        return TRUE;
    return FailWithErrno();
}

namespace {

// What GetFileAttributesA tells of a name; `reached` gets what stat(2) found
// when the name leads somewhere (left as it was for a link that leads
// nowhere).
DWORD AttributesOf(const char* fileName, struct stat& reached) {
    if (fileName == nullptr) {
        FailWith(EINVAL);
        return INVALID_FILE_ATTRIBUTES;
    }
    const auto path = win32layer::SystemPathFor(fileName, win32layer::NameUse::Read);
    if (!path) {
        FailWithErrno();
        return INVALID_FILE_ATTRIBUTES;
    }
    if (win32layer::Fails(Call::Stat)) return INVALID_FILE_ATTRIBUTES;
    struct stat fileStat {};
    const bool leads = ::stat(path->c_str(), &fileStat) == 0;
    const int err = errno;
    // A symlink is marked as such, and one that leads nowhere is still there.
    struct stat linkStat {};
    const bool isLink = ::lstat(path->c_str(), &linkStat) == 0 && S_ISLNK(linkStat.st_mode);
    if (!leads && !isLink) {
        FailWith(err);
        return INVALID_FILE_ATTRIBUTES;
    }
    if (leads) reached = fileStat;
    const DWORD kind = !leads                      ? 0
                       : S_ISDIR(fileStat.st_mode) ? FILE_ATTRIBUTE_DIRECTORY
                                                   : FILE_ATTRIBUTE_NORMAL;
    return kind | (isLink ? FILE_ATTRIBUTE_REPARSE_POINT : 0);
}

}  // namespace

DWORD GetFileAttributesA(const char* fileName) {
    struct stat unused {};
    return AttributesOf(fileName, unused);
}

BOOL GetFileAttributesExA(const char* fileName, GET_FILEEX_INFO_LEVELS level, void* information) {
    if (fileName == nullptr || information == nullptr || level != GetFileExInfoStandard) {
        return FailWith(EINVAL);
    }
    // A link that leads nowhere has no size and no time of its own here.
    struct stat fileStat {};
    const DWORD attributes = AttributesOf(fileName, fileStat);
    if (attributes == INVALID_FILE_ATTRIBUTES) return FALSE;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    data.dwFileAttributes = attributes;
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_NORMAL)) != 0) {
        // 1601-01-01 to 1970-01-01 in 100-nanosecond steps.
        constexpr std::uint64_t kEpochSteps = 116444736000000000ull;
        const std::uint64_t written =
            kEpochSteps + static_cast<std::uint64_t>(fileStat.st_mtim.tv_sec) * 10000000ull +
            static_cast<std::uint64_t>(fileStat.st_mtim.tv_nsec) / 100u;
        data.ftLastWriteTime = {static_cast<DWORD>(written), static_cast<DWORD>(written >> 32)};
        const auto size = static_cast<std::uint64_t>(fileStat.st_size);
        data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
        data.nFileSizeLow = static_cast<DWORD>(size);
    }
    *static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(information) = data;
    return TRUE;
}
