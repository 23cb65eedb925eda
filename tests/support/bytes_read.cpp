/*
 * Scans the key and value pairs of /proc/self/io, giving 0 without a match.
 */
#include "tests/support/bytes_read.h"

#include <fstream>
#include <string>

std::uint64_t BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") return value;
    }
    return 0;
}
