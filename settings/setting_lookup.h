// The lookup of a key's value in the settings text (the whole of setup.ini,
// NUL-terminated). The lookup is loose: keys match without regard to ASCII
// case and anywhere in a line, and spaces, tabs and CRs never survive in a
// value.
#pragma once

#include <cstdint>
#include <string>

// Copies the value of `key` into `buffer` (at most size - 1 bytes, then a
// NUL). Throws ErrBadArgument for a null argument, a zero size or a text
// shorter than the key; ErrRead for a missing key or a malformed entry (the
// buffer is zeroed by then).
void FindSettingValue(const char* text, const char* key, char* buffer, std::uint32_t size);

// The value of `key` (up to 255 bytes), or the default when the lookup fails
// for any reason; a key present with an empty value gives an empty string.
// Throws ErrBadArgument only for a null argument.
std::string GetSettingValue(const char* text, const char* key, const char* defaultValue);
