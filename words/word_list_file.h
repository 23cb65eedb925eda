// Word list files: plain CP932 text, one word per line. Written with CR LF
// after every word; read line by line (LF ends a line), keeping only the
// bytes a word may hold.
#pragma once

#include <string>
#include <string_view>

#include "words/word_list.h"

// Appends the words of the file to `list` (it is not cleared first). Throws
// ErrRead on any failure; words appended before the failure stay.
void ReadWordListFile(const char* path, WordList& list);

// Writes every word followed by CR LF from offset 0 of the file, creating it
// when missing. The file is not cut: older bytes beyond the new end stay, so
// a caller that may write less than the file holds deletes it first (or uses
// RewriteWordListFile). An empty list leaves the file untouched. Throws
// ErrWrite.
void WriteWordListFile(const char* path, WordList list);

// Replaces the whole file by the words of `list`, each followed by CR LF.
// The new content goes to a temporary copy beside the file, which then takes
// the file's place, so a failed write keeps the old list whole. An empty list
// deletes the file. Throws ErrWrite.
void RewriteWordListFile(const char* path, const WordList& list);

// True when some word equals `word` byte for byte.
bool ListContainsWord(const WordList& list, std::string_view word);
