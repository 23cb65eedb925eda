// Phrases on the terminal (kessamin --phrase [N] [--raw]): what a stop of
// the slots could show, printed one a line for a script or a login message,
// with no window and no display, and nothing written.
#pragma once

#include <ostream>

// The most phrases one command prints.
constexpr unsigned kMostPhrases = 1000;

// Prints `count` phrases to `out`, each followed by LF. A phrase takes one
// word from each slot's list of the mode in play, where the settings of the
// last close put them (read as the window reads them, below the program
// folder or in the per-user store), moves equal words apart as a stop does,
// and joins them as a collection line does. A list that is missing or holds
// no word gives its slot the built-in words; so does one that cannot be
// read, with a note on `err`. Duplicated words are simply more words. The
// phrases are in UTF-8; with `raw`, each slot's part is in its list's own
// encoding (CP932 or UTF-8, the built-in words CP932). Returns the exit
// status: 0, or 1 when `out` cannot be written.
int PrintPhrases(unsigned count, bool raw, std::ostream& out, std::ostream& err);
