// Adding the phrase the slots stopped on to the collection file.
#include "app/unit1.h"

#include "graywick/error_code.h"
#include "graywick/file_class_win32.h"
#include "graywick/replace_file.h"
#include "platform/vcl/application.h"
#include "platform/vcl/translation.h"
#include "platform/win32/sysutils.h"
#include "settings/folder_resolution.h"
#include "settings/messages.h"
#include "settings/path_helpers.h"
#include "settings/system_folders.h"
#include "words/collection_line.h"
#include "words/file_append.h"
#include "words/shown_word.h"
#include "words/text_encoding.h"

namespace {

constexpr const char* kSavedMessage = TR("登録完了。");
constexpr const char* kSaveFailedMessage = TR("登録に失敗しました。");
constexpr const char* kCannotCreateCollectionMessage =
    TR("コレクションファイルを作成できませんでした。\r\n"
       "ファイルを作成できないのでコレクションは保存できません。\r\n"
       "コレクションファイルやフォルダが読み込み専用になっていないか\r\n"
       "確認して、読み込み専用になっているときは解除して下さい。");

constexpr const char* kFallbackBaseName = "collection";
constexpr const char* kFallbackExtension = "txt";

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

// Makes the collection file `path` holding `line` alone, in `format`,
// written whole before it takes its name. False when a file is there
// already (or appears meanwhile); throws ErrOpen when not even its temporary
// copy can be made, ErrWrite when writing fails.
bool MakeCollectionFile(const std::string& path, const std::string& line,
                        const TextFormat& format) {
    const std::string bytes = BytesToAppend({}, line, format);
    if (bytes.size() > UINT32_MAX) {
        throw ErrWrite;
    }
    return graywick::MakeFileWhole(path.c_str(), bytes.data(),
                                   static_cast<std::uint32_t>(bytes.size()));
}

}  // namespace

std::string TForm1::SaveCollectionLine(const std::string& line) {
    const std::string path = ResolveDataPath(*this, 0, true);
    if (path.empty()) {
        throw ErrOpen;
    }
    // A collection file that exists gets the line in its own encoding and
    // line ends; a new one those of the word lists.
    const TextFormat newFileFormat = NewCollectionFormat(wordFileRecords, SlotCount);
    graywick::FileClassWin32 file;
    try {
        if (!sysutils::FileExists(path) && MakeCollectionFile(path, line, newFileFormat)) {
            return path;
        }
        file.Open(path.c_str(), graywick::ReadWriteExisting);
    } catch (ErrorCodeNum code) {
        if (code != ErrOpen) {
            throw;
        }
        // Someone took the file (or its folder) between the probe and now:
        // this one save goes to a new numbered file on the Desktop.
        try {
            const std::string folder = GetDesktopFolder();
            if (folder.empty()) {
                throw ErrNoPath;
            }
            const std::string name =
                MakeUniqueFileName(folder, kFallbackBaseName, kFallbackExtension);
            if (name.empty() || !MakeCollectionFile(folder + name, line, newFileFormat)) {
                throw ErrNoPath;
            }
            return folder + name;
        } catch (...) {
            ShowMessage(kCannotCreateCollectionMessage);
            return {};
        }
    }
    AppendLineInFileEncoding(file, line, newFileFormat);
    file.Close();
    return path;
}

void TForm1::Button5Click() {
    // One file written at a time: a rewrite of the lists ends first.
    wordListWriting.Wait();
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
        const std::string line =
            BuildCollectionLine(wordLists, {Edit1.Text(), Edit2.Text(), Edit3.Text()});
        const std::string savedIn = SaveCollectionLine(line);
        if (savedIn.empty()) {
            throw ErrOpen;
        }
        Button5.SetEnabled(false);
        ShowKeptMessage(ShownLine(line) + vcl::Tr(kSavedMessage), savedIn);
    } catch (...) {
        try {
            ShowMessage(kSaveFailedMessage);
        } catch (...) {
        }
    }
}
