// The program's own folder (that of the running program file), the user's
// Desktop and the system's temporary folder, each ending in a backslash, or
// an empty string when the system gives none. Never throw.
#pragma once

#include <string>

std::string GetProgramFolder();
std::string GetDesktopFolder();
std::string GetTempFolder();
