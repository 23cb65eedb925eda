#include "settings/settings_place.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "graywick/error_code.h"
#include "platform/win32/sysutils.h"
#include "platform/win32/win32.h"
#include "settings/path_helpers.h"
#include "settings/setting_lookup.h"
#include "settings/system_folders.h"

namespace {

// How long a start waits for a settings file that another program holds
// (a second copy holds it while its close saves it).
constexpr int kHeldSettingsTries = 40;
constexpr DWORD kHeldSettingsPauseMs = 25;

// The fallback place of this program folder's settings: one file per
// program folder, named by a hash of the folder's name, so that copies of
// the program in other folders never read or remove each other's settings.
// `make` makes the folders on the way. Empty when there is no place.
std::string FallbackSettingsFileName(bool make) {
    // A program folder that cannot be told has one fallback file too (of
    // the empty name), so its settings are still kept somewhere.
    const std::string programFolder = GetProgramFolder();
    const std::string tempFolder = GetTempFolder();
    if (tempFolder.empty()) return std::string();
    const std::string ownFolder = AddTrailingBackslash(tempFolder + "kessamin");
    if (ownFolder.empty()) return std::string();
    if (make) EnsureFolder(ownFolder);
    const std::string configFolder = AddTrailingBackslash(ownFolder + "config");
    if (configFolder.empty()) return std::string();
    if (make) EnsureFolder(configFolder);
    // Named by the program folder's name as the program has it.
    return configFolder + "setup-" + sysutils::FolderNameHash(programFolder) + ".ini";
}

// This program folder's settings file at the fallback place when there is
// one (no folder is made on the way), else empty.
std::string ExistingFallbackSettingsFile() {
    try {
        const std::string path = FallbackSettingsFileName(false);
        return !path.empty() && sysutils::FileExists(path) ? path : std::string();
    } catch (...) {
        return std::string();
    }
}

// The last write time of a file, or nothing when it cannot be told.
std::optional<std::uint64_t> LastWriteTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    return (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
           data.ftLastWriteTime.dwLowDateTime;
}

// Whether `path` was last written after `than` (or `than` cannot be told).
bool IsNewerFile(const std::string& path, const std::string& than) {
    const auto time = LastWriteTime(path);
    const auto otherTime = LastWriteTime(than);
    return time && (!otherTime || *time > *otherTime);
}

// Whether settings text carries the mark of settings kept beside a
// settings file that could not be read.
bool KeptBesideUnreadFile(const char* settings) {
    try {
        return GetSettingValue(settings, kKeptBesideUnreadFileKey, "0") == "1";
    } catch (...) {
        return false;
    }
}

SettingsRead ReadSettingsTextWaiting(const std::string& path, std::vector<char>& text) {
    SettingsRead read = ReadSettingsText(path.c_str(), text);
    for (int round = 0; read == SettingsRead::Held && round < kHeldSettingsTries; ++round) {
        Sleep(kHeldSettingsPauseMs);
        read = ReadSettingsText(path.c_str(), text);
    }
    return read;
}

// After a save at the normal place: removes the settings file at the
// fallback place, so the next start reads the normal one; when it cannot be
// removed, writes the same settings over it instead. Never throws.
void RetireFallbackSettingsFile(const SettingsHost& host) {
    try {
        const std::string path = ExistingFallbackSettingsFile();
        if (path.empty() || DeleteFileA(path.c_str())) return;
        if (!sysutils::FileExists(path)) return;
        SaveSettings(path.c_str(), host);
    } catch (...) {
        // The fallback file stays as it was; nothing more can be done here.
    }
}

}  // namespace

namespace {

// <program folder>config\setup.ini; `make` makes the config folder on the
// way. Empty when there is no such name.
std::string SettingsFileName(bool make) {
    // Each step must give a name: an empty one would make "config"
    // relative to the current directory.
    const std::string programFolder = AddTrailingBackslash(GetProgramFolder());
    if (programFolder.empty()) return std::string();
    const std::string folder = AddTrailingBackslash(programFolder + "config");
    if (folder.empty()) return std::string();
    if (make) EnsureFolder(folder);
    return folder + "setup.ini";
}

}  // namespace

std::string SettingsFilePath() {
    try {
        return SettingsFileName(true);
    } catch (...) {
        return std::string();
    }
}

std::string SettingsFileName() {
    try {
        return SettingsFileName(false);
    } catch (...) {
        return std::string();
    }
}

std::string FallbackSettingsFilePath() {
    try {
        return FallbackSettingsFileName(true);
    } catch (...) {
        return std::string();
    }
}

LastSettings ReadLastSettings(const std::string& path) {
    LastSettings last;
    std::vector<char>& text = last.text;
    try {
        const SettingsRead read =
            path.empty() ? SettingsRead::Missing : ReadSettingsTextWaiting(path, text);
        last.settingsFileUnread = read == SettingsRead::Held || read == SettingsRead::Unreadable;

        const std::string fallback = ExistingFallbackSettingsFile();
        std::vector<char> fallbackText;
        if (!fallback.empty() &&
            ReadSettingsText(fallback.c_str(), fallbackText) == SettingsRead::Read &&
            (read != SettingsRead::Read ||
             (IsNewerFile(fallback, path) && !KeptBesideUnreadFile(fallbackText.data())))) {
            text = std::move(fallbackText);
        } else if (read != SettingsRead::Read) {
            text.clear();
        }
    } catch (...) {
        text.clear();
    }
    return last;
}

void SaveSettingsAtClose(const SettingsHost& host, bool fileUnread) {
    try {
        if (fileUnread) throw ErrWrite;
        const std::string path = SettingsFilePath();
        SaveSettings(path.c_str(), host);
        RetireFallbackSettingsFile(host);
    } catch (...) {
        try {
            const std::string path = FallbackSettingsFilePath();
            SaveSettings(path.c_str(), host, fileUnread);
        } catch (...) {
            throw ErrWrite;
        }
    }
}
