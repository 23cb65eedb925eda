// Shared internals of the Win32 layer: the failure seams as the calls see
// them, the last error, and the encoding of file descriptors as handles.
#pragma once

#include "platform/win32/seams.h"
#include "platform/win32/win32.h"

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

// Copies `text` and its NUL into `buffer` when it fits: returns the length
// without the NUL, else the size needed with the NUL (buffer untouched).
DWORD CopyOutOrNeeded(const std::string& text, char* buffer, DWORD size);

}  // namespace win32layer
