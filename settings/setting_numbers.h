// Numbers in setup.ini are read like strtol/strtoul with base 0 on a 32-bit
// system: an optional sign, "0x" for hexadecimal, a leading "0" for octal,
// else decimal; parsing stops at the first byte that does not fit and a value
// without digits is 0.
#pragma once

#include <cstdint>
#include <string>

// Out of range clamps to the 32-bit limits.
std::int32_t ParseSignedSetting(const std::string& text);
// Out of range gives 0xFFFFFFFF; a minus sign gives the 32-bit two's
// complement ("-1" is 0xFFFFFFFF).
std::uint32_t ParseUnsignedSetting(const std::string& text);
