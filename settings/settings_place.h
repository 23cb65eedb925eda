// Where the settings live: the settings file config\setup.ini below the
// program folder; this program folder's fallback file below the temporary
// folder, written when a close cannot replace the settings file (or did not
// read it); which of the two a start reads; and where a close saves.
#pragma once

#include <string>
#include <vector>

#include "settings/settings_file.h"

// <program folder>config\setup.ini, making the config folder on the way;
// empty when that fails.
std::string SettingsFilePath();
// The same name, with no folder made on the way: where the settings are
// read from without changing anything. Empty when it cannot be formed.
std::string SettingsFileName();
// <temporary folder>kessamin\config\setup-<hash>.ini, the fallback place of
// this program folder's settings (the hash is of the program folder's name,
// so each program folder has its own and never touches another's), making
// both folders on the way; empty when that fails.
std::string FallbackSettingsFilePath();

// The settings of the last close, read as the start reads them.
struct LastSettings {
    // Followed by a NUL; empty when none could be read (the defaults apply).
    std::vector<char> text;
    // A settings file is there but could not be read (held for longer than
    // a moment, an I/O error, larger than any settings file): a close must
    // not replace it, and the user is to be told.
    bool settingsFileUnread = false;
};
// The settings file at `path` (SettingsFilePath or SettingsFileName; one
// that another program holds, as a second copy does while its close saves
// it, is waited for a moment), or this program folder's file at the
// fallback place when a close had to leave the settings there and it is the
// newer one (or the settings file cannot be read). Fallback settings kept
// beside an unread settings file stand in for it only while it still cannot
// be read. An empty `path` is no file. Never throws.
LastSettings ReadLastSettings(const std::string& path);

// Saves the settings at close: over the settings file, then the fallback
// file goes (or, when it cannot be removed, gets the same settings); when
// that fails, or `fileUnread`, at the fallback place instead, marked as
// standing in for the unread file when `fileUnread`. Throws ErrWrite when
// neither place could take them.
void SaveSettingsAtClose(const SettingsHost& host, bool fileUnread);
