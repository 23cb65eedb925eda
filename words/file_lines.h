// A text file as lines whose bytes are kept as they are: the collection's
// phrases in the word list editor, and the editor's recovery copies. Unlike
// a word list, no space, tab or other byte of a line is dropped.
#pragma once

#include <string_view>
#include <vector>

#include "words/text_encoding.h"
#include "words/word_list_text.h"
#include "words/word_list.h"

// Appends the lines of `bytes`, a file's whole content in `format` (a UTF-8
// text's byte order mark, when it has one, is not part of its first line),
// to `lines`. LF and CR LF
// end a line; a CR anywhere else is part of its line, and a last line
// without a line end is a line too. An empty line, and a line of a UTF-8
// text that CP932 cannot hold exactly, is no entry: it goes to `leftOut`
// (when given) with the count of lines before it, so that writing the lines
// back with WordFileBytes puts it at its place.
void AppendLinesFromText(std::string_view bytes, TextFormat format, WordList& lines,
                         std::vector<LeftOutLine>* leftOut);

// The lines of a file's whole content in its own encoding (DetectTextFormat).
// A text with a NUL and a UTF-16 text are not read (allRead false, no line).
WordFileRecord AppendLinesFromFileBytes(std::string_view bytes, WordList& lines,
                                        std::vector<LeftOutLine>* leftOut);

// Reads the whole file as above. Throws ErrRead on any failure, a file of
// 4 GiB or more included.
WordFileRecord ReadFileLines(const char* path, WordList& lines, std::vector<LeftOutLine>* leftOut);
// As ReadFileLines, in `format` whatever the bytes look like: a text the
// program wrote in a known encoding.
void ReadFileLinesIn(const char* path, TextFormat format, WordList& lines,
                     std::vector<LeftOutLine>* leftOut);
