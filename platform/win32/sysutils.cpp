// File-name utilities: existence tests, one-level folder creation and the
// parts of a CP932 name in backslash form, walked character by character.
#include "platform/win32/sysutils.h"
#include "platform/win32/win32.h"

#include <cstdint>
#include <vector>

namespace {

constexpr std::string_view kDelimiters = "\\:";
constexpr std::string_view kExtensionDelimiters = ".\\:";

// Bytes of the character starting at `at`: a lead byte takes the next byte
// whatever it is; one at the very end stands alone.
std::size_t CharacterLength(std::string_view name, std::size_t at) {
    // The size test keeps a two-byte step from running past the end. The result is at least 1, so
    // every walk moves on and ends.
    return IsDBCSLeadByte(static_cast<BYTE>(name[at])) && at + 1 < name.size() ? 2 : 1;
}

// Replaces every character `from` (a single byte) with `to`.
std::string ReplaceCharacter(std::string name, char from, char to) {
    for (std::size_t at = 0; at < name.size(); at += CharacterLength(name, at)) {
        // The next step is measured from the byte just written, so `to` must not be a lead byte
        // either, or the walk would skip the character after it.
        if (name[at] == from) name[at] = to;
    }
    return name;
}

}  // namespace

namespace sysutils {

bool IsDelimiterAt(std::string_view name, std::size_t index) {
    if (index >= name.size()) return false;
    // The walk has to begin at the start: the byte before `index` may itself be a second byte, so
    // looking back one byte settles nothing.
    std::size_t at = 0;
    while (at < index) at += CharacterLength(name, at);
    // Landing beyond `index` means it is a second byte. For 0x95 0x5C 0x5C, index 1 is stepped
    // over (0 to 2) and gives false, while index 2 is met and gives true.
    return at == index && name[at] == '\\';
}

std::size_t LastDelimiter(std::string_view name, std::string_view delimiters) {
    std::size_t last = std::string_view::npos;
    for (std::size_t at = 0; at < name.size(); at += CharacterLength(name, at)) {
        // For a double-byte character only the lead byte is compared, and a later match replaces
        // an earlier one.
        if (delimiters.find(name[at]) != std::string_view::npos) last = at;
    }
    return last;
}

std::string ProgramFileName() {
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        // A length that fills the buffer is taken as a name cut short, so the buffer doubles and
        // the call is repeated.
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
    // The failure value has the folder bit set too, so without the first test a missing name would
    // count as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CreateDir(const std::string& dirName) {
    return CreateDirectoryA(dirName.c_str(), nullptr) != FALSE;
}

std::string ExtractFilePath(const std::string& fileName) {
    const auto last = LastDelimiter(fileName, kDelimiters);
    // The delimiter stays with the path, so this result followed by ExtractFileName's gives the
    // whole name back.
    return last == std::string::npos ? std::string() : fileName.substr(0, last + 1);
}

std::string ExtractFileName(const std::string& fileName) {
    const auto last = LastDelimiter(fileName, kDelimiters);
    return last == std::string::npos ? fileName : fileName.substr(last + 1);
}

std::string ExtractFileExt(const std::string& fileName) {
    // Stopping at '\' and ':' as well keeps a folder's dot out: "a.b\c" stops at '\' and has no
    // extension.
    const auto last = LastDelimiter(fileName, kExtensionDelimiters);
    if (last == std::string::npos || fileName[last] != '.') return {};
    return fileName.substr(last);
}

std::string ExtractFileDrive(const std::string& fileName) {
    if (!fileName.empty() && (fileName[0] == '\\' || fileName[0] == '/')) return "\\";
    return {};
}

std::string ToSystemPath(const std::string& fileName) {
    return ReplaceCharacter(fileName, '\\', '/');
}

std::string FromSystemPath(const std::string& fileName) {
    return ReplaceCharacter(fileName, '/', '\\');
}

std::string FolderNameHash(std::string_view folderName) {
    std::uint64_t hash = 14695981039346656037ull;
    // Bytes are taken unsigned; a negative char would be widened with its high bits set and change
    // the hash.
    for (const unsigned char byte : folderName) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    std::string digits;
    // Highest digit first, from shift 60 down to 0, so leading zeros are kept and the length is
    // fixed.
    for (int shift = 60; shift >= 0; shift -= 4)
        digits += "0123456789abcdef"[(hash >> shift) & 0xFu];
    return digits;
}

}  // namespace sysutils
