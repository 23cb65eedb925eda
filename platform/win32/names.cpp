// CP932 program names to UTF-8 system names and back, through iconv(3), and
// the aliases of names CP932 cannot hold.
#include "platform/win32/names.h"
#include "platform/win32/places.h"
#include "platform/win32/layer.h"
#include "platform/win32/sysutils.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr const char* kProgramCode = "CP932";
constexpr const char* kSystemCode = "UTF-8";

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) ::iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

// The whole of `text` in the other code; empty optional with errno EILSEQ
// when any of it does not convert (an incomplete character at the end too).
std::optional<std::string> Convert(const char* to, const char* from, std::string_view text) {
    const Converter converter(to, from);
    if (!converter.ok()) return std::nullopt;
    // A CP932 byte becomes at most three UTF-8 bytes; the other way shrinks.
    std::string out(text.size() * 3 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    std::size_t written = 0;
    while (inLeft > 0) {
        char* outAt = out.data() + written;
        std::size_t outLeft = out.size() - written;
        const std::size_t result = ::iconv(converter.get(), &in, &inLeft, &outAt, &outLeft);
        written = out.size() - outLeft;
        if (result != static_cast<std::size_t>(-1)) break;
        if (errno != E2BIG) {
            errno = EILSEQ;  // EINVAL (cut short) is no name either
            return std::nullopt;
        }
        out.resize(out.size() * 2);
    }
    out.resize(written);
    return out;
}

// One alias: the program name handed up in place of a system name.
struct Alias {
    std::string programName;  // CP932, backslash form, from the root
    std::string systemName;   // UTF-8, slash form, from the root
};

std::vector<Alias>& Aliases() {
    static std::vector<Alias> aliases;
    return aliases;
}

// The alias whose program name `name` starts with, followed by a '\' or the
// end; the longest one when aliases nest. Null when there is none.
const Alias* AliasLeading(std::string_view name) {
    const Alias* found = nullptr;
    for (const Alias& alias : Aliases()) {
        const std::string& prefix = alias.programName;
        if (name.size() < prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        // The alias ends on a whole character, so a '\' right after it is one.
        if (name.size() > prefix.size() && name[prefix.size()] != '\\') continue;
        if (found == nullptr || prefix.size() > found->programName.size()) found = &alias;
    }
    return found;
}

const Alias* AliasOf(const std::string& systemName) {
    for (const Alias& alias : Aliases())
        if (alias.systemName == systemName) return &alias;
    return nullptr;
}

bool IsAliasName(const std::string& programName) {
    for (const Alias& alias : Aliases())
        if (alias.programName == programName) return true;
    return false;
}

// The ASCII letters, digits and '-', '_', '.' of a name, at most eight.
std::string AliasStem(const std::string& systemPart) {
    std::string stem;
    for (const char c : systemPart) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (kept) stem += c;
        if (stem.size() == 8) break;
    }
    return stem;
}

// A new alias for the last part of `systemName`, inside the folder whose
// program name is `programFolder`: stem~1, stem~2, … the first that names
// nothing in that folder on disk and no other alias.
std::string MakeAlias(const std::string& programFolder, const std::string& systemFolder,
                      const std::string& systemPart) {
    const std::string stem = AliasStem(systemPart);
    for (unsigned number = 1;; ++number) {
        const std::string part = stem + "~" + std::to_string(number);
        const std::string programName = programFolder + "\\" + part;
        struct stat existing {};
        if (IsAliasName(programName) ||
            ::lstat((systemFolder + "/" + part).c_str(), &existing) == 0)
            continue;
        Aliases().push_back({programName, systemFolder + "/" + systemPart});
        return programName;
    }
}

}  // namespace

namespace win32layer {

std::optional<std::string> SystemName(std::string_view programName) {
    std::string systemName;
    if (const Alias* alias = AliasLeading(programName)) {
        systemName = alias->systemName;
        programName.remove_prefix(alias->programName.size());
    }
    const auto rest =
        Convert(kSystemCode, kProgramCode, sysutils::ToSystemPath(std::string(programName)));
    if (!rest) return std::nullopt;
    return systemName + *rest;
}

std::optional<std::string> ProgramName(std::string_view systemName) {
    // A '\\' of the system's would come back as '/', another file.
    if (systemName.find('\\') != std::string_view::npos) {
        errno = EILSEQ;
        return std::nullopt;
    }
    std::optional<std::string> name = Convert(kProgramCode, kSystemCode, systemName);
    if (!name) return std::nullopt;
    const std::optional<std::string> back = Convert(kSystemCode, kProgramCode, *name);
    if (!back) return std::nullopt;
    if (*back != systemName) {
        errno = EILSEQ;
        return std::nullopt;
    }
    return sysutils::FromSystemPath(*name);
}

std::optional<std::string> HandUpName(const std::string& systemName) {
    if (systemName.empty() || systemName[0] != '/') {
        errno = EINVAL;
        return std::nullopt;
    }
    // Most names need no alias: one conversion of the whole, when it gives
    // back exactly one '\' for each '/' (no '\' inside a name) and no part
    // of it has an alias already.
    if (systemName.find("//") == std::string::npos &&
        (systemName.size() == 1 || systemName.back() != '/')) {
        if (auto whole = ProgramName(systemName)) {
            std::size_t delimiters = 0;
            for (std::size_t at = 0; at < whole->size();) {
                if ((*whole)[at] == '\\') ++delimiters;
                at += IsDBCSLeadByte(static_cast<BYTE>((*whole)[at])) ? 2 : 1;
            }
            const auto slashes =
                static_cast<std::size_t>(std::count(systemName.begin(), systemName.end(), '/'));
            if (delimiters == slashes && AliasLeading(*whole) == nullptr) return whole;
        }
    }
    std::string programFolder;  // without a trailing '\'; empty for the root
    std::string systemFolder;
    for (std::size_t at = 0; at < systemName.size();) {
        const std::size_t end = std::min(systemName.find('/', at), systemName.size());
        const std::string part = systemName.substr(at, end - at);
        at = end + 1;
        if (part.empty()) continue;
        const std::string systemPath = systemFolder + "/" + part;
        if (const Alias* alias = AliasOf(systemPath)) {
            programFolder = alias->programName;
        } else if (const auto converted = ProgramName(part);
                   converted && sysutils::LastDelimiter(*converted, "\\") == std::string::npos &&
                   !IsAliasName(programFolder + "\\" + *converted)) {
            // (A real name that spells an alias made before gets one too.)
            programFolder += "\\" + *converted;
        } else if (!converted && errno != EILSEQ) {
            return std::nullopt;  // no converter at all
        } else {
            programFolder = MakeAlias(programFolder, systemFolder, part);
        }
        systemFolder = systemPath;
    }
    return programFolder.empty() ? std::string("\\") : programFolder;
}

std::optional<std::string> SystemPathFor(std::string_view programName, NameUse use) {
    const auto systemName = SystemName(programName);
    if (!systemName) return std::nullopt;
    auto placed = PlaceInStore(*systemName, use);
    if (placed && !IsWritePlace(*placed, use)) return std::nullopt;
    return placed;
}

}  // namespace win32layer

std::string win32places::SystemNameShown(const std::string& programName) {
    // Reading finds the file where this name leads.
    return win32layer::SystemPathFor(programName, win32layer::NameUse::Read)
        .value_or(std::string());
}
