// The per-user store. A program folder this user cannot write (installed
// for everyone, on a read-only medium) still gets the files the program
// writes below it: they go to ${XDG_DATA_HOME:-~/.local/share}/kessamin/
// under the same relative names, and reads see the store's copy first. A
// writable folder is used directly; whether a folder is writable is asked at
// every call, so nothing is remembered.
#include "platform/win32/layer.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using win32seams::Call;
using Parts = std::vector<std::string>;

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// "/" joined to the parts, below `folder` ("" stands for the root).
std::string Below(const std::string& folder, const Parts& parts, std::size_t count) {
    std::string path = folder == "/" ? std::string() : folder;
    for (std::size_t i = 0; i < count; ++i) path += "/" + parts[i];
    return path.empty() ? std::string("/") : path;
}

// The folder of the program file, without a trailing '/'; empty if unknown.
std::string ProgramFolder() {
    const std::string file = win32layer::ProgramSystemPath();
    const std::size_t slash = file.find_last_of('/');
    if (file.empty() || file[0] != '/' || slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : file.substr(0, slash);
}

// The names below `folder` that lead to `path`, with "." and ".." taken as
// they are written; nothing when the path is not below the folder (or is
// the folder itself).
std::optional<Parts> PartsBelow(const std::string& path, const std::string& folder) {
    const std::string prefix = folder == "/" ? std::string("/") : folder + "/";
    if (path.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    Parts parts;
    for (std::size_t at = prefix.size(); at <= path.size();) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        const std::string part = path.substr(at, end - at);
        at = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    if (parts.empty()) return std::nullopt;
    return parts;
}

// Whether the folder a name below the program folder lies in may be written
// by this user: the nearest folder on the way to it that exists decides.
bool MayWriteFolderOf(const std::string& programFolder, const Parts& parts) {
    for (std::size_t count = parts.size() - 1;; --count) {
        const std::string folder = Below(programFolder, parts, count);
        struct stat folderStat {};
        if (::stat(folder.c_str(), &folderStat) == 0) {
            // Something that is no folder fails the call by itself.
            if (!S_ISDIR(folderStat.st_mode)) return true;
            if (win32layer::Fails(Call::WriteAccess)) return false;
            return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
        }
        if (errno != ENOENT && errno != ENOTDIR) return false;
        if (count == 0) return true;  // no program folder left: nothing to store
    }
}

// Makes every missing folder of `path` (mode 0700, as the XDG folders are).
bool MakeFolderChain(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

// ${XDG_DATA_HOME:-~/.local/share}/kessamin, made when `make`; refused (errno
// EACCES) as the private temporary folder is when it is a symlink, no
// folder, someone else's or writable by others.
std::optional<std::string> StoreFolder(bool make) {
    const std::string store = win32layer::StoreDataFolderName();
    if (store.empty()) {
        errno = ENOENT;
        return std::nullopt;
    }
    if (make && !MakeFolderChain(store)) return std::nullopt;
    struct stat storeStat {};
    if (::lstat(store.c_str(), &storeStat) != 0) return std::nullopt;
    if (!S_ISDIR(storeStat.st_mode) || storeStat.st_uid != ::geteuid() ||
        (storeStat.st_mode & 022) != 0) {
        errno = EACCES;
        return std::nullopt;
    }
    return store;
}

// The folders of the store on the way to the name, made as needed; one
// that is a symlink or no folder is refused.
bool MakeStoreFolders(const std::string& store, const Parts& parts) {
    for (std::size_t count = 1; count < parts.size(); ++count) {
        const std::string folder = Below(store, parts, count);
        if (::mkdir(folder.c_str(), 0777) == 0) continue;
        if (errno != EEXIST) return false;
        struct stat folderStat {};
        if (::lstat(folder.c_str(), &folderStat) != 0) return false;
        if (!S_ISDIR(folderStat.st_mode)) {
            errno = S_ISLNK(folderStat.st_mode) ? ELOOP : ENOTDIR;
            return false;
        }
    }
    return true;
}

int RenameNoReplace(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    if (::link(from, to) != 0) return -1;
    return ::unlink(from);
}

bool CopyBytes(int in, int out) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                if (put == 0) errno = EIO;
                return false;
            }
            done += put;
        }
    }
}

// Copies the program folder's file into the store through a temporary name
// beside the store's place, so that the store holds the whole file or
// nothing. On failure both copies are as they were; errno tells why.
bool CopyIntoStore(const std::string& from, const std::string& to) {
    if (win32layer::Fails(Call::StoreCopy)) return false;
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return false;
    struct stat fromStat {};
    if (::fstat(in, &fromStat) != 0 || !S_ISREG(fromStat.st_mode)) {
        const int err = S_ISREG(fromStat.st_mode) ? errno : EINVAL;
        ::close(in);
        errno = err;
        return false;
    }
    // Writable by its owner: the copy is made to be written.
    const mode_t mode = (fromStat.st_mode & 0777) | S_IRUSR | S_IWUSR;
    std::string temporary;
    int out = -1;
    for (int attempt = 0; attempt < 100 && out < 0; ++attempt) {
        temporary = to + ".~store" + std::to_string(attempt);
        out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (out < 0 && errno != EEXIST) break;
    }
    if (out < 0) {
        const int err = errno;
        ::close(in);
        errno = err;
        return false;
    }
    bool copied = CopyBytes(in, out) && ::fchmod(out, mode) == 0 && ::fsync(out) == 0;
    int err = copied ? 0 : errno;
    ::close(in);
    if (::close(out) != 0 && copied) {
        copied = false;
        err = errno;
    }
    // Someone else made the store's copy meanwhile: theirs is as good.
    const bool moved = copied && RenameNoReplace(temporary.c_str(), to.c_str()) == 0;
    if (copied && !moved && errno != EEXIST) {
        copied = false;
        err = errno;
    }
    if (!moved) ::unlink(temporary.c_str());
    errno = err;
    return copied;
}

bool Exists(const std::string& path, struct stat& found) {
    return ::lstat(path.c_str(), &found) == 0;
}

}  // namespace

namespace win32layer {

std::string StoreDataFolderName() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (dataHome != nullptr && dataHome[0] == '/') {
        base = WithoutTrailingSlashes(dataHome);
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] != '/') return {};
        const std::string trimmed = WithoutTrailingSlashes(home);
        base = (trimmed == "/" ? std::string() : trimmed) + "/.local/share";
    }
    return (base == "/" ? std::string() : base) + "/kessamin";
}

std::optional<std::string> PlaceInStore(const std::string& systemPath, NameUse use) {
    const std::string programFolder = ProgramFolder();
    if (programFolder.empty()) return systemPath;
    const std::optional<Parts> parts = PartsBelow(systemPath, programFolder);
    if (!parts || MayWriteFolderOf(programFolder, *parts)) return systemPath;

    // Reading and deleting never make the store: without one, the program
    // folder's file is all there is.
    const bool looksOnly = use == NameUse::Read || use == NameUse::Delete;
    const std::optional<std::string> store = StoreFolder(!looksOnly);
    if (!store) {
        if (looksOnly) return systemPath;
        return std::nullopt;
    }
    const std::string inStore = Below(*store, *parts, parts->size());
    const std::string inProgram = Below(programFolder, *parts, parts->size());
    struct stat storeStat {};
    struct stat programStat {};
    const bool storeHasIt = Exists(inStore, storeStat);
    if (looksOnly) return storeHasIt ? inStore : systemPath;
    const bool programHasIt = !storeHasIt && ::stat(inProgram.c_str(), &programStat) == 0;
    switch (use) {
        case NameUse::MakeFolder:
            // mkdir(2) then says EEXIST, as for any folder that is there.
            if (programHasIt) return systemPath;
            break;
        case NameUse::Create:
            if (programHasIt) {
                FailWith(EEXIST);
                return std::nullopt;
            }
            break;
        case NameUse::Modify:
            if (programHasIt && !S_ISREG(programStat.st_mode)) return systemPath;
            break;
        default:
            break;
    }
    if (!MakeStoreFolders(*store, *parts)) return std::nullopt;
    if (use == NameUse::Modify && programHasIt && !CopyIntoStore(inProgram, inStore))
        return std::nullopt;
    return inStore;
}

}  // namespace win32layer
