/*
 * Carries a player's game from round to round. A new game shuffles the puzzle indices once, and
 * each later round moves one place along that order, wrapping at its end. Both finish by starting
 * the round, which reads the puzzle at the current position, so order and position must be set
 * before that.
 */
#include "game/players/PlayerGame.h"

#include "game/players/RandomIndex.h"
#include "game/players/RandomShuffle.h"
#include "game/words/WordList.h"

namespace {

// The star word, the clock and the found flags of a fresh round.
void start_round(Player& p) {
    const Puzzle& puzzle = current_puzzle(p);
    p.star_word = random_index(puzzle_word_count(puzzle));
    p.last_found_word = 0;
    p.time_left_ms = round_length_ms(puzzle);
    for (int& f : p.found) f = 0;
}

}  // namespace

std::uint32_t round_length_ms(const Puzzle& puzzle) {
    return puzzle_longest_length(puzzle) == 7 ? round_time_ms - short_word_time_cut_ms
                                              : round_time_ms;
}

// Neither index is checked here: the order must be filled and the position inside it, which a
// record without a game, its order empty, does not meet.
const Puzzle& current_puzzle(const Player& p) {
    return puzzle_at(static_cast<int>(p.puzzle_order[p.puzzle_position]));
}

void new_game(Player& p) {
    clear_game(p);
    p.in_progress = 1;

    p.puzzle_order.resize(puzzle_count);
    for (int i = 0; i < puzzle_count; ++i) p.puzzle_order[i] = static_cast<std::uint32_t>(i);
    shuffle_by_rand(p.puzzle_order.begin(), p.puzzle_order.end());
    start_round(p);
}

void next_planet(Player& p) {
    p.puzzle_position = (p.puzzle_position + 1) % static_cast<std::uint32_t>(puzzle_count);
    p.constellation = random_index(constellation_count);
    p.planet_size = min_planet_size;
    // -1 (no planet won) compares as the largest unsigned number.
    if (static_cast<std::uint32_t>(p.new_planet) < p.planets_collected) {
        p.planet = static_cast<std::uint32_t>(p.new_planet);
        p.new_planet = -1;
    } else {
        p.planet = random_index(p.planets_collected);
    }
    p.background = (p.background + 1) % background_count;
    start_round(p);
}

std::uint32_t random_puzzle_with_length(const Player& p, int length) {
    const std::uint32_t n = static_cast<std::uint32_t>(p.puzzle_order.size());
    if (n == 0) return 0;
    std::uint32_t i = random_index(n);
    for (std::uint32_t probes = 0; probes < n; ++probes) {
        if (puzzle_longest_length(puzzle_at(static_cast<int>(p.puzzle_order[i]))) == length) {
            return i;
        }
        i = (i + 1) % n;
    }
    // After n steps i is back at its start: with n = 5 and start 3 it tries 3, 4, 0, 1, 2 and
    // returns 3, so the result alone does not tell a miss from a match.
    return i;
}
