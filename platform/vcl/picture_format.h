// The format of picture bytes, told from their first bytes, so that Qt
// decodes them with its own handler at once instead of loading every image
// plugin to ask each whether it can read them. Private to platform/vcl.
#pragma once

#include <cstddef>

namespace vcl {

// "BMP" for a Windows bitmap file, "PNG" for a PNG file; null (let Qt find
// out) for anything else.
inline const char* KnownPictureFormat(const unsigned char* data, std::size_t size) {
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return "BMP";
    static constexpr unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= sizeof png) {
        bool same = true;
        for (std::size_t i = 0; i < sizeof png; ++i) same = same && data[i] == png[i];
        if (same) return "PNG";
    }
    return nullptr;
}

}  // namespace vcl
