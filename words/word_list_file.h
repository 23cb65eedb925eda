// Word list files: plain text, one word per line, in CP932 or UTF-8.
// Written with CR LF after every word; read line by line, keeping only the
// bytes a word may hold.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "words/word_list_text.h"
#include "words/word_list.h"

// Appends the words of the file to `list` (it is not cleared first). Throws
// ErrRead on any failure; words appended before the failure stay.
void ReadWordListFile(const char* path, WordList& list);

// As above, in the file's own encoding (see word_list_text.h), and tells
// what the reading found out about the file; lines left out of `list` go to
// `leftOut` when given. A file too large to be held in memory in one piece
// (4 GiB or more), or one whose words would take more memory than the
// system has available (about three times its size), is not read at all:
// ErrRead. A CP932 file is read up to its first NUL only (no byte from
// there on can be a word), a UTF-8 one whole.
WordFileRecord ReadWordListFile(const char* path, WordList& list,
                                std::vector<LeftOutLine>* leftOut);

// Writes every word followed by CR LF from offset 0 of the file, creating it
// when missing. The file is not cut: older bytes beyond the new end stay, so
// a caller that may write less than the file holds deletes it first (or uses
// RewriteWordListFile). An empty list leaves the file untouched. Throws
// ErrWrite.
void WriteWordListFile(const char* path, WordList list);

// Replaces the whole file by the words of `list`, each followed by CR LF.
// The new content goes to a temporary copy beside the file, which then takes
// the file's place, so a failed write keeps the old list whole. A file that
// already holds exactly those bytes is left as it is, so a start with lists
// in order writes nothing. An empty list deletes the file. Throws ErrWrite.
void RewriteWordListFile(const char* path, const WordList& list);

// As above, in `format` (see word_list_text.h), with the left-out lines
// back at their places. Once the end of the session is asked for, it gives
// up before the next megabyte it would compare or write: the file stays as
// it was (ErrWrite).
void RewriteWordListFile(const char* path, const WordList& list, TextFormat format,
                         const std::vector<LeftOutLine>& leftOut = {});

// Writes back the words `list` holds of the file read as `record` (the
// words read, less any the duplicate check dropped), in the record's
// format: a file that holds exactly their written form already (nothing
// dropped since) is kept as it is without being read again, only the
// temporary copies an interrupted rewrite left beside it go; any other is
// rewritten as above. Throws ErrWrite.
void WriteBackWordListFile(const char* path, const WordList& list, const WordFileRecord& record);

// How the file stands now (see WordFileStamp); not told when it cannot be
// asked for another reason than that nothing is there.
WordFileStamp StampOfWordFile(const char* path);

// True when some word equals `word` byte for byte.
bool ListContainsWord(const WordList& list, std::string_view word);
