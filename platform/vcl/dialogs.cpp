// The one way a message box is shown: the test answerer when one is
// installed, else a modal Qt message box. Timers keep running meanwhile, as
// the box runs an event loop of its own.
#include "dialogs.h"

#include <QApplication>
#include <QMessageBox>

#include "application.h"
#include "text.h"
#include "translation.h"

namespace vcl {

namespace {

constexpr unsigned kIconMask = 0xF0;
constexpr unsigned kButtonsMask = 0x0F;

DialogAnswerer& InstalledAnswerer() {
    static DialogAnswerer answerer;
    return answerer;
}

QMessageBox::Icon IconFor(unsigned icon) {
    switch (icon) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Windows ends lines with CR LF; Qt shows the CR as a glyph of its own.
QString ForDisplay(const String& text) {
    QString shown = ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

// The text with the character CP932 cannot hold at its place.
QString ProgramTextForDisplay(const DialogRequest& request) {
    if (request.character == 0 || request.characterAt > request.text.size())
        return ForDisplay(request.text);
    const char32_t character = request.character;
    return ForDisplay(request.text.substr(0, request.characterAt)) +
           QString::fromUcs4(&character, 1) + ForDisplay(request.text.substr(request.characterAt));
}

// Then the text in the system's own characters.
QString TextForDisplay(const DialogRequest& request) {
    QString shown = ProgramTextForDisplay(request);
    if (!request.systemText.utf8.empty()) shown += QString::fromUtf8(request.systemText.utf8);
    return shown;
}

int ShowQtBox(const DialogRequest& request) {
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    if (request.yesNo) {
        buttons = QMessageBox::Yes | QMessageBox::No;
        // Qt's own buttons, named in the language of its other buttons.
        if (request.toAll) buttons |= QMessageBox::YesToAll | QMessageBox::NoToAll;
        if (request.cancel) buttons |= QMessageBox::Cancel;
    }
    QMessageBox box(IconFor(request.icon), ForDisplay(request.caption), TextForDisplay(request),
                    buttons, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setObjectName(QStringLiteral("MessageBox"));
    // A phrase or a path is shown as it stands: a word like "<b>" is no markup.
    box.setTextFormat(Qt::PlainText);
    if (request.yesNo) {
        // With two buttons of the No kind, Qt would leave Escape without one.
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(request.cancel ? QMessageBox::Cancel : QMessageBox::No);
    }
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    if (!request.yesNo) return IDOK;
    if (clicked == box.button(QMessageBox::Yes)) return IDYES;
    if (request.toAll && clicked == box.button(QMessageBox::YesToAll)) return IDYESTOALL;
    if (request.toAll && clicked == box.button(QMessageBox::NoToAll)) return IDNOTOALL;
    // Closed without a choice, a box that offers Cancel is cancelled.
    if (request.cancel && clicked != box.button(QMessageBox::No)) return IDCANCEL;
    return IDNO;
}

// The box in the language of the windows: its caption and a text of the
// program's own (one the program composed is composed translated).
int ShowDialog(DialogRequest request) {
    request.caption = Tr(request.caption);
    request.text = Tr(request.text);
    // A copy, so that an answerer may replace itself while it runs.
    const DialogAnswerer answerer = InstalledAnswerer();
    if (answerer) return answerer(request);
    return ShowQtBox(request);
}

}  // namespace

void SetDialogAnswerer(DialogAnswerer answerer) { InstalledAnswerer() = std::move(answerer); }

int MessageBox(const String& text, const String& caption, unsigned flags) {
    DialogRequest request;
    request.caption = caption;
    request.text = text;
    const unsigned buttons = flags & kButtonsMask;
    request.yesNo = buttons == MB_YESNO || buttons == MB_YESNOCANCEL;
    request.cancel = buttons == MB_YESNOCANCEL;
    request.icon = flags & kIconMask;
    const int answer = ShowDialog(request);
    if (request.cancel && answer != IDYES && answer != IDNO) return IDCANCEL;
    return answer;
}

int MessageBoxYesNoToAll(const String& text, const String& caption, unsigned icon) {
    DialogRequest request;
    request.caption = caption;
    request.text = text;
    request.yesNo = true;
    request.toAll = true;
    request.icon = icon & kIconMask;
    const int answer = ShowDialog(request);
    return answer == IDYES || answer == IDYESTOALL || answer == IDNOTOALL ? answer : IDNO;
}

void ShowMessage(const String& text) {
    MessageBox(text, Application != nullptr ? Application->Title() : String(), MB_OK);
}

void ShowMessage(const String& text, const SystemText& systemText) {
    DialogRequest request;
    request.caption = Application != nullptr ? Application->Title() : String();
    request.text = text;
    request.systemText = systemText;
    ShowDialog(request);
}

void ShowMessage(const String& text, char32_t character, std::size_t characterAt) {
    DialogRequest request;
    request.caption = Application != nullptr ? Application->Title() : String();
    request.text = text;
    request.character = character;
    request.characterAt = characterAt;
    ShowDialog(request);
}

int MessageDlg(const String& text, TMsgDlgType type, TMsgDlgButtons buttons, int /*helpContext*/) {
    DialogRequest request;
    request.text = text;
    request.yesNo = buttons != TMsgDlgButtons::mbOK;
    request.cancel = buttons == TMsgDlgButtons::mbYesNoCancel;
    switch (type) {
    case TMsgDlgType::mtWarning:
        request.caption = FromQString(QString::fromUtf8(TR("警告")));
        request.icon = MB_ICONWARNING;
        break;
    case TMsgDlgType::mtError:
        request.caption = FromQString(QString::fromUtf8(TR("エラー")));
        request.icon = MB_ICONERROR;
        break;
    case TMsgDlgType::mtInformation:
        request.caption = FromQString(QString::fromUtf8(TR("情報")));
        request.icon = MB_ICONINFORMATION;
        break;
    case TMsgDlgType::mtConfirmation:
        request.caption = FromQString(QString::fromUtf8(TR("確認")));
        request.icon = MB_ICONQUESTION;
        break;
    }
    switch (ShowDialog(request)) {
    case IDYES: return mrYes;
    case IDNO: return mrNo;
    case IDOK: return mrOk;
    case IDCANCEL: return mrCancel;
    default: return request.cancel ? mrCancel : 0;
    }
}

}  // namespace vcl
