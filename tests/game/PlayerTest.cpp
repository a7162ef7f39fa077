// The player records: reset values, slots, selection, the random index and
// the round-to-round rules of a game.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

#include "game/players/Player.h"
#include "game/players/PlayerGame.h"
#include "game/players/RandomIndex.h"
#include "game/words/WordList.h"

namespace {

// Checks the player records and the game rules directly, without a screen or a file. The tests
// share the global players array, current_player and the rand() sequence, and the fixture puts all
// three into a known state before and after each test. Rules that involve chance are checked by
// replay: a test seeds rand(), makes the expected draws itself, seeds again with the same number
// and lets the game code draw. The order and the number of draws are therefore part of what is
// tested.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (Player& p : players) {
            reset_player(p);
            // reset_player keeps is_current, so the mark is cleared separately; otherwise a
            // selection would carry over into the next test.
            p.is_current = 0;
        }
        current_player = &players[0];
        std::srand(12345);
    }
    // Runs the same reset again, so that later tests in the program do not inherit filled records
    // or a moved current_player.
    void TearDown() override { SetUp(); }
};

// Leaves is_current out, because a reset does not touch it; callers check that field themselves.
void expect_reset_values(const Player& p) {
    EXPECT_EQ(p.name, "empty");
    EXPECT_EQ(p.score, 0u);
    EXPECT_EQ(p.time_left_ms, 0u);
    EXPECT_EQ(p.play_time_ms, 0u);
    EXPECT_EQ(p.in_progress, 0);
    EXPECT_EQ(p.is_empty, 1);
    EXPECT_EQ(p.constellation, 0u);
    EXPECT_EQ(p.planet, 0u);
    EXPECT_EQ(p.new_planet, 0);
    EXPECT_EQ(p.planet_size, 256u);
    EXPECT_EQ(p.background, 0u);
    // The count starts at 1, not 0: planet 0 counts as collected from the start, so a draw among
    // the collected planets has something to pick.
    EXPECT_EQ(p.planets_collected, 1u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(p.pool[i], nullptr);
        EXPECT_EQ(p.word_slots[i], nullptr);
    }
    for (int f : p.found) EXPECT_EQ(f, 0);
    EXPECT_EQ(p.star_word, 0u);
    EXPECT_EQ(p.last_found_word, 0u);
    EXPECT_EQ(p.show_how_to_play, 1);
    EXPECT_TRUE(p.puzzle_order.empty());
    EXPECT_EQ(p.puzzle_position, 0u);
}

// Every field away from its reset value.
void fill(Player& p) {
    p.name = "Vega";
    p.score = 5;
    p.time_left_ms = 6;
    p.play_time_ms = 7;
    p.in_progress = 1;
    p.is_empty = 0;
    p.constellation = 3;
    p.planet = 2;
    p.new_planet = -1;
    p.planet_size = 700;
    p.background = 9;
    p.planets_collected = 4;
    p.found[0] = p.found[35] = 1;
    p.star_word = 3;
    p.last_found_word = 4;
    p.show_how_to_play = 0;
    // A short order that is valid at position 1, yet clearly not a full shuffle, so a new game has
    // to replace both fields.
    p.puzzle_order = {1, 0};
    p.puzzle_position = 1;
}

TEST_F(PlayerTest, ConstructorGivesTheResetValues) {
    const Player p;
    expect_reset_values(p);
    EXPECT_EQ(p.is_current, 0);
}

// Reset empties a slot without changing which slot is selected, so the mark set here has to
// survive.
TEST_F(PlayerTest, ResetRestoresEveryFieldButIsCurrent) {
    Player p;
    fill(p);
    p.is_current = 1;
    reset_player(p);
    expect_reset_values(p);
    EXPECT_EQ(p.is_current, 1);
}

TEST_F(PlayerTest, ResetSlotIgnoresNumbersPastFour) {
    for (Player& p : players) fill(p);
    // 4 is the last valid slot and is reset; 5 and the largest unsigned value, which is what -1
    // turns into, must change nothing.
    reset_player_slot(4);
    expect_reset_values(players[4]);
    reset_player_slot(5);
    reset_player_slot(0xFFFFFFFFu);
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(players[slot].name, "Vega");
}

TEST_F(PlayerTest, SelectPlayerMakesExactlyOneCurrentAndTakesTheSlot) {
    // A second mark is planted by hand to show that selecting clears marks on other slots, not
    // only on the previous current_player.
    players[1].is_current = 1;
    select_player(3);
    EXPECT_EQ(current_player, &players[3]);
    EXPECT_EQ(&player_record(3), &players[3]);
    for (int slot = 0; slot < player_slot_count; ++slot) {
        EXPECT_EQ(players[slot].is_current, slot == 3 ? 1 : 0) << slot;
        EXPECT_EQ(is_current_player(players[slot]), slot == 3) << slot;
        // Selecting takes the slot: the chosen record stops being empty even though nobody has
        // named it.
        EXPECT_EQ(players[slot].is_empty, slot == 3 ? 0 : 1) << slot;
    }
}

TEST_F(PlayerTest, TotalPlayTimeSkipsTimesAndSumsPastTheSignedLimit) {
    struct Case {
        std::uint32_t times[5];
        std::uint32_t total;
    } cases[] = {
        {{1, 2, 3, 4, 5}, 15},
        {{0x7FFFFFFE, 1, 0, 0, 0}, 0x7FFFFFFF},  // the sum may pass the limit once
        {{0x7FFFFFFE, 1, 5, 0, 0}, 0x7FFFFFFF},  // then nothing more is added
        {{0x7FFFFFFF, 3, 0, 0, 0}, 3},           // a time past the limit is skipped
        {{0xFFFFFFFF, 0x7FFFFFFE, 0x7FFFFFFE, 9, 0}, 0xFFFFFFFC},
    };
    for (const Case& c : cases) {
        for (int slot = 0; slot < 5; ++slot) players[slot].play_time_ms = c.times[slot];
        EXPECT_EQ(total_play_time(), c.total) << c.times[0] << " " << c.times[1];
    }
}

// The cases assume that RAND_MAX equals INT_MAX. The index is the fraction r of that range times
// n, cut down to a whole number, and single precision moves the borders slightly.
TEST(RandomIndex, ScalesInSinglePrecisionAndStaysBelowN) {
    struct Case {
        int rand_value;
        std::uint32_t n;
        std::uint32_t index;
    } cases[] = {
        {0, 6, 0},
        {INT_MAX, 6, 5},  // r rounds to 1.0: capped
        {INT_MAX, 1, 0},
        {1073741824, 6, 3},  // r = 0.5
        {357913000, 6, 0},   // just below 1/6
        {357913941, 6, 1},   // below 1/6 exactly, but rounds up in single precision
        {2147483520, 6, 5},  // the largest value below 1.0 in single precision
        {INT_MAX, 12027, 12026},
        {1073741824, 12027, 6013},
        {12345, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(random_index_from(c.rand_value, c.n), c.index) << c.rand_value << " " << c.n;
    }
    for (int i = 0; i < 1000; ++i) EXPECT_LT(random_index(6), 6u);
}

bool is_permutation_of_all_puzzles(const std::vector<std::uint32_t>& order) {
    std::vector<std::uint32_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // The size is compared first, so that the loop below cannot read past the end. Once sorted, a
    // missing or repeated puzzle shows up as a value that differs from its index.
    if (sorted.size() != static_cast<std::size_t>(puzzle_count)) return false;
    for (int i = 0; i < puzzle_count; ++i) {
        if (sorted[i] != static_cast<std::uint32_t>(i)) return false;
    }
    return true;
}

// Two and a half minutes when the longest word has 7 letters, three minutes otherwise.
std::uint32_t expected_round_time(const Player& p) {
    return puzzle_longest_length(current_puzzle(p)) == 7 ? 150000u : 180000u;
}

TEST_F(PlayerTest, NewGameShufflesAllPuzzlesAndStartsTheFirstRound) {
    Player& p = players[2];
    // Starting from a filled record shows which fields new_game sets and which it leaves, since no
    // value here is already the expected one by chance.
    fill(p);
    p.is_current = 1;
    new_game(p);
    EXPECT_TRUE(is_permutation_of_all_puzzles(p.puzzle_order));
    std::vector<std::uint32_t> identity(puzzle_count);
    for (int i = 0; i < puzzle_count; ++i) identity[i] = static_cast<std::uint32_t>(i);
    // An unshuffled list would also pass as a permutation, so it is ruled out here.
    EXPECT_NE(p.puzzle_order, identity);
    EXPECT_EQ(p.puzzle_position, 0u);
    EXPECT_EQ(p.in_progress, 1);
    EXPECT_EQ(p.score, 0u);
    EXPECT_EQ(p.constellation, 0u);
    EXPECT_EQ(p.planet, 0u);
    EXPECT_EQ(p.new_planet, 0);
    EXPECT_EQ(p.background, 0u);
    EXPECT_EQ(p.planet_size, 256u);
    EXPECT_EQ(p.time_left_ms, expected_round_time(p));
    EXPECT_LT(p.star_word, puzzle_word_count(current_puzzle(p)));
    EXPECT_EQ(p.last_found_word, 0u);
    for (int f : p.found) EXPECT_EQ(f, 0);
    // What a new game leaves alone.
    EXPECT_EQ(p.name, "Vega");
    EXPECT_EQ(p.play_time_ms, 7u);
    EXPECT_EQ(p.planets_collected, 4u);
    EXPECT_EQ(p.show_how_to_play, 0);
    EXPECT_EQ(p.is_empty, 0);
    EXPECT_EQ(p.is_current, 1);
}

// The draws are replayed from the same seed in the order the rules take
// them; a swapped, missing or extra draw changes the result or what rand()
// gives next.
TEST_F(PlayerTest, NewGameShufflesFromRandThenDrawsTheStarWord) {
    for (unsigned seed : {1u, 2024u, 777u}) {
        std::srand(seed);
        std::vector<std::uint32_t> order(puzzle_count);
        for (int i = 0; i < puzzle_count; ++i) order[i] = static_cast<std::uint32_t>(i);
        // Position k swaps with one from 0 to k, itself included, so there is one draw for each k
        // from 1 up: 12,026 draws before the star word's.
        for (int k = 1; k < puzzle_count; ++k) std::swap(order[k], order[std::rand() % (k + 1)]);
        const Puzzle& first = puzzle_at(static_cast<int>(order[0]));
        // The range depends on the first puzzle's word count, so this draw can only come after the
        // shuffle has settled which puzzle is first.
        const std::uint32_t star = random_index_from(std::rand(), puzzle_word_count(first));
        // One draw beyond the expected ones. If new_game draws too often or too seldom, its next
        // rand() value will not match this one.
        const int next_draw = std::rand();

        std::srand(seed);
        Player p;
        new_game(p);
        EXPECT_TRUE(p.puzzle_order == order) << "seed " << seed;  // 12,027 entries
        EXPECT_EQ(p.star_word, star) << "seed " << seed;
        EXPECT_EQ(std::rand(), next_draw) << "seed " << seed;
    }
}

TEST_F(PlayerTest, NextPlanetDrawsTheConstellationThenThePlanetThenTheStarWord) {
    // A won planet is shown only if its number is below the collected count: 3 is below 4, while 4
    // is not, so that case draws like -1 does.
    struct Case {
        std::int32_t new_planet;
        std::uint32_t collected;
        bool draws_planet;
    } cases[] = {
        {3, 4, false},  // the won planet is shown: no planet draw
        {-1, 4, true},
        {4, 4, true},  // not collected yet: drawn instead
        {-1, 50, true},
    };
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            Player p;
            new_game(p);
            p.new_planet = c.new_planet;
            p.planets_collected = c.collected;
            // Away from both ends, so the next round must use entry 501 of the same order; the
            // order is not shuffled again.
            p.puzzle_position = 500;
            const Puzzle& next = puzzle_at(static_cast<int>(p.puzzle_order[501]));

            // Seeded only now, because new_game above has already used up draws.
            std::srand(seed);
            const std::uint32_t constellation = random_index_from(std::rand(), 6);
            // Showing a won planet uses no draw, so the star word then takes the second value
            // instead of the third.
            const std::uint32_t planet = c.draws_planet
                                             ? random_index_from(std::rand(), c.collected)
                                             : static_cast<std::uint32_t>(c.new_planet);
            const std::uint32_t star = random_index_from(std::rand(), puzzle_word_count(next));
            const int next_draw = std::rand();

            std::srand(seed);
            next_planet(p);
            EXPECT_EQ(p.constellation, constellation) << c.collected << " seed " << seed;
            EXPECT_EQ(p.planet, planet) << c.collected << " seed " << seed;
            EXPECT_EQ(p.star_word, star) << c.collected << " seed " << seed;
            EXPECT_EQ(std::rand(), next_draw) << c.collected << " seed " << seed;
        }
    }
}

TEST_F(PlayerTest, NewGameClockFollowsTheLongestWordOfTheFirstPuzzle) {
    // Over many seeds both kinds of first puzzle turn up; each gets its time.
    bool seen7 = false, seen8 = false;
    // Stops as soon as both lengths have turned up; the check after the loop fails if 39 seeds
    // were not enough, so neither time can go untested unnoticed.
    for (unsigned seed = 1; seed < 40 && !(seen7 && seen8); ++seed) {
        std::srand(seed);
        Player p;
        new_game(p);
        const int longest = puzzle_longest_length(current_puzzle(p));
        EXPECT_EQ(p.time_left_ms, longest == 7 ? 150000u : 180000u) << "seed " << seed;
        seen7 = seen7 || longest == 7;
        seen8 = seen8 || longest == 8;
    }
    EXPECT_TRUE(seen7 && seen8);
}

TEST_F(PlayerTest, NextPlanetWrapsPositionAndBackground) {
    Player p;
    new_game(p);
    // The last index of 12,027 puzzles; the next round starts again at 0.
    p.puzzle_position = 12026;
    // 19 is the last background, so the next one is 0.
    p.background = 19;
    p.found[4] = 1;
    p.last_found_word = 3;
    p.planet_size = 900;
    p.score = 77;
    next_planet(p);
    EXPECT_EQ(p.puzzle_position, 0u);
    EXPECT_EQ(p.background, 0u);
    EXPECT_EQ(p.planet_size, 256u);
    EXPECT_LT(p.constellation, 6u);
    EXPECT_EQ(p.time_left_ms, expected_round_time(p));
    EXPECT_LT(p.star_word, puzzle_word_count(current_puzzle(p)));
    EXPECT_EQ(p.last_found_word, 0u);
    EXPECT_EQ(p.found[4], 0);
    // The score carries over from round to round, while the found words, the last found word and
    // the planet size start afresh.
    EXPECT_EQ(p.score, 77u);
    EXPECT_EQ(p.in_progress, 1);

    // A second step from 0 shows the ordinary case: both counters go up by one.
    next_planet(p);
    EXPECT_EQ(p.puzzle_position, 1u);
    EXPECT_EQ(p.background, 1u);
}

TEST_F(PlayerTest, NextPlanetShowsTheWonPlanetOnceThenRandomCollectedOnes) {
    Player p;
    new_game(p);
    p.new_planet = 3;
    p.planets_collected = 4;
    next_planet(p);
    EXPECT_EQ(p.planet, 3u);
    // Showing the planet uses it up: -1 means that none is waiting, and the rounds that follow
    // draw from planets 0 to 3.
    EXPECT_EQ(p.new_planet, -1);
    for (int i = 0; i < 200; ++i) {
        next_planet(p);
        EXPECT_LT(p.planet, 4u);
        EXPECT_EQ(p.new_planet, -1);
    }

    Player q;
    new_game(q);
    q.new_planet = -1;
    // With one planet collected, every draw can only give 0.
    q.planets_collected = 1;
    for (int i = 0; i < 50; ++i) {
        next_planet(q);
        EXPECT_EQ(q.planet, 0u);
    }

    // A planet number not yet collected is not shown.
    Player r;
    new_game(r);
    r.new_planet = 4;
    r.planets_collected = 4;
    next_planet(r);
    EXPECT_LT(r.planet, 4u);
    // The number is kept, not set to -1, since that planet has not been shown yet.
    EXPECT_EQ(r.new_planet, 4);
}

TEST_F(PlayerTest, RandomPuzzleWithLengthFindsThatLengthOrReturnsTheStart) {
    Player p;
    new_game(p);
    for (int length : {7, 8}) {
        for (int i = 0; i < 20; ++i) {
            // The result is a position in puzzle_order, not a puzzle number, so it has to go
            // through the order before a puzzle is looked up.
            const std::uint32_t pos = random_puzzle_with_length(p, length);
            ASSERT_LT(pos, p.puzzle_order.size());
            EXPECT_EQ(puzzle_longest_length(puzzle_at(static_cast<int>(p.puzzle_order[pos]))),
                      length);
        }
    }
    // No puzzle's longest word has 5 letters: the start comes back, which is
    // the draw random_index makes from the same rand() value.
    std::srand(99);
    const std::uint32_t start = random_index(static_cast<std::uint32_t>(p.puzzle_order.size()));
    // The same seed again, so that the function's own draw gives the same start position as the
    // line above.
    std::srand(99);
    EXPECT_EQ(random_puzzle_with_length(p, 5), start);
}

}  // namespace
