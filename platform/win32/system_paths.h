// Small helpers on system names (UTF-8, '/' between folders) that the
// layer's files share, and where the XDG base folders are.
#pragma once

#include <string>

namespace win32layer {

// The folder part of a name: "." for a bare name, "/" for one right below
// the root.
std::string FolderOf(const std::string& path);
// The last part of a name (all of it when there is no '/').
std::string NameOf(const std::string& path);
// The name without '/' at its end; "/" stays.
std::string WithoutTrailingSlashes(std::string path);

// An XDG base folder: ${variable} when it names a folder from the root, else
// $HOME<belowHome> (belowHome as "/.cache"), without a trailing '/'. A
// relative variable counts as unset. Empty when neither is named from the
// root.
std::string XdgBaseFolder(const char* variable, const char* belowHome);

}  // namespace win32layer
