/*
 * Shows the program's messages and questions through the vcl dialog calls and reduces their result
 * codes to bool or Answer. Message texts are composed first and shown last; a character outside
 * the text's encoding is handed over separately with the byte offset where it belongs. A closed
 * box or an unexpected result never counts as consent.
 */
#include "settings/messages.h"

#include <cstdio>

#include "platform/vcl/dialogs.h"
#include "platform/vcl/translation.h"
#include "platform/win32/places.h"
#include "platform/win32/sysutils.h"
#include "settings/system_folders.h"

namespace {

// Ends in a line break so that the file name ShowMessageNamingFile puts after it starts a line of
// its own.
constexpr const char* kPassingFolderNote =
    TR("ただし、ログアウトや再起動で空になるフォルダにしか保存できませんでした：\r\n");

// Where the character stands in `text` as the windows' language has it:
// between the first pair of brackets, 「」 or “” (at kForeignCharacterAt in
// Japanese).
std::size_t ForeignCharacterPlace(const std::string& text) {
    // The text is already translated here, so the brackets show which language it is in.
    for (const char* brackets : {"「」", "“”"}) {
        const std::size_t at = text.find(brackets);
        // Each opening bracket takes two bytes in CP932, so the character belongs two bytes after
        // the start of the pair.
        if (at != std::string::npos) return at + 2;
    }
    return kForeignCharacterAt;
}

void ShowForeignCharacterIn(const std::string& text, char32_t character) {
    vcl::ShowMessage(text, character, ForeignCharacterPlace(text));
}

bool AnsweredYes(const std::string& question, vcl::TMsgDlgType type) {
    return vcl::MessageDlg(question, type, vcl::TMsgDlgButtons::mbYesNo, 0) == vcl::mrYes;
}

}  // namespace

void ShowMessage(const std::string& text) { vcl::ShowMessage(text); }

void ShowMessageNamingFile(const std::string& text, const std::string& path) {
    const std::string systemName = win32places::SystemNameShown(path);
    if (systemName.empty()) {
        vcl::ShowMessage(text + sysutils::ToSystemPath(path));
    } else {
        vcl::ShowMessage(text, vcl::SystemText{systemName});
    }
}

void ShowKeptMessage(const std::string& message, const std::string& path) {
    if (!LiesInPassingFolder(path)) {
        vcl::ShowMessage(message);
        return;
    }
    // Only the note is translated here; the message is joined as the caller gave it.
    ShowMessageNamingFile(message + "\r\n" + vcl::Tr(kPassingFolderNote), path);
}

std::string ForeignCharacterText(char32_t character) {
    // The longest result, eight hex digits, takes 13 bytes with its NUL. Shorter codes are padded
    // to four digits: 0x41 gives "(U+0041)", 0x20BB7 gives "(U+20BB7)".
    char code[16];
    std::snprintf(code, sizeof code, "(U+%04X)", static_cast<unsigned>(character));
    // The brackets stay empty because the character itself may not fit the text's encoding; only
    // its code replaces %1.
    return vcl::TrFormat(TR("「」%1はこのプログラムでは扱えない文字です。"), {code});
}

void ShowForeignCharacter(char32_t character) {
    ShowForeignCharacterIn(ForeignCharacterText(character), character);
}

void ShowForeignCharacter(char32_t character, const std::string& advice) {
    ShowForeignCharacterIn(ForeignCharacterText(character) + "\r\n" + advice, character);
}

bool AskConfirmation(const std::string& question) {
    return AnsweredYes(question, vcl::TMsgDlgType::mtConfirmation);
}

Answer AskConfirmationOrCancel(const std::string& question) {
    switch (vcl::MessageDlg(question, vcl::TMsgDlgType::mtConfirmation,
                            vcl::TMsgDlgButtons::mbYesNoCancel, 0)) {
    case vcl::mrYes: return Answer::Yes;
    case vcl::mrNo: return Answer::No;
    default: return Answer::Cancel;
    }
}

bool AskWarning(const std::string& question) {
    return AnsweredYes(question, vcl::TMsgDlgType::mtWarning);
}

bool AskYesNo(const std::string& question) {
    try {
        return AskWarning(question);
    } catch (...) {
        return false;
    }
}

Answer AskAboutOneOfMany(const std::string& caption, const std::string& question, bool moreToCome) {
    // With nothing left to come, an answer for all would have no meaning, so a plain Yes/No box
    // serves.
    if (!moreToCome) {
        return vcl::MessageBox(question, caption, vcl::MB_YESNO) == vcl::IDYES ? Answer::Yes
                                                                               : Answer::No;
    }
    switch (vcl::MessageBoxYesNoToAll(question, caption, 0)) {
    case vcl::IDYES: return Answer::Yes;
    case vcl::IDYESTOALL: return Answer::YesToAll;
    case vcl::IDNOTOALL: return Answer::NoToAll;
    // Takes in both a plain No and a closed box, so neither decides for the items still to come.
    default: return Answer::No;
    }
}
