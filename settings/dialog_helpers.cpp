#include "dialog_helpers.h"

#include "platform/vcl/dialogs.h"
#include "platform/vcl/user.h"

bool AskYesNo(const std::string& message) {
    try {
        return vcl::MessageDlg(message, vcl::TMsgDlgType::mtWarning,
                               vcl::TMsgDlgButtons::mbYesNo, 0) == vcl::mrYes;
    } catch (...) {
        return false;
    }
}

void ProcessOneMessage() { ProcessPendingMessage(); }
