// Names at the system boundary. The program names files as the Windows ANSI
// calls take them: CP932 bytes with '\' between folders. The system names
// them in UTF-8 with '/'. Every call of this layer that hands a name down or
// up goes through this pair, so no raw program bytes ever reach the system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win32layer {

// The system name of a program name: real '\' characters (never the second
// byte of a double-byte character) become '/', then CP932 becomes UTF-8.
// Empty optional with errno EILSEQ when the name is not CP932 (a byte no
// character starts with, a lead byte without its trail byte), or with the
// errno of iconv_open(3) when the system has no CP932 converter.
std::optional<std::string> SystemName(std::string_view programName);

// The program name of a system name: UTF-8 becomes CP932, then '/' becomes
// '\'. Empty optional with errno EILSEQ when the name is not UTF-8 or holds a
// character CP932 cannot hold exactly: one CP932 would give back as another
// (U+00A5 '¥' would come back as '\', U+2212 as U+FF0D) names another file,
// so it counts as one CP932 cannot hold; so does a '\' of the system's, which
// would come back as '/'.
std::optional<std::string> ProgramName(std::string_view systemName);

}  // namespace win32layer
