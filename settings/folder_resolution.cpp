#include "folder_resolution.h"

#include <cstdio>

#include "graywick/error_code.h"
#include "graywick/file_class_win32.h"
#include "platform/win32/sysutils.h"
#include "settings/data_file_path.h"
#include "settings/path_helpers.h"
#include "settings/system_folders.h"

namespace {

// The program's own folder below the Desktop, the drive root and the
// temporary folder.
constexpr const char* kOwnFolderName = "kessamin";

enum class Candidate { ProgramFolder, Desktop, DriveRoot, TempFolder };
constexpr Candidate kCandidates[] = {Candidate::ProgramFolder, Candidate::Desktop,
                                     Candidate::DriveRoot, Candidate::TempFolder};

// The "kessamin" folder below `folder`, made if missing. Empty when the
// folder is not known: "kessamin" alone would name a folder below whatever
// the current directory happens to be.
std::string OwnFolderBelow(const std::string& folder) {
    if (folder.empty()) {
        return {};
    }
    const std::string own = AddTrailingBackslash(AddTrailingBackslash(folder) + kOwnFolderName);
    if (own.empty()) {
        return {};
    }
    EnsureFolder(own);
    return own;
}

// The base folder of a candidate, ending in a backslash, or empty when it
// cannot be made.
std::string MakeBaseFolder(Candidate candidate) {
    try {
        switch (candidate) {
        case Candidate::ProgramFolder:
            return AddTrailingBackslash(sysutils::ExtractFilePath(sysutils::ProgramFileName()));
        case Candidate::Desktop: return OwnFolderBelow(GetDesktopFolder());
        case Candidate::DriveRoot:
            return OwnFolderBelow(
                AddTrailingBackslash(sysutils::ExtractFileDrive(sysutils::ProgramFileName())));
        case Candidate::TempFolder: return OwnFolderBelow(GetTempFolder());
        }
        return {};
    } catch (...) {
        return {};
    }
}

// Opens the existing file for reading and writing, without sharing, and
// closes it again. Throws ErrOpen when it is read-only or held by another.
void OpenExistingForWriting(const std::string& path) {
    graywick::FileClassWin32 file;
    file.Open(path.c_str(), graywick::ReadWriteExisting);
    file.Close();
}

// Creates the probe file with one byte and deletes it again.
void WriteAndDeleteProbe(const std::string& probePath) {
    {
        graywick::FileClassWin32 file;
        file.Open(probePath.c_str(), graywick::ReadWriteAlways);
        const char digitZero = '0';
        file.Write(&digitZero, 1);
        file.Close();
    }
    if (!DeleteFileA(probePath.c_str())) {
        throw ErrWrite;
    }
}

// The collection file's name or the slot's word list file's name in the
// current mode; throws when the mode has none for the slot.
std::string DataFileName(const SettingsModel& settings, signed char slot, bool collection) {
    const unsigned mode = settings.ModeIndex();
    if (collection) {
        return settings.CollectFiles.at(mode);
    }
    if (slot < 0) {
        throw ErrBadArgument;
    }
    return settings.DataFiles.at(mode).at(static_cast<std::size_t>(slot));
}

}  // namespace

std::string ProbeFileName(const SYSTEMTIME& time) {
    char name[32] = {};
    std::snprintf(name, sizeof name, "%04u%02u%02u%02u%02u%02u%03u", unsigned{time.wYear} % 10000u,
                  unsigned{time.wMonth} % 100u, unsigned{time.wDay} % 100u,
                  unsigned{time.wHour} % 100u, unsigned{time.wMinute} % 100u,
                  unsigned{time.wSecond} % 100u, unsigned{time.wMilliseconds} % 1000u);
    return name;
}

bool ProbeWritable(const std::string& path) {
    try {
        if (sysutils::FileExists(path)) {
            OpenExistingForWriting(path);
        }
    } catch (...) {
        return false;
    }

    std::string probePath;
    try {
        SYSTEMTIME now{};
        GetSystemTime(&now);
        probePath = sysutils::ExtractFilePath(path) + ProbeFileName(now);
        DeleteFileA(probePath.c_str());
        WriteAndDeleteProbe(probePath);
        return true;
    } catch (...) {
        // The probe file must not stay, whatever step failed.
        try {
            if (!probePath.empty()) {
                DeleteFileA(probePath.c_str());
            }
        } catch (...) {
        }
        return false;
    }
}

std::string BuildDataPath(const SettingsModel& settings, const std::string& base, signed char slot,
                          bool collection) {
    try {
        if (base.empty()) {
            return {};
        }
        // The name first: a slot the mode has no file for makes no folder.
        const std::string name = DataFileName(settings, slot, collection);
        const std::string& dataFolder = settings.DataFolders.at(settings.ModeIndex());
        EnsureFolder(DataFolderPath(base, dataFolder));
        return DataFilePath(base, dataFolder, name);
    } catch (...) {
        return {};
    }
}

std::string ResolveDataPath(const SettingsModel& settings, signed char slot, bool collection) {
    try {
        DataFileName(settings, slot, collection);
    } catch (...) {
        return {};  // nothing to resolve, so no candidate is made
    }
    // Each candidate is made only when every earlier one has failed, so no
    // folder appears on the Desktop while the program folder serves.
    for (const Candidate candidate : kCandidates) {
        try {
            const std::string base = MakeBaseFolder(candidate);
            if (base.empty()) {
                continue;
            }
            const std::string path = BuildDataPath(settings, base, slot, collection);
            if (!path.empty() && ProbeWritable(path)) {
                return path;
            }
        } catch (...) {
        }
    }
    return {};
}

void MakeWordFileFolders(const SettingsModel& settings) {
    const std::uint32_t files = SettingsModel::SlotCountOfMode(settings.ModeIndex());
    for (std::uint32_t slot = 0; slot < files; ++slot) {
        ResolveDataPath(settings, static_cast<signed char>(slot), false);
    }
}
