// Path and file-name helpers. Only EnsureFolder throws; the others return an
// empty string when no usable path or name can be made.
#pragma once

#include <string>

// Makes sure the folder exists, creating one level (the parent must exist;
// a relative path is taken from the current directory). Throws ErrMakeFolder.
void EnsureFolder(const std::string& path);
// The path ending in one backslash, forward slashes turned into backslashes.
std::string AddTrailingBackslash(const std::string& path);
// The path without trailing backslashes, forward slashes turned into
// backslashes.
std::string NormalizeFilePath(const std::string& path);
// The first name base0.ext, base1.ext, ... base9999.ext that does not exist
// in the folder (the name alone). Shows each candidate path in a message box
// as it tries it.
std::string MakeUniqueFileName(const std::string& folder, const std::string& baseName,
                               const std::string& extension);
// The name with ".extension" appended when it has no extension (a single
// trailing dot is dropped first); empty when it has one already.
std::string AppendDefaultExtension(const std::string& name, const std::string& extension);
// True when `name`, put after a folder, names something below that folder:
// it does not begin with a separator ('\\' or '/'), names no drive ("C:")
// and has no ".." component. A 0x5C byte that is the second byte of a
// double-byte character (as in "表") is no separator.
bool IsNameBelowFolder(const std::string& name);
