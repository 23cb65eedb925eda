/*
 * Shapes and checks path strings, touching the disk only in EnsureFolder. That function throws on
 * failure, so a caller cannot carry on without its folder, whereas AddTrailingBackslash and
 * AppendDefaultExtension return an empty string the caller has to test for. IsNameBelowFolder
 * judges the text of a name alone.
 */
#include "path_helpers.h"

#include <cstring>

#include "graywick/array_class.h"
#include "graywick/error_code.h"
#include "graywick/path_normalize.h"
#include "platform/win32/sysutils.h"
#include "platform/win32/win32.h"

void EnsureFolder(const std::string& path) {
    bool made = false;
    try {
        // Creation is tried only when the folder is missing; an exception leaves `made` false, so
        // every failure ends as ErrMakeFolder.
        made = sysutils::DirectoryExists(path) || sysutils::CreateDir(path);
    } catch (...) {
    }
    if (!made) {
        throw ErrMakeFolder;
    }
}

std::string AddTrailingBackslash(const std::string& path) {
    try {
        if (path.empty()) {
            return {};
        }
        graywick::ArrayClass<char> scratch;
        // Two bytes more than the path: one for an added backslash, one for the NUL.
        scratch.Allocate(static_cast<std::uint32_t>(path.size() + 2));
        std::memcpy(scratch.data, path.data(), path.size());
        if (PathAddBackslashA(scratch.data) == nullptr) {
            return {};
        }
        std::string result = scratch.data;
        graywick::ForwardSlashesToBackslashes(result);
        return result;
    } catch (...) {
        return {};
    }
}

std::string NormalizeFilePath(const std::string& path) { return graywick::NormalizePath(path); }

std::string AppendDefaultExtension(const std::string& name, const std::string& extension) {
    try {
        const std::string dotted =
            (!extension.empty() && extension[0] == '.') ? extension : "." + extension;
        // An empty extension has become "." by now and is refused.
        if (dotted.size() <= 1) {
            return {};
        }
        std::string stem = name;
        std::string currentExtension;
        // After a dropped dot no extension is looked for, so with "txt" both "list." and "a.b."
        // are accepted, giving "list.txt" and "a.b.txt", while "a.b" yields an empty string.
        if (!stem.empty() && stem.back() == '.') {
            stem.pop_back();
        } else {
            currentExtension = sysutils::ExtractFileExt(stem);
        }
        return currentExtension.empty() ? stem + dotted : std::string();
    } catch (...) {
        return {};
    }
}

bool IsNameBelowFolder(const std::string& name) {
    const auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
    if (!name.empty() && isSeparator(name[0])) {
        return false;  // the root of the drive, or another machine
    }
    if (name.size() >= 2 && name[1] == ':' &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
        return false;
    }
    // Walks the name by characters, so that a trail byte 0x5C never ends a
    // component.
    std::size_t componentStart = 0;
    std::size_t i = 0;
    while (i < name.size()) {
        if (isSeparator(name[i])) {
            if (name.compare(componentStart, i - componentStart, "..") == 0) {
                return false;
            }
            componentStart = ++i;
        } else {
            const auto byte = static_cast<BYTE>(name[i]);
            // A lead byte at the very end has no partner and counts as one byte, which keeps the
            // index within the name.
            i += (IsDBCSLeadByte(byte) && i + 1 < name.size()) ? 2 : 1;
        }
    }
    // The last component has no separator after it, so "a\.." is caught only here. An empty name
    // passes.
    return name.compare(componentStart, std::string::npos, "..") != 0;
}
