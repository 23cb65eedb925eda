// The file-name utilities of the component library, over POSIX: existence
// tests, single-level folder creation and the parts of a file name. Names are
// byte strings in backslash form; drive letters do not exist here, so the
// root "\" stands for the drive root.
#pragma once

#include <string>

namespace sysutils {

// The program file's full name (backslash form), from GetModuleFileNameA.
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
// '\' → '/', for the system call.
std::string ToSystemPath(const std::string& fileName);
// '/' → '\', for names handed up.
std::string FromSystemPath(const std::string& fileName);

}  // namespace sysutils
