// Appending to a file that grows line by line (the collection file, a word
// list file).
#pragma once

#include <string>

#include "graywick/file_class_win32.h"

// Writes `bytes` at the end of the open file and forces them to the disk.
// When that fails the file is cut back to the length it had before, so no
// partial line stays for the next append to be glued onto. Throws
// ErrSeek, ErrSize or ErrWrite.
void AppendToFile(graywick::FileClassWin32& file, const std::string& bytes);
