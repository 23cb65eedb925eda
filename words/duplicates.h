// The duplicate check of the word lists: the first copy of a word always
// stays; about its later copies the user is asked once per word and check.
#pragma once

#include <cstdint>
#include <vector>

#include "words/word_list.h"

// Goes through `list` in order. A word seen before is asked about ("<word>が
// ダブってます。けしますか？"): Yes drops this copy and every later one without
// asking again, No keeps this copy and every later one. While more words
// are to be asked about after this one, the box also offers "Yes to all"
// and "No to all", which answer this word and all the rest alike. The list
// then holds what stayed, in order. Throws nothing; on an internal failure
// the list stays as it was.
void CheckDuplicatesInList(WordList& list);

// CheckDuplicatesInList on lists 0 up to slotCount - 1 (as far as they
// exist), in order, as one series of questions: "Yes to all" and "No to
// all" answer the rest of the later lists too. Throws nothing.
void CheckDuplicateWords(std::vector<WordList>& lists, unsigned slotCount);

// The most memory the check of a list of `words` words holding `bytes`
// bytes can take, in bytes, however many copies it finds.
std::uint64_t DuplicateCheckBytes(std::uint64_t words, std::uint64_t bytes);
