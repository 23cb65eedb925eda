// The data embed_resources generates at build time. Only resources.cpp reads
// it; the rest of the program goes through resources.h.
#pragma once

#include <cstddef>

namespace embedded {

struct WordTable {
    const char* const* words;
    std::size_t count;
};

// ListBox1 ... ListBox5.
extern const WordTable kBuiltInLists[5];

extern const unsigned char kSplashPicture[];
extern const std::size_t kSplashPictureSize;
extern const unsigned char kProgramIcon[];
extern const std::size_t kProgramIconSize;

}  // namespace embedded
