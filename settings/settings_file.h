// The settings model in setup.ini: the 32 keys with their read defaults and
// checks, the defaults of a first run, and reading and writing them in a
// settings file. Which file that is: settings_place.h.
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

// Writes all 32 keys, each line ended by CR LF. The file is replaced through
// a temporary copy, so a failed save keeps the previous file. Throws ErrWrite.
// `keptBesideUnreadFile` marks settings saved at the fallback place because
// the settings file could not be read at start (a key the settings lookup
// does not know, so the file reads as any other): they stand in for it only
// as long as it still cannot be read.
void SaveSettings(const char* path, const SettingsHost& host, bool keptBesideUnreadFile = false);
constexpr const char* kKeptBesideUnreadFileKey = "KeptBesideUnreadFile";
