// One puzzle of the built-in word list: a run of entries in the word index
// table. The record keeps its 8-byte layout because the tables are emitted
// as constant data in exactly this shape.
#pragma once

#include <cstdint>

// The number of puzzles in the word list. Player files store puzzle numbers
// and the puzzle order's wrap-around uses it, so it must match the data.
constexpr int puzzle_count = 12027;

struct Puzzle {
    std::uint32_t first;   // index of the puzzle's first entry in word_index_table
    std::uint8_t count;    // number of words, 5 to 36
    std::uint8_t zero[3];  // always 0
};

static_assert(sizeof(Puzzle) == 8, "Puzzle records are 8 bytes");
