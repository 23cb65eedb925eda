#include "user.h"

#include <QCoreApplication>

#include "dialogs.h"

int MessageBoxA(HWND, const char* text, const char* caption, UINT type) {
    // Windows titles a box without a caption "Error".
    return vcl::MessageBox(text ? text : "", caption ? caption : "Error", type);
}

void ProcessPendingMessage() { QCoreApplication::processEvents(QEventLoop::AllEvents); }
