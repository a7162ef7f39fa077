// The whole program through its menus, run by the harness from a fresh
// home folder: the first start, the options and their file, the player
// screens, the first-time rules before a new game, and quitting.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "game/menus/OptionsFile.h"
#include "game/players/Player.h"
#include "game/players/PlayerFile.h"
#include "tests/game/GameRun.h"
#include "tests/harness/Harness.h"

namespace {

using namespace gamerun;

// Points on the screen the scripts click.
constexpr const char* options_button = "512 313";
constexpr const char* play_button = "512 211";
constexpr const char* high_scores_button = "512 415";
constexpr const char* back_button = "512 718";  // main menu / play, at (313, 670)
constexpr const char* change_player_hot_spot = "512 728";

// The splash lasts 3000 ms and the title fades in over 500; every switch
// after that fades out and in again over 1000 ms in all.
constexpr int title_ready_ms = 3600;

// When the program ended, on its own clock.
unsigned long end_ticks(const harness::Result& r) {
    const auto ends = r.entries("end");
    return ends.empty() ? 0 : std::stoul(ends.back().at(0));
}

TEST(MenusRun, AFirstStartAsksForANameAndTheMainMenuGreetsIt) {
    const std::string script =
        "shot time 1500 splash\n"
        "shot time 3900 title\n"
        "4000 key space\n"
        "shot time 5300 new-player\n"
        "5500 key v\n+50 key e\n+50 key g\n+50 key a\n"
        "5900 key return\n"
        "shot time 7500 main-menu\n" +
        quit_from_main_menu(8000);
    const harness::Result r = run_game(script);
    Player p;
    read_saved(r, 0, p);
    EXPECT_EQ(p.name, "vega");
    EXPECT_EQ(p.is_empty, 0);
    for (int slot = 1; slot < player_slot_count; ++slot) {
        Player other;
        read_saved(r, slot, other);
        EXPECT_EQ(other.is_empty, 1) << slot;
    }
    // The options screen was never left, so its file was never written.
    EXPECT_EQ(r.home_files.count(folder + "options.dat"), 0u);
    for (const char* name : {"splash", "title", "new-player", "main-menu"})
        EXPECT_NE(r.shot(name), nullptr) << name;
}

TEST(MenusRun, TheSplashIgnoresInputAndTheTitleWaitsForItsImages) {
    // A key and a click during the splash change nothing: the new-player
    // screen comes only after the release on the title.
    const std::string script = "500 key space\n" + click(1000, "512 400") +
                               "shot time 3900 title\n"
                               "5000 key space\n"
                               "shot time 6200 new-player\n" +
                               "7000 quit\n";
    const harness::Result r = run_game(script);
    ASSERT_NE(r.shot("title"), nullptr);
    ASSERT_NE(r.shot("new-player"), nullptr);
    EXPECT_NE(r.shot("title")->image.pixels, r.shot("new-player")->image.pixels);
}

TEST(MenusRun, OptionsVisitsKeepTheFileByteForByte) {
    const std::string saved = options_bytes(0, 57, 33, 75);
    std::string script;
    int t = title_ready_ms + 400;
    script += std::to_string(t) + " key space\n";  // to the main menu
    t += 1600;
    for (int visit = 0; visit < 5; ++visit) {
        script += click(t, options_button);
        t += 1600;
        script += std::to_string(t) + " key escape\n";
        t += 1600;
    }
    script += "shot time " + std::to_string(t - 800) + " main-menu\n";
    script += quit_from_main_menu(t);
    const harness::Result r = run_game(
        script,
        {{folder + "options.dat", saved}, {folder + "player0.dat", named_player("vega", true)}});
    EXPECT_EQ(r.home_files.at(folder + "options.dat"), saved);
}

// The high scores as the running program shows them from `file`.
harness::Image high_scores_shown(const std::string& file) {
    const int t = title_ready_ms + 400;
    const std::string script = std::to_string(t) + " key space\n" +
                               click(t + 1600, high_scores_button) + std::to_string(t + 3200) +
                               " expose\nshot time " + std::to_string(t + 3200) + " table\n" +
                               std::to_string(t + 3400) + " quit\n";
    const harness::Result r = run_game(
        script,
        {{folder + "highscores.dat", file}, {folder + "player0.dat", named_player("vega", true)}});
    const harness::Shot* shot = r.shot("table");
    return shot ? shot->image : harness::Image();
}

// A file one byte short still shows its rows: all ten names and nine
// scores, the last row's score missing, as a whole file with that score
// left empty shows them; not the default table.
TEST(MenusRun, AHighScoreFileCutShortShowsTheRowsItHolds) {
    HighScoreTable rows;
    for (int i = 0; i < high_score_row_count; ++i)
        rows[i] = {"star" + std::to_string(i), std::to_string(9000 - 700 * i)};
    const std::string whole = file_bytes(rows);
    const harness::Image cut = high_scores_shown(whole.substr(0, whole.size() - 1));
    rows[9].score.clear();
    const harness::Image expected = high_scores_shown(file_bytes(rows));
    const harness::Image defaults = high_scores_shown(file_bytes(default_high_scores()));
    ASSERT_GT(expected.width, 0);
    EXPECT_TRUE(cut.pixels == expected.pixels);
    EXPECT_FALSE(defaults.pixels == expected.pixels);
}

TEST(MenusRun, AFirstVisitToTheOptionsWritesTheDefaults) {
    std::string script = std::to_string(title_ready_ms + 400) + " key space\n";
    script += click(6000, options_button);
    script += "shot time 7500 options\n";
    script += "8000 key escape\n";
    script += quit_from_main_menu(10000);
    const harness::Result r =
        run_game(script, {{folder + "player0.dat", named_player("vega", true)}});
    // -w: a window, so the flag is 0.
    EXPECT_EQ(r.home_files.at(folder + "options.dat"), options_bytes(0, 100, 100, 75));
}

// Stored levels above 100 count as 100; a file that is not an options file
// gives the defaults and is kept aside, not overwritten.
TEST(MenusRun, OptionsFromABadFileAreMendedOnTheFirstVisit) {
    std::string damaged = options_bytes(0, 50, 50, 50);
    damaged[0] = 'X';
    const struct {
        std::string saved;
        std::string after;
        bool kept_aside;
    } cases[] = {{options_bytes(0, 4000000000u, 101, 75), options_bytes(0, 100, 100, 75), false},
                 {damaged, options_bytes(0, 100, 100, 75), true},
                 {options_bytes(0, 3, 4, 5).substr(0, 12), options_bytes(0, 100, 100, 75), true}};
    for (const auto& c : cases) {
        std::string script = std::to_string(title_ready_ms + 400) + " key space\n";
        script += click(6000, options_button);
        script += "8000 key escape\n";
        script += "10000 quit\n";
        const harness::Result r =
            run_game(script, {{folder + "options.dat", c.saved},
                              {folder + "player0.dat", named_player("vega", true)}});
        EXPECT_EQ(r.home_files.at(folder + "options.dat"), c.after);
        const auto aside = r.home_files.find(folder + "options.dat.rejected");
        EXPECT_EQ(aside != r.home_files.end(), c.kept_aside);
        if (c.kept_aside && aside != r.home_files.end()) {
            EXPECT_EQ(aside->second, c.saved);
        }
    }
}

TEST(MenusRun, PlayersAreChosenCreatedAndDeleted) {
    // Vega is current; Sirius is in slot 2; slots 1, 3 and 4 are empty.
    const std::map<std::string, std::string> files = {
        {folder + "player0.dat", named_player("vega", true)},
        {folder + "player2.dat", named_player("sirius", false)}};
    std::string script = std::to_string(title_ready_ms + 400) + " key space\n";
    script += click(6000, change_player_hot_spot);
    script += "shot time 7500 choose-player\n";
    script += click(8000, "300 410");  // row 2's plate: Sirius becomes current
    script += click(8500, "906 309");  // row 1's create button
    script += "shot time 9000 name-prompt\n";
    script += "9200 key r\n+50 key i\n+50 key g\n+50 key e\n+50 key l\n+100 key return\n";
    script += click(10000, "906 208");  // row 0's delete button: Vega
    script += "shot time 10500 delete-dialog\n";
    script += "10600 key return\n";
    script += "shot time 11000 rows-after\n";
    script += "11500 key escape\n";
    script += quit_from_main_menu(13500);
    const harness::Result r = run_game(script, files);
    Player p[player_slot_count];
    for (int slot = 0; slot < player_slot_count; ++slot) read_saved(r, slot, p[slot]);
    EXPECT_EQ(p[0].is_empty, 1);
    EXPECT_EQ(p[0].name, "empty");
    EXPECT_EQ(p[1].name, "rigel");
    EXPECT_EQ(p[1].is_empty, 0);
    EXPECT_EQ(p[1].is_current, 1);
    EXPECT_EQ(p[2].name, "sirius");
    EXPECT_EQ(p[2].is_current, 0);
    for (int slot : {3, 4}) EXPECT_EQ(p[slot].is_empty, 1) << slot;
}

TEST(MenusRun, QuittingWhileTheNamePromptIsOpenTakesNoSlot) {
    const std::map<std::string, std::string> files = {
        {folder + "player0.dat", named_player("vega", true)}};
    std::string script = std::to_string(title_ready_ms + 400) + " key space\n";
    script += click(6000, change_player_hot_spot);
    script += click(8000, "906 309");  // row 1's create button
    script += "8500 key r\n";
    script += "9000 quit\n";
    const harness::Result r = run_game(script, files);
    Player p0, p1;
    read_saved(r, 0, p0);
    read_saved(r, 1, p1);
    EXPECT_EQ(p0.name, "vega");
    EXPECT_EQ(p0.is_current, 1);
    EXPECT_EQ(p1.is_empty, 1);
    EXPECT_EQ(p1.is_current, 0);
}

TEST(MenusRun, TheFirstTimeRulesPlayWritesTheNewGame) {
    const std::map<std::string, std::string> files = {
        {folder + "player0.dat", named_player("vega", true, 1)}};
    std::string script = std::to_string(title_ready_ms + 400) + " key space\n";
    script += click(6000, play_button);
    script += "shot time 7500 first-time\n";
    script += click(8000, back_button);  // Play
    script += "shot time 9000 play\n";
    script += "10000 quit\n";
    // No sound: the music changes at the play screen, and the mixer waits
    // for a fade-out in sleeps that the virtual clock makes instant.
    const harness::Result r = run_game(script, files, {"-w", "-A"});
    ASSERT_NE(r.shot("play"), nullptr);
    Player p;
    read_saved(r, 0, p);
    EXPECT_EQ(p.in_progress, 1);
    EXPECT_FALSE(p.puzzle_order.empty());
    EXPECT_EQ(p.show_how_to_play, 1);
}

TEST(MenusRun, UncheckingTheBoxOnTheFirstTimeRulesIsSavedAndEscapeStartsNoGame) {
    const std::map<std::string, std::string> files = {
        {folder + "player0.dat", named_player("vega", true, 1)}};
    std::string script = std::to_string(title_ready_ms + 400) + " key space\n";
    script += click(6000, play_button);
    script += click(8000, "30 710");  // the check box
    script += "8500 key escape\n";
    script += "10000 quit\n";
    const harness::Result r = run_game(script, files);
    Player p;
    read_saved(r, 0, p);
    EXPECT_EQ(p.in_progress, 0);
    EXPECT_EQ(p.show_how_to_play, 0);
}

TEST(MenusRun, EscapeThenReturnOnTheMainMenuQuitsAndSaves) {
    const std::map<std::string, std::string> files = {
        {folder + "player3.dat", named_player("vega", true)}};
    std::string script = std::to_string(title_ready_ms + 400) + " key space\n";
    script += "6000 key escape\n";
    script += "shot time 6300 quit-dialog\n";
    script += "6500 key return\n";
    // Never reached: the program has ended.
    script += "60000 quit\n";
    const harness::Result r = run_game(script, files);
    EXPECT_LT(end_ticks(r), 7000u);
    for (int slot = 0; slot < player_slot_count; ++slot)
        EXPECT_EQ(r.home_files.count(folder + player_file_name(slot)), 1u) << slot;
    Player p;
    read_saved(r, 3, p);
    EXPECT_EQ(p.name, "vega");
}

TEST(MenusRun, EscapeTwiceOnTheMainMenuKeepsPlaying) {
    std::string script = std::to_string(title_ready_ms + 400) + " key space\n";
    script += "6000 key escape\n+300 key escape\n";
    script += "9000 quit\n";
    const harness::Result r =
        run_game(script, {{folder + "player0.dat", named_player("vega", true)}});
    EXPECT_EQ(end_ticks(r), 9000u);
}

// ---- The options on leaving the program: what the player set survives the
// window closed on the options screen, nothing is written when nothing
// changed, and the boxes show the display mode in force.

// The options screen, entered at 6000 ms, is settled by then.
constexpr int options_ready_ms = 7500;

// Slider rows; a knob is 21 x 36 and its left edge travels from 361 to 640.
constexpr int music_row = 286;
constexpr int sound_row = 369;
constexpr int effects_row = 449;
// Where a knob's left edge lands for 21 %: 58 of 279 pixels.
constexpr int knob_at_21 = 419;

std::string to_the_options() { return "4000 key space\n" + click(6000, options_button); }

// The knob of a slider at 100 % pressed, pulled to 21 % and let go (or not).
std::string drag_to_21(int row, bool let_go) {
    const std::string y = std::to_string(row + 18);
    const std::string x = std::to_string(knob_at_21);
    std::string s = std::to_string(options_ready_ms) + " motion 650 " + y +
                    "\n+0 buttondown left 650 " + y + "\n+30 motion 560 " + y +
                    "\n+30 motion 480 " + y + "\n+30 motion " + x + " " + y + "\n";
    if (let_go) s += "+30 buttonup left " + x + " " + y + "\n";
    return s;
}

std::map<std::string, std::string> with_options(const std::string& options) {
    std::map<std::string, std::string> files = {{player_file(0), named_player("vega", true)}};
    if (!options.empty()) files[folder + "options.dat"] = options;
    return files;
}

TEST(MenusRun, WhatThePlayerSetSurvivesTheWindowClosedOnTheScreen) {
    const struct {
        const char* name;
        std::string script;
        std::string after;
    } cases[] = {
        {"music", drag_to_21(music_row, true), options_bytes(0, 100, 21, 100)},
        {"sound", drag_to_21(sound_row, true), options_bytes(0, 21, 100, 100)},
        {"effects", drag_to_21(effects_row, true), options_bytes(0, 100, 100, 21)},
        {"music, closed while dragging", drag_to_21(music_row, false),
         options_bytes(0, 100, 21, 100)},
        {"full screen", click(options_ready_ms, "511 540"), options_bytes(1, 100, 100, 100)},
    };
    for (const auto& c : cases) {
        const harness::Result r = run_game(to_the_options() + c.script + "9000 quit\n",
                                           with_options(options_bytes(0, 100, 100, 100)));
        const auto it = r.home_files.find(folder + "options.dat");
        ASSERT_NE(it, r.home_files.end()) << c.name;
        EXPECT_EQ(it->second, c.after) << c.name;
    }
}

// A run that changes nothing writes nothing: not a file the game would
// write otherwise (a level above 100), not a choice of the command line.
TEST(MenusRun, NothingChangedNothingWritten) {
    const struct {
        const char* name;
        std::string options;
        std::vector<std::string> args;
        std::string script;
    } cases[] = {
        {"no file, -w", "", {"-w", "-A"}, "4000 key space\n6000 quit\n"},
        {"a level above 100, -w",
         options_bytes(1, 150, 57, 75),
         {"-w", "-A"},
         "4000 key space\n6000 quit\n"},
        {"-f, closed on the screen",
         options_bytes(0, 57, 33, 75),
         {"-f", "-A"},
         to_the_options() + "9000 quit\n"},
    };
    for (const auto& c : cases) {
        const harness::Result r = run_game(c.script, with_options(c.options), c.args);
        const auto it = r.home_files.find(folder + "options.dat");
        if (c.options.empty()) {
            EXPECT_EQ(it, r.home_files.end()) << c.name;
        } else {
            ASSERT_NE(it, r.home_files.end()) << c.name;
            EXPECT_EQ(it->second, c.options) << c.name;
        }
    }
}

// The boxes show how the game is displayed, whatever made it so.
TEST(MenusRun, TheBoxesShowTheModeInForce) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string desktop;
        int saved_fullscreen;
        bool full_screen;
    } cases[] = {
        {"-w -f", {"-w", "-f", "-A"}, "", 1, false},
        {"-f on a wide desktop", {"-f", "-A"}, "desktop 1680 1050\n", 1, false},
        {"-f", {"-f", "-A"}, "", 0, true},
        {"saved window", {"-A"}, "", 0, false},
        {"saved full screen", {"-A"}, "", 1, true},
    };
    const Picture check_mark = picture(".i/menu/checkbox.png");
    for (const auto& c : cases) {
        const std::string script = c.desktop + to_the_options() + std::to_string(options_ready_ms) +
                                   " expose\nshot time " + std::to_string(options_ready_ms) +
                                   " options\n8000 quit\n";
        const harness::Result r =
            run_game(script, with_options(options_bytes(c.saved_fullscreen, 57, 33, 75)), c.args);
        const harness::Shot* shot = r.shot("options");
        ASSERT_NE(shot, nullptr) << c.name;
        EXPECT_EQ(shows(shot->image, check_mark, 361, 520), c.full_screen) << c.name;
        EXPECT_EQ(shows(shot->image, check_mark, 361, 579), !c.full_screen) << c.name;
    }
}

}  // namespace
