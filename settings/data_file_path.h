// Where a data file (a slot's word list file, the collection file) lies:
// below a base folder (the program folder, or one of the folder
// resolution's fallback folders), in the mode's data folder, by its name.
// Every path of a data file is built here.
#pragma once

#include <string>

#include "settings/settings_model.h"

// <base><data folder>\<name>, without trailing backslashes and with forward
// slashes turned into backslashes. An empty data folder stands for the base
// itself. Empty when the base is empty: a folder that cannot be told never
// turns the name into one relative to the current directory. Never throws.
std::string DataFilePath(const std::string& base, const std::string& dataFolder,
                         const std::string& name);

// <base><data folder>\, the folder DataFilePath puts its names in. Empty
// when the base is empty. Never throws.
std::string DataFolderPath(const std::string& base, const std::string& dataFolder);

// The slot's word list file in the model's mode below the program folder:
// where the main window reads the slot's words and writes them back. Empty
// when the program folder cannot be told or the mode has no file for the
// slot. Never throws.
std::string WordFilePath(const SettingsModel& settings, unsigned slot);
