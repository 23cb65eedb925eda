// The word list editor's recovery copy: the entries not saved when the
// program ended, kept beside their file for the editor's next opening on it
// to offer. It is a text in the file's own encoding: a first line telling
// how the file stood when the entries were its list, then the entries as
// the file would hold them.
#pragma once

#include <string>
#include <vector>

#include "words/text_encoding.h"
#include "words/word_list_text.h"
#include "words/word_list.h"

// The whole content of the recovery copy of `entries`, the list of a file of
// `format` with the lines `leftOut` it could not show, as the file stood at
// `stamp`. A byte order mark stays first. Throws as WordFileBytes does.
std::string RecoveryCopyBytes(const WordList& entries, TextFormat format,
                              const std::vector<LeftOutLine>& leftOut, const WordFileStamp& stamp);

// The entries of a recovery copy read back as lines (ReadFileLinesIn in the
// file's format). Its first line is no entry: the state it tells goes to
// `base`, which is not told for "unknown" and for a copy without that line
// (taken as made from another state). The places of `leftOut` are counted
// from the first entry on.
WordList EntriesOfRecoveryCopy(const WordList& lines, std::vector<LeftOutLine>& leftOut,
                               WordFileStamp& base);
