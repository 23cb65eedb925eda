// How much of a word a slot shows: what a person can read at a glance. A
// word of a megabyte shown whole would cost the window its speed on every
// step, so a slot shows the word's beginning; the word itself stays whole.
#pragma once

#include <cstddef>
#include <string_view>

// The most characters a slot shows of one word.
constexpr std::size_t kMostShownCharacters = 1000;

// The length in bytes of the first kMostShownCharacters characters of
// `word` (all of it when it is shorter), cut between CP932 characters: a
// lead byte and the byte after it count as one character and stay together.
std::size_t ShownWordLength(std::string_view word);
