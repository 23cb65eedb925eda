// What the layer tells the program about the places it keeps files in, for
// the messages that name them to the user: a name as the system writes it,
// and whether the temporary folder lasts.
#pragma once

#include <string>

namespace win32places {

// The system's own name (UTF-8, '/' between folders) of a program name
// (CP932, backslash form): an alias the layer handed up becomes the real
// folder name it stands for (/home/josé, not \home\jos~1), and a name below a
// program folder this user cannot write names its place in the per-user
// store, where reading finds it. For showing only: what is stored keeps the
// program's form. Empty when the name cannot be told (not CP932, no converter).
std::string SystemNameShown(const std::string& programName);

// Whether the temporary folder GetTempPathA reports lasts across a logout
// and a restart: true for the user's cache folder; false for the session's
// runtime folder and for a private folder below $TMPDIR or /tmp, which the
// system empties then, and when there is no temporary folder at all. A test's
// stand-in folder (win32seams::SetTempFolder) counts as the cache folder.
bool TempFolderLasts();

}  // namespace win32places
