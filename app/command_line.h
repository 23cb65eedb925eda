// The program's command line: it takes no arguments but --help and
// --version, which print and end the program before any window exists, and
// the options every Qt program takes (-style Fusion, -platform, -reverse,
// --qwindowtitle, ...), which it leaves for Qt.
#pragma once

#include <optional>
#include <ostream>

// The exit status the program ends with at once, or nothing when it goes
// on to open its windows. Help and the version go to `out`; an argument
// the program does not know is named on `err` and ends it with status 2.
std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err);
