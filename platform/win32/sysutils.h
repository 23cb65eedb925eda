// The file-name utilities of the component library, over POSIX: existence
// tests, single-level folder creation and the parts of a file name. Names are
// CP932 byte strings in backslash form; drive letters do not exist here, so
// the root "\" stands for the drive root.
//
// In CP932 a lead byte (0x81-0x9F, 0xE0-0xFC) and the byte after it, whatever
// that is, make one character, and that second byte may be 0x5C, the code of
// '\' (表 is 0x95 0x5C, ソ 0x83 0x5C). Every function here walks the name
// character by character, so such a byte is never taken for a delimiter.
// '.', ':' and '/' are never second bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sysutils {

// True when name[index] is the character '\' itself, not the second byte of a
// double-byte character (false past the end).
bool IsDelimiterAt(std::string_view name, std::size_t index);
// The index of the last character of `name` that is one of `delimiters`
// (single-byte characters such as "\\:" or ".\\:"), npos when there is none.
std::size_t LastDelimiter(std::string_view name, std::string_view delimiters);

// The program file's full name (backslash form), from GetModuleFileNameA;
// empty when it cannot be told (its name is not one CP932 can hold).
std::string ProgramFileName();
// True only for an existing file that is not a folder.
bool FileExists(const std::string& fileName);
bool DirectoryExists(const std::string& dirName);
// One level; the parent must exist. False on failure.
bool CreateDir(const std::string& dirName);
// Up to and including the last '\' or ':'; empty when there is none.
std::string ExtractFilePath(const std::string& fileName);
// After the last '\' or ':'.
std::string ExtractFileName(const std::string& fileName);
// From the last '.' after the last '\' or ':', dot included; empty if none.
std::string ExtractFileExt(const std::string& fileName);
// The drive part: "\" for an absolute name (the root stands for the drive
// root), empty for a relative one.
std::string ExtractFileDrive(const std::string& fileName);
// Each '\' character → '/'; the bytes stay CP932. The layer converts the
// result to UTF-8 at the system call.
std::string ToSystemPath(const std::string& fileName);
// Each '/' → '\', on a name already converted to CP932.
std::string FromSystemPath(const std::string& fileName);

// 16 lower-case hex digits that stand for a folder's full name (64-bit
// FNV-1a of its bytes), for naming a place of that folder's own.
std::string FolderNameHash(std::string_view folderName);

}  // namespace sysutils
