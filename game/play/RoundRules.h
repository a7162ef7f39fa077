// The arithmetic of a round, apart from the screen that shows it: points,
// planet size, qualifying, the clock's two thresholds, the planet's growth,
// the found letters' fade and the outcome of a finished round. The play
// screen calls these; keeping them free of sprites lets each rule be
// checked against its exact numbers.
#pragma once

#include <cstdint>

// A planet this size or smaller has not qualified the round.
constexpr std::uint32_t qualify_limit_size = 715;
// The clock time at which the ten-second warning sounds.
constexpr std::uint32_t warning_time_ms = 10000;
// Added for the 50th planet and for every all-words round after it.
constexpr std::uint32_t every_word_bonus_points = 10000;
// Planets a player can collect.
constexpr std::uint32_t max_planets_collected = 50;

// The score with points added; it stays at the largest 32-bit value
// rather than wrap round to a small one.
std::uint32_t score_plus(std::uint32_t score, std::uint32_t points);

// L x L x 10, doubled for the round's star word.
std::uint32_t word_points(std::uint32_t length, bool is_star_word);

// 256 + found x 768 / total (truncated), kept within 256 .. 1024. The
// letters are counted over the puzzle's words; total is never 0.
std::uint32_t planet_size_for(std::uint32_t found_letters, std::uint32_t total_letters);

bool is_qualified(std::uint32_t planet_size);

// What one clock tick did: from prev to now.
enum class ClockStep { none, ten_second_warning, ran_out };
// Running out wins over the warning: a step from above 10,000 straight to 0
// ends the round silently.
ClockStep clock_step(std::uint32_t prev_ms, std::uint32_t now_ms);

// The planet drawn grows by one unit per 8 ms, at least one a tick, up to
// the player's size; it never shrinks here.
std::uint32_t grown_planet_size(std::uint32_t displayed, std::uint32_t target, std::uint32_t dt);

// One found letter's opacity after a tick: 0 (its particle still flying)
// and 255 stay; 1 .. 254 gain dt, or jump to 255 below the fade's effects
// level.
std::uint8_t faded_letter_alpha(std::uint8_t alpha, std::uint32_t dt, float effects_level);

// The trail factor when n letters move together: 0.4 + 0.6 x (8 - n) / 8,
// rounded exactly as the letters expect it.
float row_factor(int n);

// Word particles of each kind per letter at an effects level: at least
// one, 16 at full effects.
int word_particle_count(float effects_level);

enum class RoundOutcome { game_over, qualified, bonus_planet, last_planet, every_word };
// The end of a round, in order: not qualified ends the game; qualified
// with a word missing goes on; every word found wins a planet below 49
// collected, the 50th planet at 49, and the every-word bonus at 50.
RoundOutcome round_outcome(std::uint32_t planet_size, bool every_word_found,
                           std::uint32_t planets_collected);

// What a submitted word shows and plays. A new word that is both the
// longest and the star word shows the double-points message but keeps the
// longest word's sound.
enum class WordMessage { none, not_in_dictionary, already_guessed, longest_word, double_points };
enum class WordSound { not_in_dict, already_used, word_is_longest, word_is_star, word_is_good };
struct WordResponse {
    WordMessage message;
    WordSound sound;
    bool operator==(const WordResponse& o) const {
        return message == o.message && sound == o.sound;
    }
};
WordResponse word_response(bool in_puzzle, bool already_found, bool is_longest, bool is_star_word);
