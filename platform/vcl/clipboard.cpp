/*
 * Each call asks Reachable() for Qt's clipboard anew, so a switch by SetClipboardUnreachable holds
 * from the next read or write on.
 */
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "text.h"

namespace vcl {

namespace {

bool g_unreachable = false;

// Null before the application object exists too, as Qt's clipboard depends on it; callers test for
// null first.
QClipboard* Reachable() {
    if (g_unreachable || QGuiApplication::instance() == nullptr) return nullptr;
    return QGuiApplication::clipboard();
}

}  // namespace

bool TClipboard::SetAsText(const String& text) {
    QClipboard* clipboard = Reachable();
    if (!clipboard) return false;
    clipboard->setText(ToQString(text), QClipboard::Clipboard);
    return true;
}

String TClipboard::AsText() const {
    QClipboard* clipboard = Reachable();
    return clipboard ? FromQString(clipboard->text(QClipboard::Clipboard)) : String();
}

TClipboard& Clipboard() {
    static TClipboard clipboard;
    return clipboard;
}

void SetClipboardUnreachable(bool unreachable) { g_unreachable = unreachable; }

}  // namespace vcl
