/*
 * Picks the message by where the path lies: unchanged for a lasting folder, otherwise with a note
 * whose closing colon leads on to the file's name.
 */
#include "app/kept_message.h"

#include "platform/vcl/dialogs.h"
#include "platform/vcl/translation.h"
#include "settings/dialog_helpers.h"
#include "settings/system_folders.h"

namespace {

constexpr const char* PassingFolderNote =
    TR("ただし、ログアウトや再起動で空になるフォルダにしか保存できませんでした：\r\n");

}  // namespace

void ShowKeptMessage(const std::string& message, const std::string& path) {
    if (!LiesInPassingFolder(path)) {
        vcl::ShowMessage(message);
        return;
    }
    ShowMessageNamingFile(message + "\r\n" + vcl::Tr(PassingFolderNote), path);
}
