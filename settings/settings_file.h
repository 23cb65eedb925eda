// The settings model in setup.ini: the 32 keys with their read defaults and
// checks, the defaults of a first run, the file's place (config below the
// program folder, or below the temporary folder when that cannot be used),
// and the load and save sequences.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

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

// Reads the settings file and applies every key group in turn; a group that
// fails keeps the values it had. Throws ErrRead when the file cannot be read.
void LoadSettings(const char* path, const SettingsHost& host);

// Writes all 32 keys, each line ended by CR LF. The file is replaced through
// a temporary copy, so a failed save keeps the previous file. Throws ErrWrite.
void SaveSettings(const char* path, const SettingsHost& host);

// <program folder>config\setup.ini, making the config folder on the way;
// empty when that fails.
std::string SettingsFilePath();
// <temporary folder>kessamin\config\setup.ini, making both folders on the
// way; empty when that fails.
std::string FallbackSettingsFilePath();

// The settings file at the fallback place when there is one (no folder is
// made on the way), else empty. A close writes there only when the file at
// SettingsFilePath() could not be replaced, and retires it after every save
// at the normal place, so a file found there is the newer of the two.
std::string ExistingFallbackSettingsFile();
// After a save at the normal place: removes the settings file at the
// fallback place, so the next start reads the normal one; when it cannot be
// removed, writes the same settings over it instead. Never throws.
void RetireFallbackSettingsFile(const SettingsHost& host);
