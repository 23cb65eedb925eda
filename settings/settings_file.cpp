/*
 * Turns settings text into model values and the model back into lines, one small function per
 * group of keys. ApplySettingsText runs the loaders over text that ReadSettingsText has fetched,
 * and SaveSettings gathers the savers' lines in one list and writes them in a single call. The
 * tables of key names and defaults at the top drive both directions, so a key is spelled in one
 * place. The order of loading matters: the slot count decides which word folder is made, and file
 * names are checked inside the folders just loaded. Window position and spin speed go through the
 * host, the rest straight into the model.
 */
#include "settings/settings_file.h"

#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include "graywick/error_code.h"
#include "graywick/file_class_win32.h"
#include "platform/vcl/controls.h"
#include "platform/win32/win32.h"
#include "platform/win32/sysutils.h"
#include "settings/data_file_path.h"
#include "settings/path_helpers.h"
#include "settings/setting_lookup.h"
#include "settings/setting_numbers.h"
#include "settings/system_folders.h"
#include "words/word_list_file.h"

namespace {

// The shortcut keys of each action, in ShortCutAction order; a missing key
// reads as the action's default (kDefaultShortCuts).
struct ShortCutKeys {
    const char* modifyKey;
    const char* keyKey;
};
// LoadShortCut uses one index for this table and for kDefaultShortCuts, so a row out of order
// would give an action another action's default. Index 6, for example, pairs ShortCutEditModify
// and ShortCutEditKey with Ctrl and 'E'.
constexpr std::array<ShortCutKeys, ShortCutActionCount> kShortCutKeys{{
    {"ShortCutStopModify", "ShortCutStopKey"},
    {"ShortCutConfigModify", "ShortCutConfigKey"},
    {"ShortCutSaveModify", "ShortCutSaveKey"},
    {"ShortCutLock1Modify", "ShortCutLock1Key"},
    {"ShortCutLock2Modify", "ShortCutLock2Key"},
    {"ShortCutLock3Modify", "ShortCutLock3Key"},
    {"ShortCutEditModify", "ShortCutEditKey"},
    {"ShortCutExitModify", "ShortCutExitKey"},
    {"ShortCutMinimizeModify", "ShortCutMinimizeKey"},
}};

// By mode index: 0 three slots, 1 two slots.
constexpr std::array<const char*, 2> kDataFolderKeys{"DataFolder3Words", "DataFolder2Words"};
// The modes share the default names data1.txt, data2.txt and collection.txt, so these two folders
// must differ to keep their files apart.
constexpr std::array<const char*, 2> kDefaultDataFolders{"3buttons", "2buttons"};
// The row lengths, 3 and 2, bound the loops in LoadDataFiles and SaveDataFiles. Loading indexes
// kDefaultDataFiles with the same numbers unchecked, so both tables need rows of equal length.
const std::array<std::vector<const char*>, 2> kDataFileKeys{{
    {"DataFile3Words1", "DataFile3Words2", "DataFile3Words3"},
    {"DataFile2Words1", "DataFile2Words2"},
}};
const std::array<std::vector<const char*>, 2> kDefaultDataFiles{{
    {"data1.txt", "data2.txt", "data3.txt"},
    {"data1.txt", "data2.txt"},
}};
constexpr std::array<const char*, 2> kCollectFileKeys{"CollectFile3Words", "CollectFile2Words"};
constexpr const char* kDefaultCollectFile = "collection.txt";

// A file name from the settings stays only when it names an existing file in
// the mode's word folder below the program folder. A name that leads out of
// that folder (a root, a drive, "..") is never used: the start-up rewrite
// and the saves would change a file that is not the program's. An unknown
// program folder names no file: the name is never looked for relative to
// the current directory.
std::string ExistingFileOrDefault(const SettingsModel& model, unsigned mode,
                                  const std::string& name, const char* defaultName) {
    if (!IsNameBelowFolder(name)) return defaultName;
    // The at() throws when the model has no folder for this mode yet; the calling loader catches
    // that and keeps its old names.
    const std::string path = DataFilePath(GetProgramFolder(), model.DataFolders.at(mode), name);
    // The default name is returned whether or not such a file exists.
    return !path.empty() && sysutils::FileExists(path) ? name : std::string(defaultName);
}

// Each group below catches its own failures and reports false; a failed
// group leaves the rest of its values as they were.

bool LoadWindowPosition(const char* text, vcl::TControl& window) {
    try {
        window.SetLeft(ParseSignedSetting(GetSettingValue(text, "WindowLeft", "0")));
        // A negative position such as "-20" becomes 0, as does text without digits.
        if (window.Left() < 0) window.SetLeft(0);
        window.SetTop(ParseSignedSetting(GetSettingValue(text, "WindowTop", "0")));
        if (window.Top() < 0) window.SetTop(0);
        return true;
    } catch (...) {
        return false;
    }
}

bool LoadSlotCount(const char* text, SettingsModel& model) {
    try {
        const std::uint32_t count = ParseUnsignedSetting(GetSettingValue(text, "PlayButton", "2"));
        // Anything but 2 or 3 falls back to 2: "0x3" gives 3, while "7" gives 2 and "-1", read as
        // 0xFFFFFFFF, also gives 2.
        model.SlotCount = (count == 2 || count == 3) ? count : 2;
        return true;
    } catch (...) {
        return false;
    }
}

bool LoadRollNumber(const char* text, const SettingsHost& host) {
    try {
        const std::uint32_t speed = ParseUnsignedSetting(GetSettingValue(text, "RollNumber", "2"));
        // The setter is used instead of the model field because it also sets the spin timer's
        // interval. Speeds 0 to 5 are the indexes of the six kSpinSpeeds entries; 6 or more
        // becomes 2.
        host.setRollNumber(speed <= 5 ? speed : 2);
        return true;
    } catch (...) {
        return false;
    }
}

// `makeFolder`: the folder of the mode in play is made.
bool LoadDataFolders(const char* text, SettingsModel& model, bool makeFolder) {
    try {
        // Both names are collected here first, so a failure at either mode leaves the model's old
        // pair whole.
        std::vector<std::string> folders;
        for (unsigned mode = 0; mode < 2; ++mode) {
            std::string folder =
                GetSettingValue(text, kDataFolderKeys[mode], kDefaultDataFolders[mode]);
            // A folder outside the program folder counts as no folder.
            if (folder.empty() || !IsNameBelowFolder(folder)) folder = kDefaultDataFolders[mode];
            // The folder of the mode in play is made at once, below the
            // program folder where its word files are looked for (never
            // relative to whatever directory the program was started from).
            if (makeFolder && model.SlotCount == SettingsModel::SlotCountOfMode(mode)) {
                const std::string programFolder = GetProgramFolder();
                // With an empty program folder the name below would be relative to the current
                // directory. The throw ends in this function's own catch, which reports false and
                // leaves DataFolders unchanged.
                if (programFolder.empty()) throw ErrMakeFolder;
                // The program folder ends in a backslash, so plain joining gives the path: with
                // three slots and no stored name, "3buttons" directly below it.
                EnsureFolder(programFolder + folder);
            }
            folders.push_back(std::move(folder));
        }
        model.DataFolders = std::move(folders);
        return true;
    } catch (...) {
        return false;
    }
}

bool LoadDataFiles(const char* text, SettingsModel& model) {
    try {
        // Needs model.DataFolders to be loaded already, since each name is checked in its mode's
        // folder. The new table replaces the old one only once all five names are settled.
        std::vector<std::vector<std::string>> files(2);
        for (unsigned mode = 0; mode < 2; ++mode) {
            for (std::size_t entry = 0; entry < kDataFileKeys[mode].size(); ++entry) {
                const char* defaultName = kDefaultDataFiles[mode][entry];
                const std::string name =
                    GetSettingValue(text, kDataFileKeys[mode][entry], defaultName);
                files[mode].push_back(ExistingFileOrDefault(model, mode, name, defaultName));
            }
        }
        model.DataFiles = std::move(files);
        return true;
    } catch (...) {
        return false;
    }
}

bool LoadCollectFiles(const char* text, SettingsModel& model) {
    try {
        std::vector<std::string> files;
        for (unsigned mode = 0; mode < 2; ++mode) {
            std::string name = GetSettingValue(text, kCollectFileKeys[mode], kDefaultCollectFile);
            // A key that is present but empty gets the default name here, before the check for an
            // existing file.
            if (name.empty()) name = kDefaultCollectFile;
            files.push_back(ExistingFileOrDefault(model, mode, name, kDefaultCollectFile));
        }
        model.CollectFiles = std::move(files);
        return true;
    } catch (...) {
        return false;
    }
}

bool LoadShortCut(const char* text, unsigned action, SettingsModel& model) {
    try {
        const ShortCutKeys& keys = kShortCutKeys.at(action);
        const ShortCutRecord& defaults = kDefaultShortCuts.at(action);
        ShortCutRecord record;
        // The default is passed as decimal text so that a missing key takes the same parsing path
        // as a stored one: 'S' goes in as "83" and comes out as 83. The mask keeps the low byte,
        // so 258 is stored as 2, which is CtrlModifier.
        record.Modify = static_cast<std::uint8_t>(
            ParseUnsignedSetting(
                GetSettingValue(text, keys.modifyKey, std::to_string(defaults.Modify).c_str())) &
            0xFFu);
        // Keeps the low 16 bits: 65619 becomes 83.
        record.Key = static_cast<std::uint16_t>(
            ParseUnsignedSetting(
                GetSettingValue(text, keys.keyKey, std::to_string(defaults.Key).c_str())) &
            0xFFFFu);
        // Stored only when both halves are read, so a failure never mixes a new modifier with an
        // old key.
        model.ShortCuts.at(action) = record;
        return true;
    } catch (...) {
        return false;
    }
}

void AddLine(std::vector<std::string>& lines, const char* key, const std::string& value) {
    // No line end is added here; the list holds bare key=value text.
    std::string line = key;
    line += '=';
    line += value;
    lines.push_back(std::move(line));
}

bool SaveWindowPosition(std::vector<std::string>& lines, const vcl::TControl& window) {
    try {
        AddLine(lines, "WindowTop", std::to_string(window.Top()));
        AddLine(lines, "WindowLeft", std::to_string(window.Left()));
        return true;
    } catch (...) {
        return false;
    }
}

bool SaveNumbers(std::vector<std::string>& lines, const SettingsModel& model) {
    // Decimal text reads back unchanged through the base 0 parser, because std::to_string writes
    // no leading zero that would turn a number octal.
    try {
        AddLine(lines, "PlayButton", std::to_string(model.SlotCount));
        AddLine(lines, "RollNumber", std::to_string(model.RollNumber));
        // A fixed value with no model field behind it.
        AddLine(lines, "ButtonType", "2");
        return true;
    } catch (...) {
        return false;
    }
}

bool SaveDataFolders(std::vector<std::string>& lines, const SettingsModel& model) {
    try {
        for (unsigned mode = 0; mode < 2; ++mode)
            AddLine(lines, kDataFolderKeys[mode], model.DataFolders.at(mode));
        return true;
    } catch (...) {
        return false;
    }
}

bool SaveDataFiles(std::vector<std::string>& lines, const SettingsModel& model) {
    try {
        // Walks the key table, not the model, so the model must hold at least 3 and 2 names; at()
        // throws when one is lacking.
        for (unsigned mode = 0; mode < 2; ++mode)
            for (std::size_t entry = 0; entry < kDataFileKeys[mode].size(); ++entry)
                AddLine(lines, kDataFileKeys[mode][entry], model.DataFiles.at(mode).at(entry));
        return true;
    } catch (...) {
        return false;
    }
}

bool SaveCollectFiles(std::vector<std::string>& lines, const SettingsModel& model) {
    try {
        for (unsigned mode = 0; mode < 2; ++mode)
            AddLine(lines, kCollectFileKeys[mode], model.CollectFiles.at(mode));
        return true;
    } catch (...) {
        return false;
    }
}

bool SaveShortCut(std::vector<std::string>& lines, unsigned action, const SettingsModel& model) {
    try {
        const ShortCutKeys& keys = kShortCutKeys.at(action);
        const ShortCutRecord record = model.ShortCuts.at(action);
        // The 8-bit modifier is promoted to int by std::to_string, so Ctrl is written as the digit
        // 2 and not as a character.
        AddLine(lines, keys.modifyKey, std::to_string(record.Modify));
        AddLine(lines, keys.keyKey, std::to_string(record.Key));
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

void ApplyDefaultSettings(SettingsModel& model) {
    try {
        model.SlotCount = 2;
        model.DataFolders = {kDefaultDataFolders[0], kDefaultDataFolders[1]};
        model.DataFiles = {{kDefaultDataFiles[0].begin(), kDefaultDataFiles[0].end()},
                           {kDefaultDataFiles[1].begin(), kDefaultDataFiles[1].end()}};
        model.CollectFiles = {kDefaultCollectFile, kDefaultCollectFile};
        // Set directly in the model, without the host's setter, so the timer keeps its interval.
        model.RollNumber = 2;
        model.ShortCuts = kDefaultShortCuts;
    } catch (...) {
        throw ErrInitialize;
    }
}

SettingsRead ReadSettingsText(const char* path, std::vector<char>& text) {
    // Cleared first, so every result other than Read leaves the caller with an empty buffer.
    text.clear();
    graywick::FileClassWin32 file;
    try {
        file.Open(path, graywick::ReadExisting);
    } catch (...) {
        // Fetched before any other call can change it. The code is compared with errno values, and
        // EWOULDBLOCK is the one reported as Held.
        const DWORD error = GetLastError();
        if (error == EWOULDBLOCK) return SettingsRead::Held;
        // Nothing there, or nothing that is a settings file: a folder, a
        // FIFO or device, a link someone else planted.
        const bool noSettingsFile = error == ENOENT || error == ENOTDIR || error == EISDIR ||
                                    error == ENXIO || error == ELOOP;
        return noSettingsFile ? SettingsRead::Missing : SettingsRead::Unreadable;
    }
    try {
        // The whole size, so that a file of 4 GiB and more is not taken
        // for a small one.
        const std::uint64_t size = file.FullSize();
        // A file of exactly 1048576 bytes is still accepted. The limit also makes the narrowing
        // casts of the size below lossless.
        if (size > kLargestSettingsFile) return SettingsRead::Unreadable;
        // One zero byte more than the file: 10 bytes give a buffer of 11, the last staying NUL for
        // the parsers. An empty file gives a single NUL and still counts as Read.
        text.assign(static_cast<std::size_t>(size) + 1, '\0');
        file.Read(text.data(), static_cast<std::uint32_t>(size));
        // Closing inside the try means a failing close also discards the text and reports
        // Unreadable.
        file.Close();
        return SettingsRead::Read;
    } catch (...) {
        text.clear();
        return SettingsRead::Unreadable;
    }
}

void LoadSettings(const char* path, const SettingsHost& host) {
    std::vector<char> text;
    // Missing, Held and Unreadable all end in ErrRead, before anything in the host is touched. A
    // held file is not waited for here.
    if (ReadSettingsText(path, text) != SettingsRead::Read) throw ErrRead;
    ApplySettingsText(text.data(), host);
}

void ApplySettingsText(const char* settings, const SettingsHost& host) {
    SettingsModel& model = host.model;
    LoadWindowPosition(settings, host.window);
    // Must come before the folders: SlotCount tells LoadDataFolders which mode's folder to make.
    LoadSlotCount(settings, model);
    LoadRollNumber(settings, host);
    // ButtonType is stored but never read.
    LoadDataFolders(settings, model, true);
    // Must follow the folders, as must the collection files: a name tested against the previous
    // folder could wrongly fall back to its default.
    LoadDataFiles(settings, model);
    LoadCollectFiles(settings, model);
    for (unsigned action = 0; action < ShortCutActionCount; ++action)
        LoadShortCut(settings, action, model);
}

void ApplyWordSettings(const char* settings, SettingsModel& model) {
    // Same order as in ApplySettingsText, for the same dependencies; window, speed and shortcuts
    // stay untouched.
    LoadSlotCount(settings, model);
    LoadDataFolders(settings, model, false);
    LoadDataFiles(settings, model);
    LoadCollectFiles(settings, model);
}

void SaveSettings(const char* path, const SettingsHost& host, bool keptBesideUnreadFile) {
    try {
        std::vector<std::string> lines;
        // Room for the 32 regular keys: 2 for the window, 3 numbers, 2 folders, 5 word files, 2
        // collection files and 18 for shortcuts. The optional mark makes 33, and the vector then
        // grows by itself.
        lines.reserve(32);
        SaveWindowPosition(lines, host.window);
        SaveNumbers(lines, host.model);
        SaveDataFolders(lines, host.model);
        SaveDataFiles(lines, host.model);
        SaveCollectFiles(lines, host.model);
        for (unsigned action = 0; action < ShortCutActionCount; ++action)
            SaveShortCut(lines, action, host.model);
        // The value must stay "1", the exact text the start compares with when it looks for the
        // mark.
        if (keptBesideUnreadFile) AddLine(lines, kKeptBesideUnreadFileKey, "1");
        RewriteWordListFile(path, lines);
    } catch (...) {
        throw ErrWrite;
    }
}
