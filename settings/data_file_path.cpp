/*
 * Builds paths in layers, WordFilePath on DataFilePath on DataFolderPath, and passes failure
 * upward as an empty string.
 */
#include "settings/data_file_path.h"

#include "settings/path_helpers.h"
#include "settings/system_folders.h"

std::string DataFolderPath(const std::string& base, const std::string& dataFolder) {
    try {
        const std::string folder = AddTrailingBackslash(base);
        if (folder.empty()) return {};
        // With base "C:\app", the data folder "words" gives "C:\app\words\", and an empty one adds
        // nothing, leaving "C:\app\".
        return folder + AddTrailingBackslash(dataFolder);
    } catch (...) {
        return {};
    }
}

std::string DataFilePath(const std::string& base, const std::string& dataFolder,
                         const std::string& name) {
    try {
        const std::string folder = DataFolderPath(base, dataFolder);
        if (folder.empty()) return {};
        return NormalizeFilePath(folder + name);
    } catch (...) {
        return {};
    }
}

std::string WordFilePath(const SettingsModel& settings, unsigned slot) {
    try {
        const unsigned mode = settings.ModeIndex();
        // A mode or slot out of range makes at() throw, which ends as an empty path.
        return DataFilePath(GetProgramFolder(), settings.DataFolders.at(mode),
                            settings.DataFiles.at(mode).at(slot));
    } catch (...) {
        return {};
    }
}
