// Where the files written on the user's behalf go (word list files of the
// slots, the collection file): below the first of a fixed list of base
// folders where the file can be opened and a new file can be made. Nothing is
// remembered between calls, so a folder that becomes writable (or stops being
// so) is noticed at the next call.
#pragma once

#include <string>

#include "platform/win32/win32.h"
#include "settings/settings_model.h"

// The full path of the slot's word list file (collection false) or of the
// collection file (collection true, slot ignored) of the current mode, below
// the first usable base folder: the program folder, then the "kessamin"
// folder on the Desktop, at the drive root and in the temporary folder, each
// made only when the ones before it failed. Empty when none is usable (also
// for a slot the mode has no file for). Never throws. Folders made on the way
// stay; probe files do not.
std::string ResolveDataPath(const SettingsModel& settings, signed char slot, bool collection);

// Makes the folders the current mode's word list files are written to: for
// each slot of the mode, the data folder below the first usable base folder,
// as ResolveDataPath finds it for that slot's file. Never throws.
void MakeWordFileFolders(const SettingsModel& settings);

// base + the mode's data folder + the file name, creating the data folder
// (one level). Empty on any failure, and for an empty base: a base that could
// not be made never turns into a path relative to the current directory.
std::string BuildDataPath(const SettingsModel& settings, const std::string& base, signed char slot,
                          bool collection);

// True when the file at `path` (if there is one) can be opened for reading and
// writing without sharing, and a new file can be created, written and deleted
// in its folder. Never throws, and leaves no probe file behind.
bool ProbeWritable(const std::string& path);

// The probe file's name for a UTC time: year in four digits, then month, day,
// hour, minute and second in two and the milliseconds in three, all
// zero-padded, no separators and no extension (17 characters).
std::string ProbeFileName(const SYSTEMTIME& time);
