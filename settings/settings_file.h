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
