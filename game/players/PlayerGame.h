// A player's game from round to round: the shuffled puzzle order, the
// round's clock, planet, constellation, background and star word.
#pragma once

#include <cstdint>

#include "game/players/Player.h"
#include "game/words/Puzzle.h"

constexpr std::uint32_t round_time_ms = 180000;
// Taken off the clock when the round's longest word has only 7 letters.
constexpr std::uint32_t short_word_time_cut_ms = 30000;
constexpr std::uint32_t constellation_count = 6;
constexpr std::uint32_t background_count = 20;
constexpr std::uint32_t planet_count = 50;
constexpr std::uint32_t max_planet_size = 1024;

// The clock a round of `puzzle` starts with; no saved clock stands above it.
std::uint32_t round_length_ms(const Puzzle& puzzle);

// The puzzle of the round: puzzle_order[puzzle_position].
const Puzzle& current_puzzle(const Player& p);

void new_game(Player& p);
void next_planet(Player& p);

// A position in the puzzle order whose puzzle's longest word has `length`
// letters, searched from a random start; the start when there is none.
std::uint32_t random_puzzle_with_length(const Player& p, int length);
