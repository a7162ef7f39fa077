/*
 * Works out a round's numbers and verdicts from the arguments alone, with no state kept between
 * calls. The planet size computed here feeds is_qualified, which in turn decides first in
 * round_outcome.
 */
#include "game/play/RoundRules.h"

#include <algorithm>

#include "engine/core/EffectsLevel.h"
#include "game/players/PlayerGame.h"

namespace {

constexpr float found_letter_fade_level = 0.55f;

}  // namespace

std::uint32_t score_plus(std::uint32_t score, std::uint32_t points) {
    // Compares with the room left, because the sum itself would already have wrapped.
    return points > 0xFFFFFFFFu - score ? 0xFFFFFFFFu : score + points;
}

std::uint32_t word_points(std::uint32_t length, bool is_star_word) {
    return length * length * (is_star_word ? 20u : 10u);
}

std::uint32_t planet_size_for(std::uint32_t found_letters, std::uint32_t total_letters) {
    // Multiplies before dividing to keep the fraction: 5 of 12 letters give 3840 / 12 = 320, so
    // 576.
    const std::uint32_t size = min_planet_size + (found_letters * 768u) / total_letters;
    return std::clamp(size, min_planet_size, max_planet_size);
}

bool is_qualified(std::uint32_t planet_size) { return planet_size > qualify_limit_size; }

ClockStep clock_step(std::uint32_t prev_ms, std::uint32_t now_ms) {
    // A clock already at 0 does not run out a second time.
    if (prev_ms != 0 && now_ms == 0) return ClockStep::ran_out;
    if (prev_ms > warning_time_ms && now_ms <= warning_time_ms)
        return ClockStep::ten_second_warning;
    return ClockStep::none;
}

std::uint32_t grown_planet_size(std::uint32_t displayed, std::uint32_t target, std::uint32_t dt) {
    if (target <= displayed) return displayed;
    // A tick of 20 ms adds 2; one of 5 ms shifts down to 0 and is raised to 1, so short ticks
    // still make progress.
    return std::min(displayed + std::max(1u, dt >> 3), target);
}

std::uint8_t faded_letter_alpha(std::uint8_t alpha, std::uint32_t dt, float level) {
    if (alpha == 0 || alpha == 255) return alpha;
    if (!(level >= found_letter_fade_level)) return 255;
    // Added in 32 bits and capped before narrowing: 250 + 16 gives 255, not 10.
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(alpha + dt, 255u));
}

float row_factor(int n) {
    // The share in single precision, the blend in double, kept as a float.
    const float share = static_cast<float>(8 - n) * 0.125f;
    return static_cast<float>(static_cast<double>(share) * 0.6 + 0.4);
}

int word_particle_count(float level) {
    const int n = static_cast<int>(effects_rate_factor(level) * 16.0f);
    // Truncation can give 0 at low levels; one particle is still sent.
    return std::max(1, n);
}

RoundOutcome round_outcome(std::uint32_t planet_size, bool every_word_found,
                           std::uint32_t planets_collected) {
    if (!is_qualified(planet_size)) return RoundOutcome::game_over;
    if (!every_word_found) return RoundOutcome::qualified;
    if (planets_collected < max_planets_collected - 1) return RoundOutcome::bonus_planet;
    if (planets_collected == max_planets_collected - 1) return RoundOutcome::last_planet;
    return RoundOutcome::every_word;
}

WordResponse word_response(bool in_puzzle, bool already_found, bool is_longest, bool is_star_word) {
    if (!in_puzzle) return {WordMessage::not_in_dictionary, WordSound::not_in_dict};
    if (already_found) return {WordMessage::already_guessed, WordSound::already_used};
    WordResponse r{WordMessage::none, WordSound::word_is_good};
    if (is_longest) r = {WordMessage::longest_word, WordSound::word_is_longest};
    if (is_star_word) {
        // Replaces only the message when the word is also the longest.
        r.message = WordMessage::double_points;
        if (!is_longest) r.sound = WordSound::word_is_star;
    }
    return r;
}
