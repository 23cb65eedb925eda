// The number parsing of setup.ini against the C library: what strtol and
// strtoul with base 0 give where long has 32 bits, worked out from the
// library's own 64-bit results.
//
// Input: the text of a value (up to its first NUL).
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "settings/setting_numbers.h"

namespace {

// strtol on 32 bits: the 64-bit result clamped to the 32-bit limits.
std::int32_t Strtol32(const char* text) {
    errno = 0;
    const long value = std::strtol(text, nullptr, 0);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

// strtoul on 32 bits: the low 32 bits of the 64-bit result while the
// magnitude fits in 32 bits (strtol tells the magnitude), else the largest
// value, a sign or not.
std::uint32_t Strtoul32(const char* text) {
    errno = 0;
    const long signedValue = std::strtol(text, nullptr, 0);
    const bool outOfRange =
        errno == ERANGE || signedValue > 0xFFFFFFFFL || signedValue < -0xFFFFFFFFL;
    const unsigned long value = std::strtoul(text, nullptr, 0);
    return outOfRange ? UINT32_MAX : static_cast<std::uint32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* bytes = reinterpret_cast<const char*>(data);
    const std::string text(bytes, ::strnlen(bytes, size));
    if (ParseUnsignedSetting(text) != Strtoul32(text.c_str())) std::abort();
    if (ParseSignedSetting(text) != Strtol32(text.c_str())) std::abort();
    return 0;
}
