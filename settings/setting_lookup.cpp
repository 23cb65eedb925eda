#include "setting_lookup.h"

#include <cstring>

#include "graywick/error_code.h"

namespace {

bool IsSpaceOrCr(char c) { return c == ' ' || c == '\r'; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Only A to Z fold; the result never depends on the locale.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares the key with the text at `position`, one leading space, tab or
// CR passed over. Returns true with `end` just past the key, or false with
// `end` at the byte where the comparison failed.
bool KeyMatchesAt(const char* text, std::size_t length, const char* key, std::size_t keyLength,
                  std::size_t position, std::size_t& end) {
    std::size_t start = position;
    if (IsBlank(text[start])) {
        ++start;
    }
    for (std::size_t k = 0; k < keyLength; ++k) {
        if (start + k >= length) {
            throw ErrRead;
        }
        if (AsciiLower(text[start + k]) != AsciiLower(key[k])) {
            end = start + k;
            return false;
        }
    }
    end = start + keyLength;
    return true;
}

// Where the value begins: just past the first "=" after the key, on the
// key's own line.
std::size_t ValueStart(const char* text, std::size_t length, std::size_t keyEnd) {
    for (std::size_t i = keyEnd; i < length; ++i) {
        if (text[i] == '=') {
            return i + 1;
        }
        if (text[i] == '\n') {
            throw ErrRead;
        }
    }
    throw ErrRead;
}

}  // namespace

void FindSettingValue(const char* text, const char* key, char* buffer, std::uint32_t size) {
    if (text == nullptr || key == nullptr || buffer == nullptr || size == 0) {
        throw ErrBadArgument;
    }
    const std::size_t length = std::strlen(text);
    const std::size_t keyLength = std::strlen(key);
    if (length < keyLength) {
        throw ErrBadArgument;
    }
    std::memset(buffer, 0, size);

    std::size_t i = 0;
    bool found = false;
    std::size_t keyEnd = 0;
    while (i < length) {
        if (IsSpaceOrCr(text[i])) {
            ++i;
        } else if (text[i] == '=') {
            // A value region is not searched for keys.
            const char* lineFeed =
                static_cast<const char*>(std::memchr(text + i, '\n', length - i));
            if (lineFeed == nullptr) {
                throw ErrRead;
            }
            i = static_cast<std::size_t>(lineFeed - text) + 1;
        } else {
            std::size_t stop = 0;
            if (KeyMatchesAt(text, length, key, keyLength, i, stop)) {
                found = true;
                keyEnd = stop;
                break;
            }
            i = stop + 1;
        }
    }
    if (!found) {
        throw ErrRead;
    }

    std::uint32_t copied = 0;
    for (std::size_t v = ValueStart(text, length, keyEnd);
         v < length && text[v] != '\n' && copied < size - 1; ++v) {
        if (!IsBlank(text[v])) {
            buffer[copied++] = text[v];
        }
    }
}

std::string GetSettingValue(const char* text, const char* key, const char* defaultValue) {
    if (text == nullptr || key == nullptr || defaultValue == nullptr) {
        throw ErrBadArgument;
    }
    char buffer[256] = {};
    try {
        FindSettingValue(text, key, buffer, sizeof buffer);
    } catch (...) {
        return defaultValue;
    }
    return buffer;
}
