// Whole games on the shipping program, run by the harness on its virtual
// clock: words of the round's own puzzle typed in, the clock run out, the
// end-of-round panels, the main menu, and the files the program leaves,
// checked against the rules of the game as a player reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "game/players/Player.h"
#include "game/players/PlayerFile.h"
#include "game/players/PlayerGame.h"
#include "game/scores/HighScoresFile.h"
#include "game/words/WordList.h"
#include "tests/game/GameRun.h"
#include "tests/harness/Harness.h"

namespace {

using namespace gamerun;

// ---- The rules.

// A word scores its length squared times 10, twice that for the star word.
std::uint32_t points(const std::string& word, bool star) {
    const std::uint32_t n = static_cast<std::uint32_t>(word.size());
    return n * n * 10 * (star ? 2 : 1);
}

// 256 plus the found share of the puzzle's letters over 768 units, at most 1024.
std::uint32_t planet_size(std::uint32_t found, std::uint32_t total) {
    return std::min<std::uint32_t>(256 + found * 768 / total, 1024);
}

constexpr std::uint32_t qualifying_size = 716;
constexpr std::uint32_t bonus_points = 10000;

// ---- The script's timeline, for a current player who has seen the rules.

// The title goes on at a key; Play on the main menu; a key closes the go
// panel, and from then on the round's clock runs.
constexpr int to_main_menu_ms = 4000;
constexpr int play_ms = 6000;
constexpr int go_ms = 8000;
constexpr const char* play_button = "512 211";
// A frame costs 30 ms of the virtual clock, and a key is handled on the
// frame after it: measured times may be off by a few frames.
constexpr std::uint32_t frame_slack_ms = 100;

std::string to_the_round() {
    return std::to_string(to_main_menu_ms) + " key space\n" + click(play_ms, play_button) +
           std::to_string(go_ms) +
           " key space\n"
           // The pointer off the field and the panels, where screenshots look.
           "+0 motion 1010 400\n";
}

// A screenshot at `at_ms`. The screen is presented only where it changed,
// and a panel that waits for the player changes nothing: an expose has the
// whole screen drawn and presented then.
std::string shot_at(int at_ms, const std::string& name) {
    return std::to_string(at_ms) + " expose\nshot time " + std::to_string(at_ms) + " " + name +
           "\n";
}

// The score display counts up at 100 points a second, and a round's end
// waits for it and for the found words' particles (about 2 s) to settle.
int settled_ms(int first_word_at, int typed_end, std::uint32_t points) {
    return std::max(typed_end, first_word_at + static_cast<int>(points) * 10) + 2500;
}

// No sound: nothing here depends on it.
harness::Result run_without_sound(const std::string& script,
                                  const std::map<std::string, std::string>& home_files = {}) {
    return run_game(script, home_files, {"-w", "-A"});
}

// A current player with a game in progress who has seen the rules.
void prepare_player(Player& p, unsigned seed) {
    prepare(p, seed);
    p.show_how_to_play = 0;
}

std::map<std::string, std::string> files_of(const Player& p) {
    return {{player_file(0), file_bytes(p)}};
}

// The words of a puzzle that a record has not found, longest first.
std::vector<int> unfound_longest_first(const Player& p) {
    const Puzzle& puzzle = current_puzzle(p);
    std::vector<int> words;
    for (int w = 0; w < puzzle_word_count(puzzle); ++w)
        if (!p.found[w]) words.push_back(w);
    std::stable_sort(words.begin(), words.end(), [&puzzle](int a, int b) {
        return puzzle_word_length(puzzle, a) > puzzle_word_length(puzzle, b);
    });
    return words;
}

// Only these files in the saved files' folder.
void expect_folder_holds(const harness::Result& r, std::vector<std::string> names) {
    std::vector<std::string> seen;
    for (const auto& entry : r.home_files)
        if (entry.first.rfind(folder, 0) == 0) seen.push_back(entry.first.substr(folder.size()));
    std::sort(seen.begin(), seen.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(seen, names);
}

std::vector<std::string> player_file_names() {
    std::vector<std::string> names;
    for (int slot = 0; slot < player_slot_count; ++slot) names.push_back(player_file_name(slot));
    return names;
}

// ---- A first start, played to a game over with a high score.

TEST(WholeGamesRun, AFirstStartPlaysToAGameOverAndEntersTheHighScore) {
    // The shuffle is the program's: a first run that stops behind the go
    // panel shows which puzzle the round has.
    const harness::Result scout = run_without_sound(first_start_to_the_round() + "11500 quit\n");
    Player begun;
    read_saved(scout, 0, begun);
    ASSERT_EQ(begun.in_progress, 1);
    ASSERT_EQ(begun.puzzle_order.size(), static_cast<std::size_t>(puzzle_count));
    ASSERT_EQ(begun.puzzle_position, 0u);
    const Puzzle& puzzle = current_puzzle(begun);

    // The shortest word that is not the star word, the star word, and the
    // first again, which scores nothing the second time.
    int plain = 0;
    while (static_cast<std::uint32_t>(plain) == begun.star_word) ++plain;
    const int star = static_cast<int>(begun.star_word);
    const std::string plain_word = word_of(puzzle, plain), star_word = word_of(puzzle, star);
    const std::uint32_t found = static_cast<std::uint32_t>(plain_word.size() + star_word.size());
    ASSERT_LT(planet_size(found, total_letters(puzzle)), qualifying_size);

    const std::uint32_t full = round_time(puzzle);
    int at = first_start_go_ms + 200;
    const int round_end = first_start_go_ms + static_cast<int>(full);
    const int main_menu_at = round_end + 3000;  // past the panel's lock
    const harness::Result r =
        run_without_sound(first_start_to_the_round() + std::to_string(first_start_go_ms) +
                          " key space\n" + type_words(at, {plain_word, star_word, plain_word}) +
                          shot_at(round_end + 2000, "game-over") + std::to_string(main_menu_at) +
                          " key escape\n" + quit_from_main_menu(main_menu_at + 2000));

    const std::uint32_t score = points(plain_word, false) + points(star_word, true);
    const harness::Shot* game_over = r.shot("game-over");
    ASSERT_NE(game_over, nullptr);
    EXPECT_TRUE(shows(game_over->image, picture(".i/game/popup_newhighscore.png"), 222, 237));

    // The finished game, field by field as the rules leave it; only the
    // play time is the program's to measure, from the go panel to the end
    // of the clock within a frame.
    Player saved;
    read_saved(r, 0, saved);
    EXPECT_GE(saved.play_time_ms, full);
    EXPECT_LE(saved.play_time_ms, full + frame_slack_ms);
    Player expected;
    expected.name = "vega";
    expected.is_empty = 0;
    // Naming the slot on the first start does not mark it current; slot 0
    // is the one read as current while no slot is marked.
    expected.is_current = 0;
    expected.score = score;
    expected.time_left_ms = 0;
    expected.play_time_ms = saved.play_time_ms;
    expected.in_progress = 0;
    expected.planet_size = planet_size(found, total_letters(puzzle));
    expected.found[plain] = 1;
    expected.found[star] = 1;
    expected.star_word = begun.star_word;
    expected.last_found_word = static_cast<std::uint32_t>(star);
    expected.puzzle_order = begun.puzzle_order;
    expected.show_how_to_play = 1;
    EXPECT_TRUE(r.home_files.at(player_file(0)) == file_bytes(expected))
        << "score " << saved.score << " size " << saved.planet_size;
    for (int slot = 1; slot < player_slot_count; ++slot)
        EXPECT_EQ(r.home_files.at(player_file(slot)), file_bytes(Player())) << slot;

    // The score heads a table of defaults.
    HighScoreTable table = default_high_scores();
    std::rotate(table.rbegin(), table.rbegin() + 1, table.rend());
    table[0] = {"vega", std::to_string(score)};
    EXPECT_EQ(r.home_files.at(folder + "highscores.dat"), file_bytes(table));

    std::vector<std::string> names = player_file_names();
    names.push_back("highscores.dat");
    expect_folder_holds(r, names);
}

// ---- A qualified round.

TEST(WholeGamesRun, AQualifiedRoundMovesOnToTheNextPlanet) {
    Player before;
    prepare_player(before, 61);
    before.score = 2500;
    before.time_left_ms = 20000;
    before.planets_collected = 7;
    before.new_planet = -1;
    before.background = 19;
    const Puzzle& puzzle = current_puzzle(before);

    // The longest words until the planet qualifies; some are left.
    std::vector<std::string> words;
    std::uint32_t found = 0, score = before.score;
    for (int w : unfound_longest_first(before)) {
        if (planet_size(found, total_letters(puzzle)) >= qualifying_size) break;
        words.push_back(word_of(puzzle, w));
        found += static_cast<std::uint32_t>(words.back().size());
        score += points(words.back(), static_cast<std::uint32_t>(w) == before.star_word);
    }
    ASSERT_LT(words.size(), static_cast<std::size_t>(puzzle_word_count(puzzle)));

    int at = go_ms + 200;
    const std::string typing = type_words(at, words);
    const int panel_at = std::max(go_ms + static_cast<int>(before.time_left_ms),
                                  settled_ms(go_ms + 200, at, score - before.score));
    const int next_round_at = panel_at + 2000;  // Return, past the panel's lock
    const int main_menu_at = next_round_at + 5000;
    const harness::Result r = run_without_sound(
        to_the_round() + typing + shot_at(panel_at, "qualified") + std::to_string(next_round_at) +
            " key return\n" + std::to_string(main_menu_at) + " key escape\n" +
            quit_from_main_menu(main_menu_at + 2000),
        files_of(before));
    ASSERT_LT(at, go_ms + static_cast<int>(before.time_left_ms));

    const harness::Shot* qualified = r.shot("qualified");
    ASSERT_NE(qualified, nullptr);
    EXPECT_TRUE(shows(qualified->image, picture(".i/game/popup_qualify.png"), 222, 237));

    Player after;
    read_saved(r, 0, after);
    EXPECT_EQ(after.score, score);
    EXPECT_EQ(after.in_progress, 1);
    EXPECT_EQ(after.puzzle_position, before.puzzle_position + 1);
    EXPECT_EQ(after.planet_size, 256u);
    EXPECT_EQ(found_flags(after), 0);
    EXPECT_EQ(after.background, 0u);
    EXPECT_LT(after.constellation, 6u);
    EXPECT_LT(after.planet, 7u);
    EXPECT_EQ(after.planets_collected, 7u);
    EXPECT_EQ(after.new_planet, -1);
    EXPECT_LT(after.star_word, puzzle_word_count(current_puzzle(after)));
    EXPECT_EQ(after.last_found_word, 0u);
    // The next round's clock ran from the Return to the main menu.
    const std::uint32_t played = static_cast<std::uint32_t>(main_menu_at - next_round_at);
    EXPECT_LE(after.time_left_ms, round_time(current_puzzle(after)) - played + frame_slack_ms);
    EXPECT_GE(after.time_left_ms, round_time(current_puzzle(after)) - played - frame_slack_ms);
    // No game ended, so no high score was entered.
    expect_folder_holds(r, player_file_names());
}

// ---- Every word found, by the planets collected.

struct EveryWordCase {
    const char* name;
    std::uint32_t collected_before, collected_after, bonus;
    const char* panel_title;
    int planet_after;  // -1: any planet of the fifty
};

const EveryWordCase every_word_cases[] = {
    {"BonusPlanet", 48, 49, 0, ".i/game/popup_bonusplanet.png", 48},
    {"FiftiethPlanet", 49, 50, bonus_points, ".i/game/popup_lastplanet.png", 49},
    {"EveryPlanetCollected", 50, 50, bonus_points, ".i/game/popup_qualify_everyword.png", -1},
};

void PrintTo(const EveryWordCase& c, std::ostream* out) { *out << c.name; }

class EveryWordRun : public testing::TestWithParam<EveryWordCase> {};

// Every word found but the three shortest, which are typed, the star word
// among them.
TEST_P(EveryWordRun, TheBonusIsWonAndTheNextRoundBegins) {
    const EveryWordCase& c = GetParam();
    Player before;
    prepare_player(before, 71);
    before.score = 1234;
    before.planets_collected = c.collected_before;
    before.new_planet = -1;
    const Puzzle& puzzle = current_puzzle(before);
    const int count = puzzle_word_count(puzzle);
    ASSERT_GE(count, 4);
    for (int w = 3; w < count; ++w) before.found[w] = 1;
    before.star_word = 1;
    const std::vector<std::string> words = {word_of(puzzle, 0), word_of(puzzle, 1),
                                            word_of(puzzle, 2)};

    const std::uint32_t typed_points =
        points(words[0], false) + points(words[1], true) + points(words[2], false);
    int at = go_ms + 200;
    const std::string typing = type_words(at, words);
    const int panel_at = settled_ms(go_ms + 200, at, typed_points);
    const int next_round_at = panel_at + 2000;  // past the panel's lock
    const harness::Result r = run_without_sound(
        to_the_round() + typing + shot_at(panel_at, "panel") + std::to_string(next_round_at) +
            " key return\n" + std::to_string(next_round_at + 2000) + " key escape\n" +
            quit_from_main_menu(next_round_at + 4000),
        files_of(before));
    const harness::Shot* panel = r.shot("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(shows(panel->image, picture(c.panel_title), 222, 237));

    Player after;
    read_saved(r, 0, after);
    EXPECT_EQ(after.planets_collected, c.collected_after);
    EXPECT_EQ(after.score, 1234 + typed_points + c.bonus);
    EXPECT_EQ(after.in_progress, 1);
    EXPECT_EQ(after.puzzle_position, before.puzzle_position + 1);
    EXPECT_EQ(found_flags(after), 0);
    // The planet won is shown in the round after it.
    if (c.planet_after >= 0) {
        EXPECT_EQ(after.planet, static_cast<std::uint32_t>(c.planet_after));
    }
    EXPECT_LT(after.planet, 50u);
    EXPECT_EQ(after.new_planet, -1);
    expect_folder_holds(r, player_file_names());
}

INSTANTIATE_TEST_SUITE_P(WholeGamesRun, EveryWordRun, testing::ValuesIn(every_word_cases),
                         [](const testing::TestParamInfo<EveryWordCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- A game left for the main menu and resumed.

TEST(WholeGamesRun, AGameLeftForTheMainMenuResumesAsItWas) {
    Player before;
    prepare_player(before, 81);
    before.score = 700;
    before.time_left_ms = 90000;
    const Puzzle& puzzle = current_puzzle(before);
    before.found[puzzle_word_count(puzzle) - 1] = 1;  // the longest word
    before.star_word = 0;
    const std::string first = word_of(puzzle, 1), second = word_of(puzzle, 2),
                      third = word_of(puzzle, 3);

    // Two words, the main menu for a minute, Play again; then a word found
    // before the menu (nothing), a new one, and the main menu again.
    int at = go_ms + 200;
    std::string script = to_the_round() + type_words(at, {first, second});
    const int left_at = at + 500;
    const int back_at = left_at + 60000;
    const int go_again = back_at + 2000;
    script += std::to_string(left_at) + " key escape\n" + click(back_at, play_button) +
              shot_at(go_again - 200, "resumed") + std::to_string(go_again) + " key space\n";
    at = go_again + 200;
    script += type_words(at, {second, third});
    const int left_again = at + 500;
    script += std::to_string(left_again) + " key escape\n" + quit_from_main_menu(left_again + 2000);
    const harness::Result r = run_without_sound(script, files_of(before));

    // Behind the go panel the field is dimmed: the resumed round shows the
    // letters of the longest word found before the break in the word list.
    const harness::Shot* resumed = r.shot("resumed");
    ASSERT_NE(resumed, nullptr);
    const int longest = puzzle_word_count(puzzle) - 1;
    const std::string letters = word_of(puzzle, longest);
    for (std::size_t j = 0; j < letters.size(); ++j)
        EXPECT_TRUE(shows(resumed->image,
                          picture(std::string(".i/game/littleletters/") + letters[j] + ".png"),
                          7 + 21 * static_cast<int>(j), 7 + 21 * longest, dimmed))
            << letters << " " << j;

    Player after;
    read_saved(r, 0, after);
    EXPECT_EQ(after.in_progress, 1);
    EXPECT_EQ(after.puzzle_order, before.puzzle_order);
    EXPECT_EQ(after.puzzle_position, before.puzzle_position);
    EXPECT_EQ(after.score,
              700 + points(first, false) + points(second, false) + points(third, false));
    for (int w = 0; w < puzzle_word_count(puzzle); ++w)
        EXPECT_EQ(after.found[w], w == 1 || w == 2 || w == 3 || w == longest) << w;
    EXPECT_EQ(after.last_found_word, 3u);
    // The clock ran only while the round was played, not on the main menu.
    const std::uint32_t played =
        static_cast<std::uint32_t>((left_at - go_ms) + (left_again - go_again));
    EXPECT_LE(after.time_left_ms, before.time_left_ms - played + frame_slack_ms);
    EXPECT_GE(after.time_left_ms, before.time_left_ms - played - frame_slack_ms);
}

// A word found with the score near the largest 32-bit value leaves it there,
// and the next word too, instead of wrapping round to a few points.
TEST(WholeGamesRun, AScoreAtTheTopStaysThere) {
    Player before;
    prepare_player(before, 83);
    before.score = 0xFFFFFFFFu - 50;
    const Puzzle& puzzle = current_puzzle(before);
    int at = go_ms + 200;
    std::string script = to_the_round() + type_words(at, {word_of(puzzle, 0), word_of(puzzle, 1)});
    script += std::to_string(at + 3000) + " key escape\n" + quit_from_main_menu(at + 5000);
    const harness::Result r = run_game(script, files_of(before));
    Player after;
    read_saved(r, 0, after);
    EXPECT_EQ(after.found[0], 1);
    EXPECT_EQ(after.found[1], 1);
    EXPECT_EQ(after.score, 0xFFFFFFFFu);
}

// ---- The window closed at every stage of a round, and the game started again.

enum class Ending { none, game_over, qualified, every_word };

struct ClosingCase {
    const char* name;
    Ending ending;
    std::uint32_t collected;  // planets collected before the round
    bool panel_open;          // closed with the end-of-round panel open, else during the wait
    const char* panel_title;
};

const ClosingCase closing_cases[] = {
    {"WhilePlaying", Ending::none, 3, false, nullptr},
    {"GameOverDuringTheWait", Ending::game_over, 3, false, nullptr},
    {"GameOverPanelOpen", Ending::game_over, 3, true, ".i/game/popup_newhighscore.png"},
    {"QualifiedDuringTheWait", Ending::qualified, 3, false, nullptr},
    {"QualifiedPanelOpen", Ending::qualified, 3, true, ".i/game/popup_qualify.png"},
    {"BonusPlanetDuringTheWait", Ending::every_word, 48, false, nullptr},
    {"BonusPlanetPanelOpen", Ending::every_word, 48, true, ".i/game/popup_bonusplanet.png"},
    {"FiftiethPlanetDuringTheWait", Ending::every_word, 49, false, nullptr},
    {"FiftiethPlanetPanelOpen", Ending::every_word, 49, true, ".i/game/popup_lastplanet.png"},
    {"EveryWordDuringTheWait", Ending::every_word, 50, false, nullptr},
    {"EveryWordPanelOpen", Ending::every_word, 50, true, ".i/game/popup_qualify_everyword.png"},
};

const char* const panel_titles[] = {
    ".i/game/popup_gameover.png",   ".i/game/popup_newhighscore.png",
    ".i/game/popup_qualify.png",    ".i/game/popup_bonusplanet.png",
    ".i/game/popup_lastplanet.png", ".i/game/popup_qualify_everyword.png",
};

void PrintTo(const ClosingCase& c, std::ostream* out) { *out << c.name; }

class ClosingRun : public testing::TestWithParam<ClosingCase> {};

// The record is prepared so that one word typed ends the round as the case
// says: by the clock (a few seconds left) or by every word found.
TEST_P(ClosingRun, TheOutcomeIsAppliedOnceAcrossTheRestart) {
    const ClosingCase& c = GetParam();
    Player before;
    prepare_player(before, 91);
    before.score = 1000;
    before.planets_collected = c.collected;
    before.new_planet = -1;
    const Puzzle& puzzle = current_puzzle(before);
    const std::uint32_t total = total_letters(puzzle);
    int last = 0;  // the word typed
    before.star_word = 1;
    if (c.ending == Ending::every_word) {
        for (int w = 1; w < puzzle_word_count(puzzle); ++w) before.found[w] = 1;
    } else if (c.ending == Ending::qualified) {
        // The longest words found until the last one typed qualifies.
        std::uint32_t found = 0;
        for (int w : unfound_longest_first(before)) {
            if (w == last) continue;
            if (planet_size(found + static_cast<std::uint32_t>(puzzle_word_length(puzzle, last)),
                            total) >= qualifying_size)
                break;
            before.found[w] = 1;
            found += static_cast<std::uint32_t>(puzzle_word_length(puzzle, w));
        }
        ASSERT_LT(found_flags(before) + 1, puzzle_word_count(puzzle));
    }
    if (c.ending == Ending::game_over || c.ending == Ending::qualified) before.time_left_ms = 3000;
    const std::string word = word_of(puzzle, last);
    const std::uint32_t gained = points(word, false);

    // The word goes in half a second before the clock would end the round;
    // its particles are still flying when the round ends.
    int at = c.ending == Ending::every_word ? go_ms + 200 : go_ms + 2500;
    const int typed_at = at;
    const std::string typing = type_words(at, {word});
    const int round_end =
        c.ending == Ending::every_word ? at - 150 : go_ms + static_cast<int>(before.time_left_ms);
    const int close_at = c.ending == Ending::none ? at + 1000
                         : c.panel_open           ? settled_ms(typed_at, at, gained) + 1500
                                                  : round_end + 300;
    const harness::Result r =
        run_without_sound(to_the_round() + typing + shot_at(close_at - 60, "closing") +
                              std::to_string(close_at) + " quit\n",
                          files_of(before));

    // The stage the window was closed at.
    const harness::Shot* closing = r.shot("closing");
    ASSERT_NE(closing, nullptr);
    for (const char* title : panel_titles) {
        const bool expected = c.panel_title && std::string(title) == c.panel_title;
        EXPECT_EQ(shows(closing->image, picture(title), 222, 237) ||
                      shows(closing->image, picture(title), 223, 237),
                  expected)
            << title;
    }

    Player after;
    read_saved(r, 0, after);
    const bool bonus = c.ending == Ending::every_word && c.collected >= 49;
    const std::uint32_t score = 1000 + gained + (bonus ? bonus_points : 0);
    EXPECT_EQ(after.score, score);
    const auto table = r.home_files.find(folder + "highscores.dat");
    std::map<std::string, std::string> files = {{player_file(0), r.home_files.at(player_file(0))}};
    if (c.ending == Ending::game_over) {
        EXPECT_EQ(after.in_progress, 0);
        HighScoreTable expected = default_high_scores();
        std::rotate(expected.rbegin(), expected.rbegin() + 1, expected.rend());
        expected[0] = {"Vega", std::to_string(score)};
        ASSERT_NE(table, r.home_files.end());
        EXPECT_EQ(table->second, file_bytes(expected));
        files[table->first] = table->second;
    } else {
        EXPECT_EQ(table, r.home_files.end());
        EXPECT_EQ(after.in_progress, 1);
    }
    if (c.ending == Ending::none) {
        // Saved as it stood: the round goes on from here.
        EXPECT_EQ(after.puzzle_position, before.puzzle_position);
        EXPECT_EQ(found_flags(after), 1);
        EXPECT_EQ(after.found[last], 1);
        const std::uint32_t played = static_cast<std::uint32_t>(close_at - go_ms);
        EXPECT_LE(after.time_left_ms, before.time_left_ms - played + frame_slack_ms);
        EXPECT_GE(after.time_left_ms, before.time_left_ms - played - frame_slack_ms);
    } else if (c.ending != Ending::game_over) {
        // Saved as the next round, with its whole time.
        EXPECT_EQ(after.puzzle_position, before.puzzle_position + 1);
        EXPECT_EQ(found_flags(after), 0);
        EXPECT_EQ(after.planet_size, 256u);
        EXPECT_EQ(after.time_left_ms, round_time(current_puzzle(after)));
    }
    const std::uint32_t won = c.ending == Ending::every_word && c.collected < 50 ? 1 : 0;
    EXPECT_EQ(after.planets_collected, c.collected + won);

    // Started again and played for a second: a lost game begins anew and
    // its score stays in the table once; any other goes on where it was
    // saved, nothing granted twice.
    const harness::Result again = run_without_sound(to_the_round() + "9000 quit\n", files);
    Player resumed;
    read_saved(again, 0, resumed);
    EXPECT_EQ(resumed.in_progress, 1);
    EXPECT_EQ(resumed.planets_collected, after.planets_collected);
    if (c.ending == Ending::game_over) {
        EXPECT_EQ(resumed.score, 0u);
        EXPECT_EQ(found_flags(resumed), 0);
        EXPECT_EQ(again.home_files.at(table->first), table->second);
    } else {
        EXPECT_EQ(resumed.score, after.score);
        EXPECT_EQ(resumed.puzzle_position, after.puzzle_position);
        for (int w = 0; w < max_puzzle_words; ++w) EXPECT_EQ(resumed.found[w], after.found[w]) << w;
        EXPECT_EQ(again.home_files.count(folder + "highscores.dat"), 0u);
        EXPECT_LT(resumed.time_left_ms, after.time_left_ms);
        EXPECT_GT(resumed.time_left_ms, after.time_left_ms - 1000 - frame_slack_ms);
    }
}

INSTANTIATE_TEST_SUITE_P(WholeGamesRun, ClosingRun, testing::ValuesIn(closing_cases),
                         [](const testing::TestParamInfo<ClosingCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
