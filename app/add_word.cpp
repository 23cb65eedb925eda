// Adding the word typed into a slot edit to that slot's word list and file.
#include "app/unit1.h"

#include "graywick/error_code.h"
#include "graywick/file_class_win32.h"
#include "graywick/replace_file.h"
#include "platform/vcl/application.h"
#include "platform/vcl/translation.h"
#include "platform/win32/sysutils.h"
#include "settings/folder_resolution.h"
#include "settings/messages.h"
#include "words/file_append.h"
#include "words/word_list_file.h"
#include "words/word_list_bytes.h"

namespace {

constexpr const char* kAskAddText = TR("「%1」を単語データに追加しますか？");
constexpr const char* kAlreadyListedText = TR("「%1」はすでに登録されています。");
constexpr const char* kAddedText = TR("「%1」を登録しました。");
constexpr const char* kAddFailedMessage = TR("登録に失敗しました。");

// Puts the word at the end of the slot's word list file: appended to a file
// that exists, in that file's encoding, else the whole list (which ends with
// the word) as a new CP932 file, written whole before it takes its name, so
// a full disk leaves no cut list behind for later words to be appended to.
void StoreWord(const std::string& path, const std::string& word, const WordList& list) {
    if (!sysutils::FileExists(path)) {
        const std::string bytes = WordListBytes(list);
        if (bytes.size() > UINT32_MAX) {
            throw ErrWrite;
        }
        if (graywick::MakeFileWhole(path.c_str(), bytes.data(),
                                    static_cast<std::uint32_t>(bytes.size()))) {
            return;
        }
        // Another running copy made the file meanwhile: the word goes after
        // what it wrote.
    }
    graywick::FileClassWin32 file;
    file.Open(path.c_str(), graywick::ReadWriteExisting);
    AppendLineInFileEncoding(file, word + "\r\n");
    file.Close();
}

}  // namespace

void TForm1::AddWordFromEdit(vcl::TEdit& edit) {
    const std::string word = edit.Text();
    if (word.empty()) {
        throw ErrBadArgument;
    }
    // A typed character CP932 cannot hold would be stored as "?": the word
    // is refused, and nothing is asked or written.
    if (const char32_t foreign = edit.CharacterNotInCp932()) {
        ShowForeignCharacter(foreign);
        return;
    }
    if (!AskYesNo(vcl::TrFormat(kAskAddText, {word}))) {
        return;
    }

    signed char slot = 0;
    if (&edit == &Edit1) {
        slot = 0;
    } else if (&edit == &Edit2) {
        slot = 1;
    } else if (&edit == &Edit3) {
        slot = 2;
    } else {
        throw ErrBadArgument;
    }
    WordList& list = wordLists.at(static_cast<std::size_t>(slot));

    if (ListContainsWord(list, word)) {
        ShowMessage(vcl::TrFormat(kAlreadyListedText, {word}));
        return;
    }

    std::string path;
    try {
        SaveAwaitedWordListFiles();
        // The word spins from now on, even when no file takes it.
        list.push_back(word);
        path = ResolveDataPath(*this, slot, false);
        if (path.empty()) {
            throw ErrWrite;
        }
        StoreWord(path, word, list);
    } catch (...) {
        throw ErrWrite;
    }
    ShowKeptMessage(vcl::TrFormat(kAddedText, {word}), path);
}

void TForm1::Edit1KeyDown(std::uint16_t& key, vcl::TShiftState /*shift*/) {
    if (key != vcl::VK_RETURN || !stopped) {
        return;
    }
    try {
        AddWordFromEdit(Edit1);
    } catch (...) {
        ShowMessage(kAddFailedMessage);
    }
}

void TForm1::Edit2KeyDown(std::uint16_t& key, vcl::TShiftState /*shift*/) {
    if (key != vcl::VK_RETURN || !stopped) {
        return;
    }
    try {
        AddWordFromEdit(Edit2);
    } catch (...) {
        ShowMessage(kAddFailedMessage);
    }
}
