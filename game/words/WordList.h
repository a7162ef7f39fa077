// Lookup in the built-in word list. Free functions over constant data: none
// fails, none allocates, none checks its indices (puzzle numbers come from a
// player's puzzle order, word numbers stay below the puzzle's count).
#pragma once

#include <cstdint>
#include <cstdio>

#include "game/words/Puzzle.h"
#include "game/words/StoredWord.h"

const Puzzle& puzzle_at(int i);

std::uint8_t puzzle_word_count(const Puzzle& puzzle);

// The stored bytes of word k.
const unsigned char* puzzle_word(const Puzzle& puzzle, int k);

StoredWord puzzle_word_out(const Puzzle& puzzle, int k);

int puzzle_word_length(const Puzzle& puzzle, int k);

// The number of the first word equal to `typed` (see stored_word_equals);
// `out` is left alone when there is none.
bool puzzle_find_word(const Puzzle& puzzle, const char* typed, std::uint32_t& out);

// The greatest word length; 0 for a puzzle without words.
int puzzle_longest_length(const Puzzle& puzzle);

// The last of the words with the greatest length.
StoredWord puzzle_longest_word(const Puzzle& puzzle);

// One line ":<count>;" per puzzle, to look the data over by hand.
void dump_puzzle_sizes(std::FILE* out);
