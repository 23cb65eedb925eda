// The user's Desktop and the system's temporary folder, each ending in a
// backslash, or an empty string when the system gives none. Never throw.
#pragma once

#include <string>

std::string GetDesktopFolder();
std::string GetTempFolder();
