// File-name utilities: existence tests, one-level folder creation and the
// parts of a name in backslash form.
#include "platform/win32/sysutils.h"
#include "platform/win32/win32.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kDelimiters = "\\:";

}  // namespace

namespace sysutils {

std::string ProgramFileName() {
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return std::string(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

bool FileExists(const std::string& fileName) {
    const DWORD attributes = GetFileAttributesA(fileName.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DirectoryExists(const std::string& dirName) {
    const DWORD attributes = GetFileAttributesA(dirName.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CreateDir(const std::string& dirName) {
    return CreateDirectoryA(dirName.c_str(), nullptr) != FALSE;
}

std::string ExtractFilePath(const std::string& fileName) {
    const auto last = fileName.find_last_of(kDelimiters);
    return last == std::string::npos ? std::string() : fileName.substr(0, last + 1);
}

std::string ExtractFileName(const std::string& fileName) {
    const auto last = fileName.find_last_of(kDelimiters);
    return last == std::string::npos ? fileName : fileName.substr(last + 1);
}

std::string ExtractFileExt(const std::string& fileName) {
    const auto last = fileName.find_last_of(".\\:");
    if (last == std::string::npos || fileName[last] != '.') return {};
    return fileName.substr(last);
}

std::string ExtractFileDrive(const std::string& fileName) {
    if (!fileName.empty() && (fileName[0] == '\\' || fileName[0] == '/')) return "\\";
    return {};
}

std::string ToSystemPath(const std::string& fileName) {
    std::string path = fileName;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string FromSystemPath(const std::string& fileName) {
    std::string name = fileName;
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

}  // namespace sysutils
