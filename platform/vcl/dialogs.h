// The plain message box and the Yes/No (or Yes/No/Cancel) message dialog,
// through one seam.
// In the program they are modal Qt message boxes (timers keep ticking while
// one is open); tests install an answerer that records each box and returns
// a scripted choice.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "types.h"

namespace vcl {

// MessageBox flags and results, with the Windows values.
constexpr unsigned MB_OK = 0x0, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4, MB_ICONERROR = 0x10,
                   MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7;
// The answers of a Yes/No box that also offers "Yes to all" and "No to
// all", with the component library's values of those buttons.
constexpr int IDNOTOALL = 9, IDYESTOALL = 10;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };
// MessageDlg buttons.
enum class TMsgDlgButtons { mbOK, mbYesNo, mbYesNoCancel };
constexpr int mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7;

// Text in the system's own characters (UTF-8), where the program's CP932
// could not hold them: a path as the system writes it (/home/josé/…).
struct SystemText {
    std::string utf8;
};

struct DialogRequest {
    String caption;
    String text;
    bool yesNo = false;  // Yes and No buttons, else one OK button
    unsigned icon = 0;   // MB_ICON* value, 0 for none
    // A character CP932 cannot hold, shown at byte `characterAt` of `text`
    // (which cannot hold it itself); 0 for none.
    char32_t character = 0;
    std::size_t characterAt = 0;
    bool toAll = false;  // with yesNo: "Yes to all" and "No to all" too
    // Shown right after `text` (after the character too), never translated.
    SystemText systemText{};
    // With yesNo: a Cancel button too, which Escape answers.
    bool cancel = false;
};
// Returns IDOK, IDYES, IDNO, IDCANCEL, IDYESTOALL or IDNOTOALL (anything
// else counts as closed).
using DialogAnswerer = std::function<int(const DialogRequest&)>;

// Installs a test answerer; an empty one restores the real boxes.
void SetDialogAnswerer(DialogAnswerer answerer);

// A modal box with `text`, `caption` and MB_ flags; returns IDOK, IDYES,
// IDNO or (with MB_YESNOCANCEL, also when closed otherwise) IDCANCEL.
int MessageBox(const String& text, const String& caption, unsigned flags);
// The Yes/No box with "Yes to all" and "No to all" besides, for a question
// asked about many things in a row: Return answers Yes, Escape No. Returns
// IDYES, IDNO, IDYESTOALL or IDNOTOALL; IDNO when closed otherwise.
int MessageBoxYesNoToAll(const String& text, const String& caption, unsigned icon);
// The plain message: `text` with an OK button, captioned with the
// application title.
void ShowMessage(const String& text);
// The plain message with `systemText` shown right after `text`.
void ShowMessage(const String& text, const SystemText& systemText);
// The plain message with `character`, one CP932 cannot hold, shown at byte
// `characterAt` of `text`.
void ShowMessage(const String& text, char32_t character, std::size_t characterAt);
// The message dialog with Yes and No (and Cancel); its caption follows the
// type ("警告" for a warning, "確認" for a confirmation). Returns mrYes,
// mrNo, mrCancel (also when a Yes/No/Cancel box is closed otherwise) or 0.
int MessageDlg(const String& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);

}  // namespace vcl
