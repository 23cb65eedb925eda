// The window system's clipboard, for text.
#pragma once

#include "types.h"

namespace vcl {

class TClipboard {
public:
    // Puts `text` (CP932 bytes) on the clipboard as Unicode text, which
    // other programs receive as UTF-8. False when no clipboard can be
    // reached; nothing is put anywhere then.
    bool SetAsText(const String& text);
    // The clipboard's text as CP932 bytes; empty when it holds no text or
    // cannot be reached.
    String AsText() const;
};

// The one clipboard object.
TClipboard& Clipboard();

// For tests: makes the clipboard unreachable (true), as on a system without
// one, or reachable again (false).
void SetClipboardUnreachable(bool unreachable);

}  // namespace vcl
