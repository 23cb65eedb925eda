// The duplicate check of the word lists: the first copy of a word always
// stays; about its later copies the user is asked once per word and check.
#pragma once

#include <vector>

#include "words/word_list.h"

// Goes through `list` in order. A word seen before is asked about ("<word>が
// ダブってます。けしますか？"): Yes drops this copy and every later one without
// asking again, No keeps this copy and every later one. The list then holds
// what stayed, in order. Throws nothing; on an internal failure the list
// stays as it was.
void CheckDuplicatesInList(WordList& list);

// CheckDuplicatesInList on lists 0 up to slotCount - 1 (as far as they
// exist), in order. Throws nothing.
void CheckDuplicateWords(std::vector<WordList>& lists, unsigned slotCount);
