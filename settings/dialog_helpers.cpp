/*
 * Wraps the window layer's dialogs and message processing; AskYesNo turns a failed dialog into a
 * No, while ShowMessageNamingFile lets exceptions through.
 */
#include "dialog_helpers.h"

#include "platform/vcl/dialogs.h"
#include "platform/vcl/user.h"
#include "platform/win32/places.h"
#include "platform/win32/sysutils.h"

bool AskYesNo(const std::string& message) {
    try {
        return vcl::MessageDlg(message, vcl::TMsgDlgType::mtWarning,
                               vcl::TMsgDlgButtons::mbYesNo, 0) == vcl::mrYes;
    } catch (...) {
        return false;
    }
}

void ShowMessageNamingFile(const std::string& text, const std::string& path) {
    const std::string systemName = win32places::SystemNameShown(path);
    if (systemName.empty()) {
        vcl::ShowMessage(text + sysutils::ToSystemPath(path));
    } else {
        // The name travels apart from the text, since it may hold characters the text's encoding
        // lacks.
        vcl::ShowMessage(text, vcl::SystemText{systemName});
    }
}

void ProcessOneMessage() { ProcessPendingMessage(); }
