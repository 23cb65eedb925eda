// The program's own folder (that of the running program file), the user's
// Desktop and the system's temporary folder, each ending in a backslash, or
// an empty string when the system gives none. Never throw.
#pragma once

#include <string>

std::string GetProgramFolder();
std::string GetDesktopFolder();
std::string GetTempFolder();

// True when the file `path` (program form, as ResolveDataPath gives it) lies
// in the temporary folder and that folder does not last: the session's
// runtime folder or a private folder below /tmp, emptied at logout or
// restart, which serves only when the user's cache folder cannot. A file
// kept there is lost then. Never throws.
bool LiesInPassingFolder(const std::string& path);
