// The normal form of a file name: no trailing backslashes, forward slashes
// turned into backslashes. Shared by the file class and the path helpers.
#pragma once

#include <string>

namespace graywick {

// An empty name, or one made only of backslashes, gives an empty string.
// A 0x5C byte that is the second byte of a double-byte character is part of
// that character, not a separator, and stays.
std::string NormalizePath(const std::string& path);

// Turns every '/' into a backslash ('/' is never part of a double-byte
// character, so a plain byte walk is right here).
void ForwardSlashesToBackslashes(std::string& path);

}  // namespace graywick
