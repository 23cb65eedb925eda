// Moving and copying whole files by system name.
#include "platform/win32/file_copies.h"
#include "platform/win32/stop_point.h"
#include "platform/win32/system_paths.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool CopyBytes(int in, int out) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        // write may take fewer bytes than asked, so the rest is offered again.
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

}  // namespace

namespace win32layer {

int RenameNoReplace(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    // The kernel or the file system may not support RENAME_NOREPLACE. link also refuses an
    // existing `to`, so the fallback never overwrites, but for a moment both names exist.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    if (::link(from, to) != 0) return -1;
    return ::unlink(from);
}

// A rename is sure to outlast a power loss only once its folder is synced.
bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    errno = err;
    return synced;
}

// Fills and flushes a new temporary file before giving it the name `to`, so a reader of `to` meets
// no half-written copy. Without `replace`, an existing `to` is left alone and still counts as
// success. When only the folder's sync fails, the result is false although the new file is in
// place.
bool CopyWhole(const std::string& from, const std::string& to, bool replace,
               const std::function<std::string(int attempt)>& temporaryName) {
    // O_NONBLOCK keeps a FIFO from holding up the open.
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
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
        temporary = temporaryName(attempt);
        // O_EXCL refuses a name already taken; only that error leads to another attempt.
        out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (out < 0 && errno != EEXIST) break;
    }
    if (out < 0) {
        const int err = errno;
        ::close(in);
        errno = err;
        return false;
    }
    // Locked before the first byte and until `out` is closed: the lock belongs to the open file,
    // so it stays through the rename.
    bool copied = ::flock(out, LOCK_EX | LOCK_NB) == 0;
    if (copied) win32seams::StopPoint("store-copy-made", NameOf(to).c_str());
    // The umask may have taken bits from `mode` at the open; fchmod puts them back.
    copied = copied && CopyBytes(in, out) && ::fchmod(out, mode) == 0 && ::fsync(out) == 0;
    if (copied) win32seams::StopPoint("store-copy-flushed", NameOf(to).c_str());
    int err = copied ? 0 : errno;
    ::close(in);
    bool moved = false;
    if (copied) {
        moved = (replace ? ::rename(temporary.c_str(), to.c_str())
                         : RenameNoReplace(temporary.c_str(), to.c_str())) == 0;
        if (!moved && (replace || errno != EEXIST)) {
            copied = false;
            err = errno;
        }
    }
    if (!moved) ::unlink(temporary.c_str());
    if (moved && !SyncFolder(FolderOf(to))) {
        copied = false;
        err = errno;
    }
    ::close(out);
    errno = err;
    return copied;
}

}  // namespace win32layer
