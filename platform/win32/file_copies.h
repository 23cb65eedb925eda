// Moving and copying whole files by system name, for the layer's own use:
// a rename that never replaces, syncing a folder, and a copy made whole
// under a temporary name before it takes its name.
#pragma once

#include <functional>
#include <string>

namespace win32layer {

// rename(2) that leaves an existing target alone, in one step: with
// RENAME_NOREPLACE, or on a file system without it by link(2) (which fails
// when the target is there) and unlink(2). -1 with errno set on failure
// (EEXIST when the target is there).
int RenameNoReplace(const char* from, const char* to);

// fsync(2) of a folder, so the names made or moved in it last. False with
// errno set on failure.
bool SyncFolder(const std::string& folder);

// Copies the regular file `from` whole to `to` through a temporary name
// beside `to` (`temporaryName(attempt)`, attempts 0 to 99), made
// exclusively, held with flock(2) while it is written so that no other
// running copy takes it for a leftover, synced, then renamed into place:
// over what is there when `replace`, else only when nothing is (someone
// else's copy made meanwhile is as good). On failure `to` is as it was and
// no temporary copy stays; errno tells why. The test steps
// "store-copy-made" and "store-copy-flushed" are on its way.
bool CopyWhole(const std::string& from, const std::string& to, bool replace,
               const std::function<std::string(int attempt)>& temporaryName);

}  // namespace win32layer
