// The word list's three constant tables. They are defined in a source file
// that the build generates from data/words/puzzles.txt (tools/word_data).
#pragma once

#include <cstdint>

#include "game/words/Puzzle.h"

// Puzzles back to back: puzzle i + 1 starts where puzzle i ends.
extern const Puzzle puzzle_table[puzzle_count];

// Entry `first` + k of a puzzle is the number of its word k in word_table.
extern const std::uint32_t word_index_count;
extern const std::uint16_t word_index_table[];

// Each entry addresses one NUL-terminated stored word whose letter bytes
// are the letter + 0x80.
extern const std::uint32_t stored_word_count;
extern const unsigned char* const word_table[];
