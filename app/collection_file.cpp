// Adding the phrase the slots stopped on to the collection file.
#include "app/unit1.h"

#include "graywick/error_code.h"
#include "graywick/file_class_win32.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/translation.h"
#include "platform/win32/sysutils.h"
#include "settings/folder_resolution.h"
#include "settings/path_helpers.h"
#include "settings/system_folders.h"
#include "words/collection_line.h"
#include "words/file_append.h"
#include "words/foreign_character.h"
#include "words/shown_word.h"

namespace {

constexpr const char* SavedMessage = TR("登録完了。");
constexpr const char* SaveFailedMessage = TR("登録に失敗しました。");
constexpr const char* CannotCreateCollectionMessage =
    TR("コレクションファイルを作成できませんでした。\r\n"
       "ファイルを作成できないのでコレクションは保存できません。\r\n"
       "コレクションファイルやフォルダが読み込み専用になっていないか\r\n"
       "確認して、読み込み専用になっているときは解除して下さい。");

constexpr const char* FallbackBaseName = "collection";
constexpr const char* FallbackExtension = "txt";

// A collection file made new takes the encoding and line ends of the word
// lists beside it when they are UTF-8 (the first slot's that is); CP932
// otherwise.
TextFormat NewCollectionFormat(const std::vector<WordFileRecord>& records, unsigned slotCount) {
    for (unsigned slot = 0; slot < slotCount && slot < records.size(); ++slot) {
        if (records[slot].format.encoding == TextEncoding::Utf8) return records[slot].format;
    }
    return {};
}

// The collection line as the message shows it: what a person can read of a
// phrase (a slot's cut of a word, then "…"); the file gets it whole.
std::string ShownLine(const std::string& line) {
    const std::size_t shown = ShownWordLength(line);
    if (shown >= line.size()) return line;
    return line.substr(0, shown) + "…\r\n";
}

}  // namespace

bool TForm1::OpenCollectionFile(graywick::FileClassWin32& file) {
    try {
        const std::string path = ResolveDataPath(*this, 0, true);
        if (path.empty()) {
            return false;
        }
        try {
            file.Open(path.c_str(), sysutils::FileExists(path)
                                        ? graywick::ReadWriteExisting
                                        : graywick::ReadWriteAlways);
            return true;
        } catch (...) {
            // Someone took the file between the probe and now: this one save
            // goes to a new numbered file on the Desktop.
        }
        try {
            const std::string folder = GetDesktopFolder();
            if (folder.empty()) {
                throw ErrNoPath;
            }
            const std::string name =
                MakeUniqueFileName(folder, FallbackBaseName, FallbackExtension);
            if (name.empty()) {
                throw ErrNoPath;
            }
            file.Close();
            file.Open((folder + name).c_str(), graywick::ReadWriteAlways);
            return true;
        } catch (...) {
            vcl::ShowMessage(CannotCreateCollectionMessage);
            return false;
        }
    } catch (...) {
        return false;
    }
}

void TForm1::Button5Click() {
    // A character typed in the edit mode that CP932 cannot hold would be
    // stored as "?": nothing is written.
    for (unsigned slot = 0; slot < 3; ++slot) {
        if (slot >= wordLists.size() || wordLists[slot].empty()) continue;
        if (const char32_t foreign = SlotEdit(slot).CharacterNotInCp932()) {
            try {
                ShowForeignCharacter(foreign);
            } catch (...) {
            }
            return;
        }
    }
    try {
        graywick::FileClassWin32 file;
        if (!OpenCollectionFile(file)) {
            throw ErrOpen;
        }
        const std::string line = BuildCollectionLine(
            wordLists, {Edit1.Text(), Edit2.Text(), Edit3.Text()});
        // A collection file that exists gets the line in its own encoding
        // and line ends; a new one those of the word lists.
        AppendLineInFileEncoding(file, line, NewCollectionFormat(wordFileRecords, SlotCount));
        file.Close();
        Button5.SetEnabled(false);
        vcl::ShowMessage(ShownLine(line) + vcl::Tr(SavedMessage));
    } catch (...) {
        try {
            vcl::ShowMessage(SaveFailedMessage);
        } catch (...) {
        }
    }
}
