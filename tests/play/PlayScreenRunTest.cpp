// Rounds played on the running program: a prepared player file in the home
// folder, a few scripted keys on the virtual clock, and the player file the
// program leaves behind, checked against the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Vec2.h"
#include "game/play/RoundEndPanel.h"
#include "game/play/RoundRules.h"
#include "game/players/Player.h"
#include "game/players/PlayerFile.h"
#include "game/players/PlayerGame.h"
#include "game/words/WordList.h"
#include "tests/game/GameRun.h"
#include "tests/harness/Harness.h"

namespace {

using namespace gamerun;

const std::string player_file0 = player_file(0);

// A round set to end with the planet at exactly `size` once the word
// `last` is typed: every other word of a subset of the puzzle's words is
// found already. The record moves along its puzzle order to the first
// puzzle that has such a subset.
int prepare_ending(Player& p, std::uint32_t size) {
    for (;; ++p.puzzle_position) {
        const Puzzle& puzzle = current_puzzle(p);
        const int words = puzzle_word_count(puzzle);
        const std::uint32_t total = total_letters(puzzle);
        // reach[s]: the word last added to make s letters (-1: none yet).
        std::vector<int> reach(total + 1, -2);
        reach[0] = -1;
        for (int w = 0; w < words; ++w) {
            const std::uint32_t len = static_cast<std::uint32_t>(puzzle_word_length(puzzle, w));
            for (std::uint32_t s = total; s >= len; --s)
                if (reach[s] == -2 && reach[s - len] != -2 && reach[s - len] < w) reach[s] = w;
        }
        for (std::uint32_t s = 1; s <= total; ++s) {
            if (reach[s] < 0 || planet_size_for(s, total) != size) continue;
            for (int& f : p.found) f = 0;
            for (std::uint32_t at = s; at != 0;) {
                const int w = reach[at];
                p.found[w] = 1;
                at -= static_cast<std::uint32_t>(puzzle_word_length(puzzle, w));
            }
            const int last = reach[s];
            p.found[last] = 0;
            p.star_word = static_cast<std::uint32_t>(words - 1);
            if (p.star_word == static_cast<std::uint32_t>(last)) p.star_word = 0;
            return last;
        }
    }
}

// Every word found but the shortest, which is left to type.
int prepare_all_but_one(Player& p) {
    const Puzzle& puzzle = current_puzzle(p);
    for (int w = 0; w < puzzle_word_count(puzzle); ++w) p.found[w] = 1;
    p.found[0] = 0;
    p.star_word = 1;
    return 0;
}

struct PlayRun {
    harness::Result result;
    Player after;
};

// Runs the probe over `before` as player 0 and reads back what it saved.
void run_play(const std::string& before_bytes, const std::string& script, PlayRun& run,
              const std::map<std::string, std::string>& more_files = {}) {
    harness::Options o;
    o.program = PLAY_PROBE;
    o.script = script;
    o.home_files = more_files;
    o.home_files[player_file0] = before_bytes;
    run.result = harness::run(o);
    ASSERT_TRUE(run.result.exited) << run.result.describe();
    ASSERT_EQ(run.result.exit_code, 0) << run.result.describe();
    ASSERT_EQ(run.result.home_files.count(player_file0), 1u);
    EXPECT_EQ(read_bytes(run.after, run.result.home_files.at(player_file0)),
              PlayerFileRead::accepted);
}

TEST(PlayScreenRun, ATypedWordScoresIsMarkedFoundAndGrowsThePlanet) {
    Player before;
    prepare(before, 11);
    const Puzzle& puzzle = current_puzzle(before);
    // Both a plain word and the star word, each in its own game.
    int plain = 0;
    while (static_cast<std::uint32_t>(plain) == before.star_word) ++plain;
    for (int k : {plain, static_cast<int>(before.star_word)}) {
        SCOPED_TRACE(word_of(puzzle, k));
        const std::uint32_t length = static_cast<std::uint32_t>(puzzle_word_length(puzzle, k));
        PlayRun run;
        run_play(file_bytes(before),
                 "100 key space\n" + type_word(300, word_of(puzzle, k)) + "3000 quit\n", run);
        const bool star = static_cast<std::uint32_t>(k) == before.star_word;
        EXPECT_EQ(run.after.score, word_points(length, star));
        for (int w = 0; w < puzzle_word_count(puzzle); ++w)
            EXPECT_EQ(run.after.found[w], w == k) << w;
        EXPECT_EQ(run.after.planet_size, planet_size_for(length, total_letters(puzzle)));
        EXPECT_EQ(run.after.last_found_word, static_cast<std::uint32_t>(k));
        EXPECT_EQ(run.after.in_progress, 1);
        // The clock ran from the key that closed the go panel to the quit.
        EXPECT_LT(run.after.time_left_ms, before.time_left_ms - 2800);
        EXPECT_GT(run.after.time_left_ms, before.time_left_ms - 3000);
    }
}

TEST(PlayScreenRun, TheClockRunningOutEndsTheRoundByThePlanetsSize) {
    // 715 has not qualified: game over, and the score enters the table.
    // 716 has: the qualify panel, closed with Return after its lock, and
    // the next planet at once.
    for (std::uint32_t size : {715u, 716u}) {
        SCOPED_TRACE(size);
        Player before;
        prepare(before, 21);
        before.score = 4321;
        before.time_left_ms = 1500;
        const int last = prepare_ending(before, size);
        const Puzzle& puzzle = current_puzzle(before);
        const std::uint32_t length = static_cast<std::uint32_t>(puzzle_word_length(puzzle, last));
        ASSERT_EQ(planet_size_for(found_letters(before) + length, total_letters(puzzle)), size);
        const std::string close = size == 715 ? "5000 key escape\n" : "5000 key return\n";
        PlayRun run;
        run_play(file_bytes(before),
                 "100 key space\n" + type_word(200, word_of(puzzle, last)) + close + "6000 quit\n",
                 run);
        const std::uint32_t score = 4321 + word_points(length, false);
        EXPECT_EQ(run.after.score, score);
        const std::string& table = run.result.home_files[folder + "highscores.dat"];
        if (size == 715) {
            EXPECT_EQ(run.after.in_progress, 0);
            EXPECT_EQ(run.after.planet_size, 715u);
            EXPECT_NE(table.find("Vega"), std::string::npos);
            EXPECT_NE(table.find(std::to_string(score)), std::string::npos);
        } else {
            EXPECT_EQ(run.after.in_progress, 1);
            EXPECT_EQ(run.after.puzzle_position, before.puzzle_position + 1);
            EXPECT_EQ(run.after.planet_size, 256u);
            EXPECT_EQ(found_flags(run.after), 0);
            EXPECT_EQ(run.after.planets_collected, before.planets_collected);
            EXPECT_EQ(table.find("Vega"), std::string::npos);
            // The next round's clock ran from the Return to the quit.
            const std::uint32_t full =
                puzzle_longest_length(current_puzzle(run.after)) == 7 ? 150000 : 180000;
            EXPECT_LT(run.after.time_left_ms, full - 900);
            EXPECT_GT(run.after.time_left_ms, full - 1100);
        }
    }
}

struct EveryWordCase {
    std::uint32_t collected_before, collected_after, bonus;
    int planet_after;  // -1: any planet collected
};

const EveryWordCase every_word_cases[] = {
    {48, 49, 0, 48},      // a bonus planet, shown in the next round
    {49, 50, 10000, 49},  // the 50th planet and 10,000 points
    {50, 50, 10000, -1},  // every planet collected: 10,000 points
};

TEST(PlayScreenRun, EveryWordFoundWinsByThePlanetsCollected) {
    for (const EveryWordCase& c : every_word_cases) {
        SCOPED_TRACE(c.collected_before);
        Player before;
        prepare(before, 31);
        before.planets_collected = c.collected_before;
        const int last = prepare_all_but_one(before);
        const Puzzle& puzzle = current_puzzle(before);
        const std::uint32_t length = static_cast<std::uint32_t>(puzzle_word_length(puzzle, last));
        PlayRun run;
        run_play(file_bytes(before),
                 "100 key space\n" + type_word(200, word_of(puzzle, last)) +
                     "6000 key return\n7000 quit\n",
                 run);
        EXPECT_EQ(run.after.planets_collected, c.collected_after);
        EXPECT_EQ(run.after.score, word_points(length, false) + c.bonus);
        EXPECT_EQ(run.after.in_progress, 1);
        EXPECT_EQ(run.after.puzzle_position, before.puzzle_position + 1);
        EXPECT_EQ(found_flags(run.after), 0);
        if (c.planet_after >= 0) {
            EXPECT_EQ(run.after.planet, static_cast<std::uint32_t>(c.planet_after));
        }
        EXPECT_LT(run.after.planet, run.after.planets_collected);
        EXPECT_EQ(run.after.new_planet, -1);
    }
}

// The program closed at the end of a round, during the wait for its
// animations or with its panel open: the saved record is the finished
// round's, and a restart does not grant the outcome again.
TEST(PlayScreenRun, ClosingAtTheEndOfARoundAppliesItsOutcomeOnce) {
    // Typed at 200 ms, the last word's particles land after 1.5 s at the
    // earliest, so the wait still holds at 700 ms (every word) and at
    // 1800 ms (the clock ran out at 1600); by 6000 the panel is open.
    struct Case {
        const char* name;
        std::uint32_t size;  // 0: every word found
        std::uint32_t collected;
        int quit_at;
    } cases[] = {
        {"game over, during the wait", 715, 1, 1800}, {"qualified, during the wait", 716, 1, 1800},
        {"qualified, panel open", 716, 1, 6000},      {"bonus planet, during the wait", 0, 48, 700},
        {"bonus planet, panel open", 0, 48, 6000},    {"50th planet, during the wait", 0, 49, 700},
        {"every word, panel open", 0, 50, 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player before;
        prepare(before, 41);
        before.score = 1000;
        before.planets_collected = c.collected;
        int last;
        if (c.size) {
            before.time_left_ms = 1500;
            last = prepare_ending(before, c.size);
        } else {
            last = prepare_all_but_one(before);
        }
        const Puzzle& puzzle = current_puzzle(before);
        const std::uint32_t score =
            1000 +
            word_points(static_cast<std::uint32_t>(puzzle_word_length(puzzle, last)), false) +
            (c.size == 0 && c.collected >= 49 ? 10000 : 0);
        PlayRun run;
        run_play(file_bytes(before),
                 "100 key space\n" + type_word(200, word_of(puzzle, last)) +
                     std::to_string(c.quit_at) + " quit\n",
                 run);
        EXPECT_EQ(run.after.score, score);
        const std::string table = run.result.home_files[folder + "highscores.dat"];
        if (c.size == 715) {
            EXPECT_EQ(run.after.in_progress, 0);
            EXPECT_NE(table.find(std::to_string(score)), std::string::npos);
        } else {
            EXPECT_EQ(run.after.in_progress, 1);
            EXPECT_EQ(run.after.puzzle_position, before.puzzle_position + 1);
            EXPECT_EQ(found_flags(run.after), 0);
            EXPECT_EQ(run.after.planets_collected, std::min(c.collected + (c.size ? 0 : 1), 50u));
        }

        // Started again: a lost game begins anew and its score stays in the
        // table once; a won round goes on with the next one, nothing granted.
        PlayRun again;
        run_play(run.result.home_files.at(player_file0), "100 key space\n600 quit\n", again,
                 {{folder + "highscores.dat", table}});
        const std::string table_again = again.result.home_files[folder + "highscores.dat"];
        EXPECT_EQ(table_again, table);
        EXPECT_EQ(again.after.in_progress, 1);
        EXPECT_EQ(again.after.planets_collected, run.after.planets_collected);
        if (c.size == 715) {
            EXPECT_EQ(again.after.score, 0u);
        } else {
            EXPECT_EQ(again.after.score, score);
            EXPECT_EQ(again.after.puzzle_position, run.after.puzzle_position);
            EXPECT_GT(again.after.time_left_ms, 0u);
        }
    }
}

// The shipping program: the main menu's Play resumes the game behind the go
// panel, and the main-menu button (here Escape) leaves it saved in progress.
TEST(PlayScreenRun, TheMainMenuPlaysTheGameAndTheMainMenuButtonSavesIt) {
    Player before;
    prepare(before, 51);
    before.name = "vega";
    before.show_how_to_play = 0;
    const Puzzle& puzzle = current_puzzle(before);
    int k = 0;
    if (static_cast<std::uint32_t>(k) == before.star_word) ++k;
    harness::Options o;
    o.program = LUMIVANE_TARSEL;
    // No sound: the game music's fade-in waits for the menu music's fade-out
    // in the mixer, which sleeps until the audio thread has played it in
    // real time, and each of those sleeps moves the virtual clock on.
    o.args = {"-w", "-A"};
    // The splash, the title, a key to the main menu, Play at (512, 211).
    o.script =
        "frame-ms 30\n4000 key space\n6000 motion 512 211\n6000 buttondown left 512 211\n"
        "+20 buttonup left 512 211\n8000 key space\n" +
        type_word(8200, word_of(puzzle, k)) + "9500 key escape\n11000 quit\n";
    o.home_files[player_file0] = file_bytes(before);
    const harness::Result r = harness::run(o);
    ASSERT_TRUE(r.exited) << r.describe();
    ASSERT_EQ(r.exit_code, 0) << r.describe();
    Player after;
    EXPECT_EQ(read_bytes(after, r.home_files.at(player_file0)), PlayerFileRead::accepted);
    EXPECT_EQ(after.in_progress, 1);
    EXPECT_EQ(after.found[k], 1);
    EXPECT_EQ(after.score,
              word_points(static_cast<std::uint32_t>(puzzle_word_length(puzzle, k)), false));
    EXPECT_LT(after.time_left_ms, before.time_left_ms);
}

// Screenshots of the running program against the layout: each letter moon
// on its star of constellation 0 (a new game's), and once the game is over
// every word's letters at the 21-pixel pitch of the word list from (7, 7),
// under the game-over panel's dimming.
TEST(PlayScreenRun, TheScreenShowsLettersOnTheirStarsAndTheWordListAtItsPitch) {
    Player before;
    prepare(before, 11);
    before.time_left_ms = 1500;
    ASSERT_EQ(before.constellation, 0u);
    const Puzzle& puzzle = current_puzzle(before);
    PlayRun run;
    run_play(file_bytes(before),
             // The expose makes sure a frame is drawn at 1000 ms: a screen
             // where nothing changes presents no frame to take.
             "100 key space\n+0 motion 1010 400\n1000 expose\nshot time 1000 playing\n"
             "3000 expose\nshot time 3000 revealed\n3100 quit\n",
             run);
    const harness::Shot* playing = run.result.shot("playing");
    const harness::Shot* revealed = run.result.shot("revealed");
    ASSERT_TRUE(playing && revealed);
    ASSERT_LT(playing->ticks, 1600u) << "taken while the round still runs";

    const E2::Vec2<int> stars[8] = {{187, 374}, {258, 238}, {315, 325}, {425, 262},
                                    {518, 381}, {561, 257}, {655, 328}, {422, 358}};
    std::string longest = word_of(puzzle, puzzle_word_count(puzzle) - 1), seen;
    for (const E2::Vec2<int>& star : stars)
        for (char c = 'a'; c <= 'z'; ++c)
            if (longest.find(c) != std::string::npos &&
                shows(playing->image, picture(std::string(".i/game/lettermoons/") + c + ".png"),
                      star.x, star.y, as_is))
                seen += c;
    std::sort(longest.begin(), longest.end());
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, longest);

    EXPECT_EQ(run.after.in_progress, 0);
    // The letters the panel covers (the long words of a long list reach
    // under it) are not looked for; every other one must show.
    const Picture panel = picture(round_end_panel.image);
    ASSERT_GT(panel.w, 0);
    const auto under_the_panel = [&panel](int x, int y, const Picture& letter) {
        return x + letter.w > round_end_panel.x && x < round_end_panel.x + panel.w &&
               y + letter.h > round_end_panel.y && y < round_end_panel.y + panel.h;
    };
    int looked_for = 0;
    for (int w = 0; w < puzzle_word_count(puzzle); ++w) {
        const std::string letters = word_of(puzzle, w);
        for (std::size_t j = 0; j < letters.size(); ++j) {
            const Picture letter =
                picture(std::string(".i/game/littleletters/") + letters[j] + ".png");
            const int x = 7 + 21 * static_cast<int>(j), y = 7 + 21 * w;
            if (under_the_panel(x, y, letter)) continue;
            ++looked_for;
            EXPECT_TRUE(shows(revealed->image, letter, x, y, dimmed)) << letters << " " << j;
        }
    }
    EXPECT_GE(looked_for, 3 * puzzle_word_count(puzzle));
}

}  // namespace
