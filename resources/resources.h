// What the program carries inside its executable: the built-in word lists of
// the main window's hidden list boxes, the splash picture and the window icon.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The items of ListBox1 ... ListBox5 (`listBox` 1 to 5), CP932 byte strings
// in order, empty items included: 1 and 2 serve the two slots of two-word
// mode, 3 to 5 the three slots of three-word mode. Throws ErrBadArgument for
// any other number.
std::vector<std::string> BuiltInWords(int listBox);
// The built-in list of a slot (0, 1, 2) in a mode (0 three slots, 1 two):
// its list box number 1 to 5, or 0 when the mode has no such slot.
int BuiltInListNumber(unsigned mode, unsigned slot);

struct ResourceBytes {
    const unsigned char* data;
    std::size_t size;
};

// The splash window's picture: a 480 x 200 BMP file, 32 bits per pixel (blue,
// green, red, 255), its rows stored top down from a 4-byte boundary of the
// data.
ResourceBytes SplashPicture();
// The main window's icon: a 32 x 32 BMP file in the same form.
ResourceBytes ProgramIcon();
// The windows' texts in English: a compiled Qt translation (.qm), for
// vcl::InstallEnglishTexts.
ResourceBytes EnglishTexts();
