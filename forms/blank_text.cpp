#include "forms/blank_text.h"

#include <cstddef>

#include "platform/win32/win32.h"

namespace {

// Length in bytes of the character that starts at `pos`: 2 for a lead byte
// with a byte after it, else 1.
std::size_t CharLength(const std::string& text, std::size_t pos) {
    if (IsDBCSLeadByte(static_cast<BYTE>(text[pos])) && pos + 1 < text.size()) return 2;
    return 1;
}

bool IsBlankChar(const std::string& text, std::size_t pos, std::size_t length) {
    if (length == 2) {
        return static_cast<unsigned char>(text[pos]) == 0x81 &&
               static_cast<unsigned char>(text[pos + 1]) == 0x40;
    }
    char c = text[pos];
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

bool IsBlankText(const std::string& text) {
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t length = CharLength(text, pos);
        if (!IsBlankChar(text, pos, length)) return false;
        pos += length;
    }
    return true;
}

std::string TrimRightBlanks(const std::string& text) {
    // Walks forward, since a character's end can only be found from the start.
    std::size_t keep = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t length = CharLength(text, pos);
        if (!IsBlankChar(text, pos, length)) keep = pos + length;
        pos += length;
    }
    return text.substr(0, keep);
}

std::string TrimLeftBlanks(const std::string& text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t length = CharLength(text, pos);
        if (!IsBlankChar(text, pos, length)) break;
        pos += length;
    }
    return text.substr(pos);
}
