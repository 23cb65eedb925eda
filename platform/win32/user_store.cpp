// The per-user store. A program folder this user cannot write (on a
// read-only medium, or installed: then even root writes nothing there)
// still gets the files the program writes below it: they go to
// ${XDG_DATA_HOME:-~/.local/share}/kessamin/ under the same relative names,
// the settings (config/setup.ini) to ${XDG_CONFIG_HOME:-~/.config}/kessamin/
// (for any program folder but the installed one, to a folder of its own
// below each, so that two program folders never share a file), and reads
// see the store's copy first. A writable folder is used directly; whether a
// folder is writable is asked at every call. A copy the store took of a
// folder that has become writable again is still the file: it is read from
// the store until the next write there moves it back.
#include "platform/win32/system_paths.h"
#include "platform/win32/file_copies.h"
#include "platform/win32/layer.h"
#include "platform/win32/stop_point.h"
#include "platform/win32/sysutils.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

using win32layer::CopyWhole;
using win32layer::FolderOf;
using win32layer::NameOf;
using win32layer::RenameNoReplace;
using win32layer::WithoutTrailingSlashes;

using win32seams::Call;
using Parts = std::vector<std::string>;

// Laid beside the program file by the install rules; it names the folder
// the program was installed to.
constexpr const char* kInstallMarker = "kessamin.installed";
// The program folder whose files a store folder holds, on that folder.
constexpr const char* kOriginAttribute = "user.kessamin.program-folder";
// The settings' folder below the program folder, kept apart in the store.
constexpr const char* kSettingsFolder = "config";
// The folder of the store that holds the own folders of the program
// folders other than the installed one.
constexpr const char* kOwnFoldersFolder = "folders";
// Names of the copies on their way into the store: "<file>.~store<n>".
constexpr std::string_view kStoreCopyMark = ".~store";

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

std::string RealPath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return {};
    std::string real = resolved;
    std::free(resolved);
    return real;
}

// Whether the program runs from the folder it was installed to: the marker
// beside it is a regular file naming this very folder. A folder copied
// elsewhere (the marker with it) or an unpacked archive is no install.
bool IsInstalled(const std::string& programFolder) {
    static std::string askedFor;
    static bool answer = false;
    if (programFolder == askedFor) return answer;
    askedFor = programFolder;
    answer = false;
    const std::string marker = Below(programFolder, {kInstallMarker}, 1);
    const int fd = ::open(marker.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return answer;
    struct stat markerStat {};
    std::string named(4096, '\0');
    ssize_t got = -1;
    if (::fstat(fd, &markerStat) == 0 && S_ISREG(markerStat.st_mode) &&
        markerStat.st_size < static_cast<off_t>(named.size()))
        got = ::read(fd, named.data(), named.size());
    ::close(fd);
    if (got <= 0) return answer;
    named.resize(static_cast<std::size_t>(got));
    while (!named.empty() && (named.back() == '\n' || named.back() == '\r')) named.pop_back();
    const std::string real = RealPath(programFolder);
    answer = !named.empty() && !real.empty() && RealPath(named) == real;
    return answer;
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

// A store folder by its name, made when `make`; refused (errno EACCES) when
// it is not a folder this user may trust (win32layer::IsTrustedFolder).
std::optional<std::string> UsableStore(const std::string& store, bool make) {
    if (store.empty()) {
        errno = ENOENT;
        return std::nullopt;
    }
    if (make && !MakeFolderChain(store)) return std::nullopt;
    if (!win32layer::IsTrustedFolder(store)) return std::nullopt;
    return store;
}

// Where the store keeps a name below the program folder: the settings'
// folder's files in the settings store, everything else in the data store;
// for any program folder but the installed one, below a folder of its own
// there.
struct StorePlace {
    std::string root;     // the store's folder, by name
    Parts parts;          // the name below it, the program folder's own folder first
    std::size_t own = 0;  // how many of the parts name the program folder's own folder
    bool settings = false;

    // Whether the name is the store's (or the program folder's own) folder itself.
    bool IsFolderItself() const { return parts.size() == own; }
};

// The place of a name below the program folder: with `ownFolder` (empty
// for the installed program) below the store's folder of that name.
StorePlace StorePlaceOf(const Parts& parts, const std::string& ownFolder) {
    StorePlace place;
    place.settings = parts.front() == kSettingsFolder;
    place.root =
        place.settings ? win32layer::StoreSettingsFolderName() : win32layer::StoreDataFolderName();
    if (!ownFolder.empty()) place.parts = {kOwnFoldersFolder, ownFolder};
    place.own = place.parts.size();
    place.parts.insert(place.parts.end(), parts.begin() + (place.settings ? 1 : 0), parts.end());
    return place;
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

// The store folder holding a name notes the program folder whose files it
// holds, so a copy of another program folder (an installed one beside one
// the user unpacked) is never taken for one of this folder's. Best effort:
// a file system without user attributes keeps no note, and then no copy
// counts as this folder's once the folder is writable again.
void NoteOrigin(const std::string& storeFolder, const std::string& programFolder) {
    ::setxattr(storeFolder.c_str(), kOriginAttribute, programFolder.data(), programFolder.size(),
               0);
}

bool IsOrigin(const std::string& storeFolder, const std::string& programFolder) {
    std::string noted(programFolder.size() + 1, '\0');
    const ssize_t length =
        ::getxattr(storeFolder.c_str(), kOriginAttribute, noted.data(), noted.size());
    return length >= 0 && static_cast<std::size_t>(length) == programFolder.size() &&
           noted.compare(0, programFolder.size(), programFolder) == 0;
}

// Copies the program folder's file into the store, named "<file>.~store<n>"
// on the way.
bool CopyIntoStore(const std::string& from, const std::string& to) {
    if (win32layer::Fails(Call::StoreCopy)) return false;
    return CopyWhole(from, to, false, [&to](int attempt) {
        return to + std::string(kStoreCopyMark) + std::to_string(attempt);
    });
}

// Takes the store's copy back to the program folder: over the program
// folder's file, through a temporary name of the kind the whole-file
// rewrite uses (so a killed move leaves what that rewrite cleans up), and
// only then the store's copy goes. Killed anywhere, one of the two copies
// holds the file whole, and the store's is the one read.
bool MoveBackFromStore(const std::string& inStore, const std::string& inProgram) {
    struct stat programStat {};
    if (::lstat(inProgram.c_str(), &programStat) == 0 &&
        (!S_ISREG(programStat.st_mode) || (programStat.st_mode & S_IWUSR) == 0)) {
        // A file the user made read-only, or no file: the store keeps it.
        errno = EACCES;
        return false;
    }
    if (win32layer::Fails(Call::StoreCopy)) return false;
    const bool copied = CopyWhole(inStore, inProgram, true, [&inProgram](int) {
        unsigned long long value = 0;
        if (::getrandom(&value, sizeof value, 0) != sizeof value) value = ::getpid();
        char digits[17];
        for (int i = 15; i >= 0; --i, value >>= 4) digits[i] = "0123456789abcdef"[value & 0xF];
        digits[16] = '\0';
        return inProgram + ".~" + digits + ".tmp";
    });
    if (!copied) return false;
    win32seams::StopPoint("store-moved-back", NameOf(inProgram).c_str());
    ::unlink(inStore.c_str());
    return true;
}

// Removes copies on their way into the store ("<file>.~store<n>") that a
// killed run left beside `inStore`: those no running copy holds.
void RemoveStoreLeftovers(const std::string& inStore) {
    const std::string folder = FolderOf(inStore);
    const std::string prefix = NameOf(inStore) + std::string(kStoreCopyMark);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
            continue;
        const std::string leftover = folder + "/" + name;
        const int fd = ::open(leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat leftoverStat {};
        // Removed while held here, so no running copy takes it up meanwhile.
        if (::fstat(fd, &leftoverStat) == 0 && S_ISREG(leftoverStat.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(leftover.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

// Moves the file `old`, which an earlier version kept, to its place in the
// store, once: only when nothing is there yet (the newer file), and nothing
// is lost. True when it moved.
bool MoveFromEarlierPlace(const std::string& old, const StorePlace& place) {
    struct stat oldStat {};
    if (place.IsFolderItself() || ::lstat(old.c_str(), &oldStat) != 0 || !S_ISREG(oldStat.st_mode))
        return false;
    const auto store = UsableStore(place.root, true);
    if (!store || !MakeStoreFolders(*store, place.parts)) return false;
    const std::string now = Below(*store, place.parts, place.parts.size());
    struct stat nowStat {};
    if (::lstat(now.c_str(), &nowStat) == 0) return false;
    bool moved = RenameNoReplace(old.c_str(), now.c_str()) == 0;
    if (!moved && errno == EXDEV) {
        moved = CopyWhole(old, now, false, [&now](int attempt) {
            return now + std::string(kStoreCopyMark) + std::to_string(attempt);
        });
        if (moved) ::unlink(old.c_str());
    }
    return moved;
}

// The places earlier versions kept a file in: below the settings store
// itself or below the data store's own config/ (settings), below the data
// store itself (the rest), shared by every program folder.
std::vector<std::string> EarlierPlaces(const Parts& parts) {
    std::vector<std::string> places;
    const StorePlace shared = StorePlaceOf(parts, {});
    if (shared.IsFolderItself()) return places;
    if (UsableStore(shared.root, false))
        places.push_back(Below(shared.root, shared.parts, shared.parts.size()));
    const std::string dataStore = win32layer::StoreDataFolderName();
    if (shared.settings && UsableStore(dataStore, false)) {
        Parts oldParts{kSettingsFolder};
        oldParts.insert(oldParts.end(), shared.parts.begin(), shared.parts.end());
        places.push_back(Below(dataStore, oldParts, oldParts.size()));
    }
    return places;
}

// The file an earlier version kept where every program folder kept its
// files, when the store noted it as this program folder's and its own place
// holds none yet; else empty.
std::string EarlierFileOfThisFolder(const Parts& parts, const StorePlace& place,
                                    const std::string& programFolder) {
    struct stat fileStat {};
    if (place.IsFolderItself() ||
        ::lstat(Below(place.root, place.parts, place.parts.size()).c_str(), &fileStat) == 0)
        return {};
    for (const std::string& old : EarlierPlaces(parts))
        if (::lstat(old.c_str(), &fileStat) == 0 && S_ISREG(fileStat.st_mode) &&
            IsOrigin(FolderOf(old), programFolder))
            return old;
    return {};
}

// Files of this program folder that earlier versions kept where every
// program folder kept them move to this folder's own place, once. The
// installed program keeps the shared places and takes settings kept below
// the data store's own config/ to the settings store; any other program
// folder takes only the files the store noted as its own there, so it
// never takes another folder's.
void MoveFilesFromEarlierPlaces(const Parts& parts, const StorePlace& place,
                                const std::string& programFolder, bool installed) {
    if (place.IsFolderItself()) return;
    const std::vector<std::string> earlier = EarlierPlaces(parts);
    for (const std::string& old : earlier) {
        if (installed) {
            if (old == Below(place.root, place.parts, place.parts.size())) continue;
            if (MoveFromEarlierPlace(old, place)) ::rmdir(FolderOf(old).c_str());
            continue;
        }
        if (!IsOrigin(FolderOf(old), programFolder)) continue;
        if (MoveFromEarlierPlace(old, place)) {
            NoteOrigin(FolderOf(Below(place.root, place.parts, place.parts.size())), programFolder);
            return;
        }
    }
}

// The program's folder below an XDG base folder; empty without a home
// named from the root.
std::string KessaminFolderOfXdgBase(const char* variable, const char* belowHome) {
    const std::string base = win32layer::XdgBaseFolder(variable, belowHome);
    if (base.empty()) return {};
    return (base == "/" ? std::string() : base) + "/kessamin";
}

}  // namespace

namespace win32layer {

std::string OwnStoreFolderName(const std::string& programFolder) {
    std::string name = NameOf(programFolder);
    // Short enough for any file system's names; cut between characters.
    constexpr std::size_t kMostNameBytes = 64;
    if (name.size() > kMostNameBytes) {
        std::size_t cut = kMostNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    if (!name.empty()) name += '-';
    return name + sysutils::FolderNameHash(programFolder);
}

std::string StoreDataFolderName() {
    return KessaminFolderOfXdgBase("XDG_DATA_HOME", "/.local/share");
}

std::string StoreSettingsFolderName() {
    return KessaminFolderOfXdgBase("XDG_CONFIG_HOME", "/.config");
}

bool IsInstalledProgram() {
    const std::string programFolder = ProgramFolder();
    return !programFolder.empty() && IsInstalled(programFolder);
}

std::optional<std::string> PlaceInStore(const std::string& systemPath, NameUse use) {
    const std::string programFolder = ProgramFolder();
    if (programFolder.empty()) return systemPath;
    const std::optional<Parts> parts = PartsBelow(systemPath, programFolder);
    if (!parts) return systemPath;
    const bool installed = IsInstalled(programFolder);
    const StorePlace place =
        StorePlaceOf(*parts, installed ? std::string() : OwnStoreFolderName(programFolder));
    // Reading changes nothing: a file an earlier version kept is read where
    // it lies, and taken to its place by the first use that writes.
    const bool reads = use == NameUse::Read || use == NameUse::Search;
    std::string earlier;
    if (installed || !reads)
        MoveFilesFromEarlierPlaces(*parts, place, programFolder, installed);
    else
        earlier = EarlierFileOfThisFolder(*parts, place, programFolder);
    const std::string inProgram = Below(programFolder, *parts, parts->size());

    // A folder searched is where the names in it lie: whether it can be
    // written itself decides, as it does for a file made in it.
    Parts judged = *parts;
    if (use == NameUse::Search) judged.emplace_back();
    if (!installed && MayWriteFolderOf(programFolder, judged)) {
        // A copy the store took while the folder could not be written is
        // still the file, until a write here takes it back.
        if (use == NameUse::MakeFolder || place.IsFolderItself()) return systemPath;
        const auto store = UsableStore(place.root, false);
        if (!store) return systemPath;
        const std::string inStore = Below(*store, place.parts, place.parts.size());
        struct stat storeStat {};
        if (::lstat(inStore.c_str(), &storeStat) != 0 || !S_ISREG(storeStat.st_mode) ||
            !IsOrigin(FolderOf(inStore), programFolder))
            return earlier.empty() ? systemPath : earlier;
        if (use == NameUse::Read) return inStore;
        if (!IsWritePlace(inProgram, NameUse::Replace) || !MoveBackFromStore(inStore, inProgram))
            return std::nullopt;
        return systemPath;
    }

    // The settings' folder itself stands for the settings store (or the
    // program folder's own folder there): made by this very call, so that
    // the call reports what making a folder does.
    if (use == NameUse::MakeFolder && place.IsFolderItself()) {
        if (place.root.empty()) return std::nullopt;
        if (place.parts.empty()) {
            if (!MakeFolderChain(FolderOf(place.root))) return std::nullopt;
            return place.root;
        }
        const auto store = UsableStore(place.root, true);
        if (!store || !MakeStoreFolders(*store, place.parts)) return std::nullopt;
        return Below(*store, place.parts, place.parts.size());
    }

    // Reading and deleting never make the store: without one, the program
    // folder's file is all there is.
    const bool looksOnly = use == NameUse::Read || use == NameUse::Search || use == NameUse::Delete;
    const std::optional<std::string> store = UsableStore(place.root, !looksOnly);
    if (!store) {
        if (looksOnly) return systemPath;
        return std::nullopt;
    }
    const std::string inStore = Below(*store, place.parts, place.parts.size());
    struct stat storeStat {};
    struct stat programStat {};
    const bool storeHasIt = ::lstat(inStore.c_str(), &storeStat) == 0;
    if (looksOnly) return storeHasIt ? inStore : !earlier.empty() ? earlier : systemPath;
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
    default: break;
    }
    if (!MakeStoreFolders(*store, place.parts)) return std::nullopt;
    if (!place.IsFolderItself()) {
        NoteOrigin(FolderOf(inStore), programFolder);
        RemoveStoreLeftovers(inStore);
    }
    if (use == NameUse::Modify && programHasIt && !CopyIntoStore(inProgram, inStore))
        return std::nullopt;
    return inStore;
}

}  // namespace win32layer
