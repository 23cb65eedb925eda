// Names at the system boundary. The program names files as the Windows ANSI
// calls take them: CP932 bytes with '\' between folders. The system names
// them in UTF-8 with '/'. Every call of this layer that hands a name down or
// up goes through these functions, so no raw program bytes ever reach the
// system.
//
// A folder the layer hands up (program folder, Desktop, temporary folder)
// may hold a name CP932 cannot spell (/home/josé). Such a name is handed up
// under a short alias, as the other platform does with 8.3 names: the name
// with the characters CP932 cannot hold left out and "~1" (or ~2, …)
// appended, JOS~1 style, but keeping case ("jos~1"). The alias is remembered
// for the life of the process and maps back to the real name at every call,
// so "\home\jos~1\Desktop\x.txt" opens /home/josé/Desktop/x.txt. An alias is
// never the name of something that already exists in the same folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win32layer {

// The system name of a program name: a leading alias becomes the real name
// it stands for, real '\' characters (never the second byte of a double-byte
// character) become '/', then CP932 becomes UTF-8. Empty optional with errno
// EILSEQ when the name is not CP932 (a byte no character starts with, a
// lead byte without its trail byte), or with the errno of iconv_open(3) when
// the system has no CP932 converter.
std::optional<std::string> SystemName(std::string_view programName);

// The program name of a system name: UTF-8 becomes CP932, then '/' becomes
// '\'. Empty optional with errno EILSEQ when the name is not UTF-8 or holds a
// character CP932 cannot hold exactly: one CP932 would give back as another
// (U+00A5 '¥' would come back as '\', U+2212 as U+FF0D) names another file,
// so it counts as one CP932 cannot hold; so does a '\' of the system's, which
// would come back as '/'.
std::optional<std::string> ProgramName(std::string_view systemName);

// The program name of an absolute system name the layer hands up: each
// folder or file name CP932 cannot hold exactly (or that holds a '\') is
// replaced by its alias. Empty optional (errno set) only when the name is
// not absolute or when the system has no CP932 converter.
std::optional<std::string> HandUpName(const std::string& systemName);

// What a call is about to do with a name; it decides where a name below a
// program folder this user cannot write is taken from (user_store.h).
enum class NameUse {
    Read,        // open for reading only, ask for attributes, rename from
    Modify,      // open for writing, keeping what the file holds
    Create,      // make a new file; fails when one is there
    Replace,     // open truncating, or rename onto
    Delete,      // delete a file
    MakeFolder,  // make a folder
    Search,      // list a folder's names (where the names in it are read)
};

// The system name a call uses for a program name: SystemName, then the
// per-user store for names below an unwritable program folder. The one step
// every call that takes a name goes through. Empty optional with errno set
// (and nothing left changed) when the name cannot be mapped, the file
// cannot be brought into the store, or a use that writes would write
// outside the program's own places (errno EACCES; see IsWritePlace).
std::optional<std::string> SystemPathFor(std::string_view programName, NameUse use);

}  // namespace win32layer
