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

// Appends one line of CP932 text (ended by CR LF) to the open text file, in
// the file's own encoding as DetectTextFormat finds it from the whole
// content: UTF-8 for a UTF-8 file, CP932 for every other one (an empty file
// too). A last line without a line end gets CR LF first, so the new line is
// not glued onto it. Throws ErrRead when the file cannot be read (or is 4
// GiB or more), ErrWrite when the line has no form in the file's encoding,
// and what AppendToFile throws.
void AppendLineInFileEncoding(graywick::FileClassWin32& file, const std::string& line);
