// How many bytes this process has read from files so far (`rchar` of
// /proc/self/io: every read(2) and its kin), so a test can see that a step
// read only a bounded part of a large file.
#pragma once

#include <cstdint>

std::uint64_t BytesReadSoFar();
