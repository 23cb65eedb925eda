/*
 * Serves the embedded data: word lists are copied into new strings, pictures are handed out as
 * pointers into static arrays, never to be freed.
 */
#include "resources/resources.h"

#include "graywick/error_code.h"
#include "resources/embedded_data.h"

std::vector<std::string> BuiltInWords(int listBox) {
    if (listBox < 1 || listBox > 5) {
        throw ErrBadArgument;
    }
    const embedded::WordTable& table = embedded::kBuiltInLists[listBox - 1];
    // Each string ends at its word's first zero byte.
    return std::vector<std::string>(table.words, table.words + table.count);
}

int BuiltInListNumber(unsigned mode, unsigned slot) {
    constexpr int kNumbers[2][3] = {{3, 4, 5}, {1, 2, 0}};
    // A negative argument turns into a huge unsigned number, so the upper bounds suffice.
    return mode < 2 && slot < 3 ? kNumbers[mode][slot] : 0;
}

ResourceBytes SplashPicture() { return {embedded::kSplashPicture, embedded::kSplashPictureSize}; }

ResourceBytes ProgramIcon() { return {embedded::kProgramIcon, embedded::kProgramIconSize}; }
