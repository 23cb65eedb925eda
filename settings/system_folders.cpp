#include "system_folders.h"

#include "graywick/array_class.h"
#include "path_helpers.h"
#include "platform/win32/places.h"
#include "platform/win32/sysutils.h"
#include "platform/win32/win32.h"

namespace {
constexpr std::uint32_t kFolderBufferSize = 520;
}

std::string GetProgramFolder() {
    try {
        return sysutils::ExtractFilePath(sysutils::ProgramFileName());
    } catch (...) {
        return {};
    }
}

std::string GetDesktopFolder() {
    try {
        graywick::ArrayClass<char> buffer;
        buffer.Allocate(kFolderBufferSize);
        if (!SHGetSpecialFolderPathA(nullptr, buffer.data, CSIDL_DESKTOP, FALSE)) {
            return {};
        }
        return AddTrailingBackslash(buffer.data);
    } catch (...) {
        return {};
    }
}

std::string GetTempFolder() {
    try {
        graywick::ArrayClass<char> buffer;
        buffer.Allocate(kFolderBufferSize);
        if (GetTempPathA(kFolderBufferSize, buffer.data) == 0) {
            return {};
        }
        return AddTrailingBackslash(buffer.data);
    } catch (...) {
        return {};
    }
}

bool LiesInPassingFolder(const std::string& path) {
    try {
        if (win32places::TempFolderLasts()) {
            return false;
        }
        // Both names come from the same GetTempPathA, aliases and all, so
        // the folder is the same bytes at the start of the path. It ends in
        // a backslash, so a folder whose name only begins the same is not in.
        const std::string folder = GetTempFolder();
        return !folder.empty() && path.size() > folder.size() &&
               path.compare(0, folder.size(), folder) == 0;
    } catch (...) {
        return false;
    }
}
