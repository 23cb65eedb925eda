// CP932 program names to UTF-8 system names and back, through iconv(3).
#include "platform/win32/names.h"
#include "platform/win32/sysutils.h"

#include <cerrno>
#include <iconv.h>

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

}  // namespace

namespace win32layer {

std::optional<std::string> SystemName(std::string_view programName) {
    return Convert(kSystemCode, kProgramCode, sysutils::ToSystemPath(std::string(programName)));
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

}  // namespace win32layer
