// The Win32 user calls the program makes, over Qt: the message box and the
// processing of one pending message.
#pragma once

#include "../win32/win32.h"

// Goes through the dialog seam of dialogs.h; `owner` is ignored.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
// Processes the pending events of the thread once.
void ProcessPendingMessage();
