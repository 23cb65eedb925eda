// The settings lookup against a small reference of the same rules, written
// plainly: key and text as the scan of setup.ini meets them, every buffer
// size. Both must agree on the error and, byte for byte, on the buffer.
//
// Input: one byte of buffer size, one byte of key length, the key, then the
// settings text (each up to its first NUL, as the lookup sees them).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "graywick/error_code.h"
#include "settings/setting_lookup.h"

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// The value, or the error the lookup reports.
struct Outcome {
    std::optional<ErrorCodeNum> error;
    std::string value;
};

Outcome Reference(const std::string& text, const std::string& key, std::uint32_t size) {
    const std::size_t n = text.size();
    const std::size_t m = key.size();
    if (size == 0 || n < m) return {ErrBadArgument, {}};
    std::size_t i = 0;
    std::optional<std::size_t> keyEnd;
    while (i < n && !keyEnd) {
        if (text[i] == ' ' || text[i] == '\r') {
            ++i;
        } else if (text[i] == '=') {
            const std::size_t lineFeed = text.find('\n', i);
            if (lineFeed == std::string::npos) return {ErrRead, {}};
            i = lineFeed + 1;
        } else {
            std::size_t start = i;
            if (text[start] == ' ' || text[start] == '\r' || text[start] == '\t') ++start;
            std::size_t k = 0;
            for (; k < m; ++k) {
                if (start + k >= n) return {ErrRead, {}};
                if (Lower(text[start + k]) != Lower(key[k])) break;
            }
            if (k == m) {
                keyEnd = start + m;
            } else {
                i = start + k + 1;
            }
        }
    }
    if (!keyEnd) return {ErrRead, {}};
    std::size_t v = *keyEnd;
    for (;; ++v) {
        if (v >= n || text[v] == '\n') return {ErrRead, {}};
        if (text[v] == '=') break;
    }
    std::string value;
    for (++v; v < n && text[v] != '\n' && value.size() < size - 1; ++v) {
        if (text[v] != ' ' && text[v] != '\t' && text[v] != '\r') value += text[v];
    }
    return {std::nullopt, value};
}

std::string UpToNul(const std::uint8_t* data, std::size_t size) {
    const auto* bytes = reinterpret_cast<const char*>(data);
    return std::string(bytes, ::strnlen(bytes, size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // Sizes 0 to 300 and, now and then, the 256 the settings use.
    const std::uint32_t bufferSize =
        data[0] == 0xFF ? 256u : static_cast<std::uint32_t>(data[0]) * 300u / 254u;
    const std::size_t keyLength = std::min<std::size_t>(data[1] % 32, size - 2);
    const std::string key = UpToNul(data + 2, keyLength);
    const std::string text = UpToNul(data + 2 + keyLength, size - 2 - keyLength);

    const Outcome expected = Reference(text, key, bufferSize);
    // One guard byte on each side catches a write outside the buffer.
    std::vector<char> buffer(bufferSize + 2, '\x5A');
    std::optional<ErrorCodeNum> error;
    try {
        FindSettingValue(text.c_str(), key.c_str(), buffer.data() + 1, bufferSize);
    } catch (ErrorCodeNum code) {
        error = code;
    }
    if (error != expected.error) std::abort();
    if (buffer.front() != '\x5A' || buffer.back() != '\x5A') std::abort();
    if (error != ErrBadArgument) {
        // The value, then zeros up to the end of the buffer (all zeros after
        // ErrRead).
        std::string wanted = expected.value;
        wanted.resize(bufferSize, '\0');
        if (std::memcmp(buffer.data() + 1, wanted.data(), bufferSize) != 0) std::abort();
    }

    const std::string fallback = "default";
    const Outcome at256 = Reference(text, key, 256);
    const std::string got = GetSettingValue(text.c_str(), key.c_str(), fallback.c_str());
    if (got != (at256.error ? fallback : at256.value)) std::abort();
    return 0;
}
