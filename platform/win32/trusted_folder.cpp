// Whether a folder is the user's own to keep files in (the per-user store,
// the lasting temporary folder), judged as careful desktop programs judge
// it: the user owns it and no one else can write it. Write access of the
// folder's group counts only when the group has someone else in it (a umask
// of 002 with the user's own private group is an ordinary home). A symlink
// to such a folder (~/.cache moved to another disk) is as good when the user
// owns the link and no one else can write the folder the link lies in.
#include "platform/win32/system_paths.h"
#include "platform/win32/layer.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using win32layer::FolderOf;

// Whether anyone but this user is in the group: named as a member, or
// having it as their own group.
bool GroupHasOthers(gid_t gid) {
    const uid_t me = ::geteuid();
    const passwd* user = ::getpwuid(me);
    if (user == nullptr) return true;
    const std::string myName = user->pw_name;
    const group* found = ::getgrgid(gid);
    if (found == nullptr) return true;  // a group no one can tell: counted as shared
    for (char* const* member = found->gr_mem; member != nullptr && *member != nullptr; ++member)
        if (myName != *member) return true;
    bool others = false;
    ::setpwent();
    while (const passwd* entry = ::getpwent()) {
        if (entry->pw_gid == gid && entry->pw_uid != me) {
            others = true;
            break;
        }
    }
    ::endpwent();
    return others;
}

bool OthersCanWrite(const struct stat& folder) {
    if ((folder.st_mode & S_IWOTH) != 0) return true;
    return (folder.st_mode & S_IWGRP) != 0 && GroupHasOthers(folder.st_gid);
}

bool IsOwnUnsharedFolder(const struct stat& folder) {
    return S_ISDIR(folder.st_mode) && folder.st_uid == ::geteuid() && !OthersCanWrite(folder);
}

}  // namespace

namespace win32layer {

bool IsTrustedFolder(const std::string& path) {
    struct stat linkStat {};
    if (::lstat(path.c_str(), &linkStat) != 0) return false;
    if (S_ISLNK(linkStat.st_mode)) {
        struct stat holder {};
        if (linkStat.st_uid != ::geteuid() || ::stat(FolderOf(path).c_str(), &holder) != 0 ||
            !IsOwnUnsharedFolder(holder)) {
            errno = EACCES;
            return false;
        }
    }
    struct stat folderStat {};
    if (::stat(path.c_str(), &folderStat) != 0) return false;
    if (!IsOwnUnsharedFolder(folderStat)) {
        errno = EACCES;
        return false;
    }
    return true;
}

}  // namespace win32layer
