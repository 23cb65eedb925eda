// Appending to a file that grows line by line (the collection file, a word
// list file).
#pragma once

#include <string>
#include <string_view>

#include "graywick/file_class_win32.h"
#include "words/text_encoding.h"

// Writes `bytes` at the end of the open file and forces them to the disk.
// When that fails the file is cut back to the length it had before, so no
// partial line stays for the next append to be glued onto. Throws
// ErrSeek, ErrSize or ErrWrite.
void AppendToFile(graywick::FileClassWin32& file, const std::string& bytes);

// Appends one line of CP932 text (given with or without its CR LF) to the
// open text file, in the file's own encoding and with its own line end as
// DetectTextFormat finds them: UTF-8 for a UTF-8 file, CP932 with CR LF for
// every other one. An empty file is written in `newFileFormat`, so that it
// reads back in it (see ByteOrderMarkToKeep; a CP932 line that would read as
// UTF-8 is written in UTF-8). A last line without a line end gets one first,
// so the new line is not glued onto it. A file of up to 2 MiB is judged by
// its whole content; of a larger one only the first and the last MiB are
// read, however large it is: invalid UTF-8 seen there makes it CP932, the
// byte order mark, or valid UTF-8 with a 3- or 4-byte sequence or with
// bytes CP932 cannot read, makes it UTF-8, and one of ASCII alone as far as
// seen is taken as CP932. Throws
// ErrRead when the file cannot be read, ErrWrite when the line has no form
// in the file's encoding or would make a CP932 file read as UTF-8 (by what
// was seen of it), and what AppendToFile throws.
void AppendLineInFileEncoding(graywick::FileClassWin32& file, const std::string& line,
                              const TextFormat& newFileFormat = {});

// The bytes AppendLineInFileEncoding appends to a file holding `content`.
// Throws ErrWrite as it does.
std::string BytesToAppend(std::string_view content, std::string_view line,
                          const TextFormat& newFileFormat = {});
