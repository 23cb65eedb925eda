// The one pair of text conversions between the program's CP932 byte strings
// and Qt's QString. Every text that crosses into a widget or comes back from
// one goes through these two functions.
#pragma once

#include <QString>

#include <string_view>

#include "types.h"

namespace vcl {

// Decodes CP932 bytes; a byte CP932 cannot decode (0x80, 0xA0, 0xFD-0xFF, a
// lead byte without a valid trail byte) becomes U+FFFD.
QString ToQString(const String& bytes);

// Encodes into CP932; a character CP932 cannot hold becomes "?", as a Windows
// ANSI control stores it.
String FromQString(const QString& text);

// The first character of `text` that CP932 cannot hold, which FromQString
// would give as "?"; 0 when there is none.
char32_t FirstCharacterNotInCp932(const QString& text);

// A text as the program gave it, with what the widget shows for it, so the
// exact bytes come back while the widget still shows that text (CP932 has
// characters with two byte forms, which a round trip would change).
struct KeptText {
    String bytes;
    QString shown;

    void Set(std::string_view text) {
        bytes.assign(text.data(), text.size());
        shown = ToQString(bytes);
    }
    // Keeps all of `text` and shows its first `shownBytes` bytes.
    void Set(std::string_view text, std::size_t shownBytes) {
        bytes.assign(text.data(), text.size());
        shown = shownBytes < text.size() ? ToQString(String(text.substr(0, shownBytes)))
                                         : ToQString(bytes);
    }
    // A text of the program's own (a caption, a name, a hint): shown in
    // the language of the windows, given back as given.
    void SetShown(std::string_view text);
    String For(const QString& current) const {
        return current == shown ? bytes : FromQString(current);
    }
};

}  // namespace vcl
