// The Win32 user calls the program makes, over Qt: the message box and the
// processing of one pending message.
#pragma once

#include "../win32/win32.h"
#include "dialogs.h"

// The MessageBoxA flags and results, with their Windows names.
using vcl::IDNO;
using vcl::IDOK;
using vcl::IDYES;
using vcl::MB_ICONERROR;
using vcl::MB_ICONINFORMATION;
using vcl::MB_ICONQUESTION;
using vcl::MB_ICONWARNING;
using vcl::MB_OK;
using vcl::MB_YESNO;

// Goes through the dialog seam of dialogs.h; `owner` is ignored.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
// Processes the pending events of the thread once.
void ProcessPendingMessage();
