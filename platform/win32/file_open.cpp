// CreateFileA: open(2), then an exclusive flock(2) in place of share mode 0.
// Only regular files are opened, never waiting on the way: a FIFO, a device
// or a socket at the name is refused as a folder is. A symlink at the end of
// the name is followed only when the user (or root) made it in a folder no
// one else can write; a link someone else could have planted is refused.
// Opened for writing, a file must lie in the program's own places and have
// no other hard link (write_places.cpp).
#include "platform/win32/system_paths.h"
#include "platform/win32/layer.h"
#include "platform/win32/names.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using win32layer::FolderOf;

using win32layer::FailWith;
using win32seams::Call;

struct Opened {
    int fd = -1;
    bool created = false;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool OwnedByUserOrRoot(const struct stat& info) {
    return info.st_uid == ::geteuid() || info.st_uid == 0;
}

// A link only its owner's folder could hold: the user (or root) made it, and
// no one else can write the folder it lives in, so no one else can have put
// it there or swap it for another.
bool IsTrustedLink(const char* path) {
    struct stat link {};
    if (::lstat(path, &link) != 0 || !S_ISLNK(link.st_mode) || !OwnedByUserOrRoot(link))
        return false;
    struct stat folder {};
    if (::stat(FolderOf(path).c_str(), &folder) != 0) return false;
    return OwnedByUserOrRoot(folder) && (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// open(2) that follows a symlink at the end of the name only when it is
// trusted; an untrusted one fails with ELOOP, as O_NOFOLLOW answers.
// O_NONBLOCK: opening a FIFO or a device never waits (what it is gets
// looked at after the open).
int OpenExisting(const char* path, int flags) {
    const int fd = OpenRetrying(path, flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd >= 0 || errno != ELOOP) return fd;
    if (!IsTrustedLink(path)) {
        errno = ELOOP;
        return -1;
    }
    return OpenRetrying(path, flags | O_NONBLOCK | O_NOCTTY);
}

// Opens an existing file, or makes it when `mayCreate` and it is missing,
// telling which of the two happened. O_EXCL keeps the answer true even when
// another process makes or removes the file in between.
Opened OpenOrCreate(const char* path, int accessFlags, bool mayCreate, bool mustCreate) {
    const int flags = accessFlags | O_CLOEXEC;
    constexpr mode_t kNewFileMode = 0666;  // less the umask
    // O_EXCL never follows a symlink: a link at the name is "there".
    if (mustCreate) return {OpenRetrying(path, flags | O_CREAT | O_EXCL, kNewFileMode), true};
    if (!mayCreate) return {OpenExisting(path, flags), false};
    for (int attempt = 0; attempt < 16; ++attempt) {
        const int existing = OpenExisting(path, flags);
        if (existing >= 0 || errno != ENOENT) return {existing, false};
        const int made = OpenRetrying(path, flags | O_CREAT | O_EXCL, kNewFileMode);
        if (made >= 0 || errno != EEXIST) return {made, true};
    }
    return {-1, false};
}

int AccessFlags(DWORD desiredAccess) {
    const bool reads = (desiredAccess & GENERIC_READ) != 0;
    const bool writes = (desiredAccess & GENERIC_WRITE) != 0;
    if (reads && writes) return O_RDWR;
    if (reads) return O_RDONLY;
    if (writes) return O_WRONLY;
    return -1;
}

bool IsKnownDisposition(DWORD disposition) {
    return disposition == CREATE_NEW || disposition == CREATE_ALWAYS ||
           disposition == OPEN_EXISTING || disposition == OPEN_ALWAYS;
}

// Gives a file this call made the permission bits of the template file.
bool CopyTemplateMode(int fd, HANDLE templateFile) {
    if (templateFile == nullptr || templateFile == INVALID_HANDLE_VALUE) return true;
    const int templateFd = win32layer::DescriptorFromHandle(templateFile);
    struct stat templateStat {};
    if (templateFd < 0) {
        errno = EBADF;
        return false;
    }
    if (::fstat(templateFd, &templateStat) != 0) return false;
    return ::fchmod(fd, templateStat.st_mode & 0777) == 0;
}

// Everything after open(2): refuse anything but a regular file and a
// read-only file opened for writing, take the lock, then truncate or copy the
// template's mode as the disposition asks. Returns errno, 0 on success.
int Prepare(const Opened& opened, int accessFlags, DWORD disposition, HANDLE templateFile) {
    struct stat fileStat {};
    if (::fstat(opened.fd, &fileStat) != 0) return errno;
    if (S_ISDIR(fileStat.st_mode)) return EISDIR;
    // ENXIO is what open(2) itself answers for a socket.
    if (!S_ISREG(fileStat.st_mode)) return ENXIO;
    // A file without its owner's write bit is one the user made read-only:
    // no one writes it, root included (as a read-only file on Windows).
    if (accessFlags != O_RDONLY && !opened.created && (fileStat.st_mode & S_IWUSR) == 0)
        return EACCES;
    // A file with another name elsewhere (a hard link) is not written in
    // place: the write would reach that name too, wherever it lies. Nor is
    // one that turns out to lie outside the program's own places.
    if (accessFlags != O_RDONLY && !opened.created &&
        (fileStat.st_nlink > 1 || !win32layer::IsOpenFileInWritePlace(opened.fd)))
        return EACCES;
    if (win32layer::Fails(Call::Lock)) return errno;
    if (::flock(opened.fd, LOCK_EX | LOCK_NB) != 0) return errno;
    if (disposition == CREATE_ALWAYS && !opened.created && ::ftruncate(opened.fd, 0) != 0)
        return errno;
    if (opened.created && !CopyTemplateMode(opened.fd, templateFile)) return errno;
    return 0;
}

// What opening with this access and disposition does to the file's name.
win32layer::NameUse NameUseOf(int accessFlags, DWORD disposition) {
    using win32layer::NameUse;
    if (accessFlags == O_RDONLY) return NameUse::Read;
    if (disposition == CREATE_NEW) return NameUse::Create;
    if (disposition == CREATE_ALWAYS) return NameUse::Replace;
    return NameUse::Modify;
}

}  // namespace

HANDLE CreateFileA(const char* fileName, DWORD desiredAccess, DWORD /*shareMode*/,
                   void* /*securityAttributes*/, DWORD creationDisposition,
                   DWORD /*flagsAndAttributes*/, HANDLE templateFile) {
    const int accessFlags = AccessFlags(desiredAccess);
    if (fileName == nullptr || accessFlags < 0 || !IsKnownDisposition(creationDisposition)) {
        FailWith(EINVAL);
        return INVALID_HANDLE_VALUE;
    }
    const auto systemName =
        win32layer::SystemPathFor(fileName, NameUseOf(accessFlags, creationDisposition));
    if (!systemName) {
        win32layer::FailWithErrno();
        return INVALID_HANDLE_VALUE;
    }
    if (win32layer::Fails(Call::Open)) return INVALID_HANDLE_VALUE;

    const std::string& path = *systemName;
    const bool mustCreate = creationDisposition == CREATE_NEW;
    const bool mayCreate =
        mustCreate || creationDisposition == OPEN_ALWAYS || creationDisposition == CREATE_ALWAYS;
    const Opened opened = OpenOrCreate(path.c_str(), accessFlags, mayCreate, mustCreate);
    if (opened.fd < 0) {
        win32layer::FailWithErrno();
        return INVALID_HANDLE_VALUE;
    }
    const int err = Prepare(opened, accessFlags, creationDisposition, templateFile);
    if (err != 0) {
        ::close(opened.fd);
        // A file this call made goes again, unless another opener holds it.
        if (opened.created && err != EWOULDBLOCK) ::unlink(path.c_str());
        FailWith(err);
        return INVALID_HANDLE_VALUE;
    }
    return win32layer::HandleFromDescriptor(opened.fd);
}
