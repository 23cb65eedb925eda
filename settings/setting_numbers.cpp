#include "settings/setting_numbers.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace {

// The blanks strtoul skips before the sign, in the C locale.
bool IsCBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::int32_t ParseSignedSetting(const std::string& text) {
    // long is 64 bits here, so anything beyond the 32-bit limits (including
    // what strtol itself clamps) is clamped once more to them.
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 0);
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::uint32_t ParseUnsignedSetting(const std::string& text) {
    constexpr std::uint32_t kOutOfRange = std::numeric_limits<std::uint32_t>::max();
    // Blanks and the sign are taken here and the magnitude parsed alone, so
    // that the range test is made on the magnitude, as a 32-bit strtoul does.
    const char* digits = text.c_str();
    while (IsCBlank(*digits)) ++digits;
    bool negative = false;
    if (*digits == '+' || *digits == '-') {
        negative = *digits == '-';
        ++digits;
        // strtoul would take a second sign or more blanks here; after a
        // sign they mean "no digits".
        if (*digits == '+' || *digits == '-' || IsCBlank(*digits)) return 0;
    }
    errno = 0;
    const unsigned long magnitude = std::strtoul(digits, nullptr, 0);
    if (errno == ERANGE || magnitude > kOutOfRange) return kOutOfRange;
    const auto value = static_cast<std::uint32_t>(magnitude);
    return negative ? static_cast<std::uint32_t>(0u - value) : value;
}
