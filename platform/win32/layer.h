// Shared internals of the Win32 layer: the failure seams as the calls see
// them, the last error, and the encoding of file descriptors as handles.
#pragma once

#include "platform/win32/names.h"
#include "platform/win32/seams.h"
#include "platform/win32/win32.h"

#include <cstdint>
#include <optional>
#include <string>

namespace win32layer {

// Counts the call; when a failure is planned for it, sets errno and the last
// error to the planned value and returns true.
bool Fails(win32seams::Call call);

// Records errno (or `err`) as the last error and returns FALSE.
BOOL FailWithErrno();
BOOL FailWith(int err);
void SetLastErrorValue(DWORD value);

// A handle is the descriptor plus one, so neither null nor
// INVALID_HANDLE_VALUE ever names an open file.
HANDLE HandleFromDescriptor(int fd);
// -1 for a value that cannot be a handle of ours.
int DescriptorFromHandle(HANDLE handle);

// The folder overrides set by tests; empty when not set.
const std::string& ProgramFileOverride();
const std::string& DesktopFolderOverride();
const std::string& TempFolderOverride();
// The available memory a test stands in for the system's; 0 when not set.
std::uint64_t AvailableMemoryOverride();

// The running program file's real system name (or the test's stand-in);
// empty with errno set when it cannot be told.
std::string ProgramSystemPath();

// Where a call takes the system name `systemPath` from (user_store.cpp):
// itself, or its place in the per-user store when it lies below a program
// folder this user cannot write. Empty optional with errno set when the
// store is needed and cannot be used, or a file cannot be copied into it.
std::optional<std::string> PlaceInStore(const std::string& systemPath, NameUse use);

// The folders the layer reports, as system names without a trailing '/':
// the Desktop (desktop_folder.cpp) and the temporary folder (temp_folder.cpp,
// made when missing, as GetTempPathA makes it). Empty with errno set when
// there is none.
std::string DesktopSystemFolder();
std::string TempSystemFolder();
// Makes the temporary folder (0700) when `made`, a folder about to be made,
// lies right in it and it is not there yet; true when it was made.
bool MakeMissingTempFolder(const std::string& made);

// The per-user store's folders (user_store.cpp), as they would be named,
// whether or not they exist: ${XDG_DATA_HOME:-~/.local/share}/kessamin for
// word lists and the collection, ${XDG_CONFIG_HOME:-~/.config}/kessamin for
// the settings. Empty when there is no home.
std::string StoreDataFolderName();
std::string StoreSettingsFolderName();
// Any program folder but the installed one keeps its files in a folder of
// its own below those, "folders/<name>", named by the program folder (its
// system name without a trailing '/'): its last part and a hash of the
// whole ("kessamin-1f0c…", 16 hex digits), so two program folders never
// share a file and the user can tell whose files lie where.
std::string OwnStoreFolderName(const std::string& programFolder);

// Whether the program runs from the folder it was installed to (the install
// rules lay a marker naming it beside the program file): then nothing is
// written into the program folder, root's files too go to the store.
bool IsInstalledProgram();

// Whether `path` is a folder this user may keep files in (trusted_folder.cpp):
// the user's own, no one else can write it (group write counts only when
// the group has other members), or the user's own symlink to such a folder
// in a folder of the same kind. Sets errno (EACCES when refused).
bool IsTrustedFolder(const std::string& path);

// Whether a call may write at the system name `systemPath` (write_places.cpp):
// the name, every folder on the way to it resolved (and, for a use that
// opens the file, a symlink at its end too), must lie below the program
// folder, the per-user store, or the program's own fallback folders.
// Sets errno EACCES when not.
bool IsWritePlace(const std::string& systemPath, NameUse use);
// The same for a file already open for writing, by where the open file
// really is, so a folder swapped after the check above is still caught.
bool IsOpenFileInWritePlace(int fd);

// Copies `text` and its NUL into `buffer` when it fits: returns the length
// without the NUL, else the size needed with the NUL (buffer untouched).
DWORD CopyOutOrNeeded(const std::string& text, char* buffer, DWORD size);

}  // namespace win32layer
