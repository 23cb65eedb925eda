// The settings model in setup.ini: the 32 keys with their read defaults and
// checks, the defaults of a first run, the file's place (config below the
// program folder, or below the temporary folder when that cannot be used),
// and the load and save sequences.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "settings/settings_model.h"

namespace vcl {
class TControl;
}

// What loading and saving touch besides the model: the window whose Left and
// Top are the stored window position, and the setter of the spin speed
// (which also sets the spin timer's interval).
struct SettingsHost {
    SettingsModel& model;
    vcl::TControl& window;
    std::function<void(std::uint32_t)> setRollNumber;
};

// Puts the defaults into the model (two slots, speed 2, the default folders,
// file names and shortcut keys). The window position and the spin timer are
// left alone. Throws ErrInitialize.
void ApplyDefaultSettings(SettingsModel& model);

// No settings file is larger than this: a larger file is not read as
// settings (it is not one), and the close leaves it as it is.
constexpr std::uint64_t kLargestSettingsFile = 1024 * 1024;

enum class SettingsRead {
    Read,        // `text` holds the file's bytes and a NUL
    Missing,     // nothing there, or no settings file (a folder, a FIFO or
                 // device, a link someone else planted)
    Held,        // another program holds the file (it may be saving it)
    Unreadable,  // a file is there, but it could not be read, or it is
                 // larger than any settings file
};
// Reads the settings file whole into `text` (followed by a NUL).
SettingsRead ReadSettingsText(const char* path, std::vector<char>& text);
// Applies every key group of the settings text in turn; a group that fails
// keeps the values it had.
void ApplySettingsText(const char* text, const SettingsHost& host);
// Both of the above. Throws ErrRead when the file cannot be read.
void LoadSettings(const char* path, const SettingsHost& host);
// Applies the key groups the word lists depend on (the slot count, the word
// folders and files, the collection files) as ApplySettingsText does, but
// changes nothing on disk: the word folder of the mode in play is not made.
void ApplyWordSettings(const char* text, SettingsModel& model);

// The settings of the last close, read as the start reads them.
struct LastSettings {
    // Followed by a NUL; empty when none could be read (the defaults apply).
    std::vector<char> text;
    // A settings file is there but could not be read (held for longer than
    // a moment, an I/O error, larger than any settings file).
    bool settingsFileUnread = false;
};
// The settings file at `path` (waiting a moment for one that another
// program holds, as a second copy does while its close saves it), or this
// program folder's file at the fallback place when a close had to leave the
// settings there and it is the newer one (or the settings file cannot be
// read). An empty `path` is no file.
LastSettings ReadLastSettings(const std::string& path);

// Writes all 32 keys, each line ended by CR LF. The file is replaced through
// a temporary copy, so a failed save keeps the previous file. Throws ErrWrite.
// `keptBesideUnreadFile` marks settings saved at the fallback place because
// the settings file could not be read at start (a key the settings lookup
// does not know, so the file reads as any other): they stand in for it only
// as long as it still cannot be read.
void SaveSettings(const char* path, const SettingsHost& host, bool keptBesideUnreadFile = false);
constexpr const char* kKeptBesideUnreadFileKey = "KeptBesideUnreadFile";
// Whether settings text carries that mark.
bool KeptBesideUnreadFile(const char* settings);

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

// This program folder's settings file at the fallback place when there is
// one (no folder is made on the way), else empty. A close writes there only
// when the file at SettingsFilePath() could not be replaced (or was not
// read), and retires it after every save at the normal place.
std::string ExistingFallbackSettingsFile();
// Whether `path` was last written after `than` (or `than` cannot be told).
bool IsNewerFile(const std::string& path, const std::string& than);
// After a save at the normal place: removes the settings file at the
// fallback place, so the next start reads the normal one; when it cannot be
// removed, writes the same settings over it instead. Never throws.
void RetireFallbackSettingsFile(const SettingsHost& host);
