// The numbers of a round: each rule against the values it must give,
// with the edges where an off-by-one would change a player's game.
#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>

#include "game/play/RoundRules.h"

namespace {

// Runs each rule of a round over a small table of inputs and expected results, with no state
// shared between the tests, so they can run in any order. The rules feed one another in value: the
// letters found give a planet size, the size decides whether the round qualifies, and the outcome
// combines it with the words found and the planets collected. The remaining tables cover the clock
// and the effects on screen. A failed row prints its inputs, so it can be found in its table.
TEST(RoundRules, WordPointsAreLengthSquaredTimesTenDoubledForTheStarWord) {
    struct Case {
        std::uint32_t length, plain, star;
    } cases[] = {{3, 90, 180},  {4, 160, 320}, {5, 250, 500},
                 {6, 360, 720}, {7, 490, 980}, {8, 640, 1280}};
    for (const Case& c : cases) {
        EXPECT_EQ(word_points(c.length, false), c.plain) << c.length;
        EXPECT_EQ(word_points(c.length, true), c.star) << c.length;
    }
}

TEST(RoundRules, AScoreStopsAtTheLargest32BitValue) {
    struct Case {
        std::uint32_t score, points, sum;
    } cases[] = {{0, 0, 0},
                 {120, 90, 210},
                 {0xFFFFFFFFu - 90, 90, 0xFFFFFFFFu},
                 {0xFFFFFFFFu - 89, 90, 0xFFFFFFFFu},
                 {0xFFFFFFFFu - 10, 10000, 0xFFFFFFFFu},
                 {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}};
    for (const Case& c : cases) EXPECT_EQ(score_plus(c.score, c.points), c.sum) << c.score;
}

// The size is 256 + found * 768 / total in whole numbers, multiplied before dividing: 59 / 100
// taken first would be 0 and lose the growth. Without the cap, 200 of 100 would give 256 + 1536 =
// 1792.
TEST(RoundRules, PlanetSizeGrowsInProportionToTheLettersFound) {
    struct Case {
        std::uint32_t found, total, size;
    } cases[] = {
        {0, 100, 256},     // nothing found yet
        {59, 100, 709},    // 256 + 45312 / 100 = 256 + 453
        {60, 100, 716},    // the first size that qualifies
        {100, 100, 1024},  // every letter
        {1, 3, 512},       // 768 / 3 exactly
        {1, 7, 365},       // 768 / 7 = 109.7, truncated
        {200, 100, 1024},  // never above 1024
    };
    for (const Case& c : cases)
        EXPECT_EQ(planet_size_for(c.found, c.total), c.size) << c.found << "/" << c.total;
}

TEST(RoundRules, ARoundQualifiesAbove715Only) {
    EXPECT_FALSE(is_qualified(256));
    // The two sides of the limit, one unit apart. With 100 letters, 59 found give 709 and fail,
    // while 60 give 716 and pass.
    EXPECT_FALSE(is_qualified(715));
    EXPECT_TRUE(is_qualified(716));
    EXPECT_TRUE(is_qualified(1024));
}

// A step depends on both times, so each event is reported on the one tick that crosses its limit:
// the warning needs a time above 10000 before and at most 10000 after, the end a time above 0
// before and 0 after. When one tick crosses both, the end wins.
TEST(RoundRules, TheClockWarnsOnCrossingTenSecondsAndEndsOnReachingZero) {
    struct Case {
        std::uint32_t prev, now;
        ClockStep step;
    } cases[] = {
        {10001, 10000, ClockStep::ten_second_warning},
        {10010, 9990, ClockStep::ten_second_warning},
        {10000, 9990, ClockStep::none},  // already at ten seconds
        {20000, 10001, ClockStep::none},
        {10500, 0, ClockStep::ran_out},  // straight past the warning
        {5, 0, ClockStep::ran_out},
        {0, 0, ClockStep::none},  // a stopped clock ends nothing again
        {9000, 8990, ClockStep::none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clock_step(c.prev, c.now), c.step) << c.prev << " -> " << c.now;
}

// A tick adds dt >> 3, or 1 if that is 0, and stops at the target: 710 with 100 ms would reach 722
// and is held at 716. A displayed size already above the target stays as it is.
TEST(RoundRules, ThePlanetGrowsOneUnitPer8MsAtLeastOneATickAndNeverPastItsSize) {
    struct Case {
        std::uint32_t displayed, target, dt, grown;
    } cases[] = {
        {256, 716, 10, 257},   // 10 >> 3 = 1
        {256, 716, 16, 258},   // 16 >> 3 = 2
        {256, 716, 3, 257},    // at least one unit
        {256, 716, 0, 257},    // even a tick of 0 ms
        {710, 716, 100, 716},  // capped at the player's size
        {716, 716, 10, 716},   // settled
        {900, 716, 10, 900},   // shrinking is not the tick's business
        {256, 1024, 8000, 1024},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grown_planet_size(c.displayed, c.target, c.dt), c.grown)
            << c.displayed << " " << c.target << " " << c.dt;
}

TEST(RoundRules, AFoundLetterFadesInFromOneOrAppearsAtOnceBelowTheFadeLevel) {
    struct Case {
        // Held as an int so that a failed row prints a number; a std::uint8_t would be printed as
        // a character.
        int alpha;
        std::uint32_t dt;
        float level;
        // Zero stays zero at each level tried, and other values gain dt up to 255. The sum must be
        // capped before it is narrowed to eight bits: 250 + 10 = 260 would wrap to 4 and make the
        // letter nearly vanish.
        int after;
    } cases[] = {
        {0, 10, 0.75f, 0},                             // its particle has not arrived
        {255, 10, 0.75f, 255},                         // shown
        {1, 10, 0.75f, 11},    {250, 10, 0.75f, 255},  // capped
        {1, 10, 0.55f, 11},                            // the threshold itself fades
        {1, 10, 0.54f, 255},                           // just below: at once
        {0, 10, 0.0f, 0},      {254, 1, 0.0f, 255},   {100, 1000000, 1.0f, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(faded_letter_alpha(static_cast<std::uint8_t>(c.alpha), c.dt, c.level), c.after)
            << c.alpha << " " << c.dt << " " << c.level;
}

TEST(RoundRules, RowFactorThinsTheTrailsOfAFullRow) {
    EXPECT_FLOAT_EQ(row_factor(1), 0.925f);
    EXPECT_FLOAT_EQ(row_factor(8), 0.4f);
    EXPECT_FLOAT_EQ(row_factor(0), 1.0f);
    // 0.4 + 0.6 x (8 - n) / 8 worked out by hand, each the float nearest
    // it, to the bit. The blend in double gives exactly these; one in float
    // alone is a bit off for 1, 4 and 7 letters.
    const float factors[] = {1.0f, 0.925f, 0.85f, 0.775f, 0.7f, 0.625f, 0.55f, 0.475f, 0.4f};
    for (int n = 0; n <= 8; ++n)
        EXPECT_EQ(row_factor(n), factors[n])
            << n << " letters: " << std::setprecision(9) << row_factor(n) << " for " << factors[n];
}

// The counts fit (level - 0.5) * 32 cut to a whole number, but at least one: 0.6 gives 3.2 and so
// 3, 0.53 gives 0.96 and so 1.
TEST(RoundRules, WordParticlesPerLetterFollowTheEffectsLevel) {
    struct Case {
        float level;
        int count;
    } cases[] = {{0.5f, 1}, {0.75f, 8}, {1.0f, 16}, {0.53f, 1}, {0.6f, 3}};
    for (const Case& c : cases) EXPECT_EQ(word_particle_count(c.level), c.count) << c.level;
}

// Size is judged first, then whether every word was found, and the collected count matters only
// after both: 50 collected with words left over is still just qualified. With every word found, 49
// and 50 are the counts that change the outcome.
TEST(RoundRules, TheOutcomesComeInTheirOrder) {
    struct Case {
        std::uint32_t size;
        bool every_word;
        std::uint32_t collected;
        RoundOutcome outcome;
    } cases[] = {
        {715, false, 1, RoundOutcome::game_over},
        {715, true, 48, RoundOutcome::game_over},  // not possible in play, but size decides first
        {716, false, 1, RoundOutcome::qualified},
        {1024, false, 50, RoundOutcome::qualified},
        {1024, true, 1, RoundOutcome::bonus_planet},
        {1024, true, 48, RoundOutcome::bonus_planet},
        {1024, true, 49, RoundOutcome::last_planet},
        {1024, true, 50, RoundOutcome::every_word},
    };
    for (const Case& c : cases)
        EXPECT_EQ(round_outcome(c.size, c.every_word, c.collected), c.outcome)
            << c.size << " " << c.every_word << " " << c.collected;
}

// A word outside the puzzle is settled first, then one already guessed, whatever its other flags.
// For a new word the message and the sound are chosen apart: when it is both longest and star, the
// star decides the message and the longest decides the sound.
TEST(RoundRules, ASubmittedWordShowsAndPlaysWhatItDeserves) {
    using M = WordMessage;
    using S = WordSound;
    struct Case {
        bool in_puzzle, already, longest, star;
        WordResponse response;
    } cases[] = {
        {false,
         false,
         false,
         false,
         {M::not_in_dictionary, S::not_in_dict}},  // also the empty word
        {true, true, false, false, {M::already_guessed, S::already_used}},
        {true, true, true, true, {M::already_guessed, S::already_used}},
        {true, false, false, false, {M::none, S::word_is_good}},
        {true, false, true, false, {M::longest_word, S::word_is_longest}},
        {true, false, false, true, {M::double_points, S::word_is_star}},
        {true, false, true, true, {M::double_points, S::word_is_longest}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(word_response(c.in_puzzle, c.already, c.longest, c.star) == c.response)
            << c.in_puzzle << c.already << c.longest << c.star;
}

}  // namespace
