// The options on the shipping program: what the player set survives the
// window closed on the options screen, nothing is written when nothing
// changed, and the boxes show the display mode in force.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/game/GameRun.h"
#include "tests/harness/Harness.h"

namespace {

using namespace gamerun;

constexpr const char* options_button = "512 313";
// The options screen, entered at 6000 ms, is settled by then.
constexpr int options_ready_ms = 7500;

// Slider rows; a knob is 21 x 36 and its left edge travels from 361 to 640.
constexpr int music_row = 286;
constexpr int sound_row = 369;
constexpr int effects_row = 449;
// Where a knob's left edge lands for 21 %: 58 of 279 pixels.
constexpr int knob_at_21 = 419;

harness::Result run_game(const std::string& script, const std::map<std::string, std::string>& files,
                         std::vector<std::string> args = {"-w", "-A"}) {
    harness::Options o;
    o.program = LUMIVANE_TARSEL;
    o.args = std::move(args);
    o.script = "frame-ms 30\n" + script;
    o.home_files = files;
    harness::Result r = harness::run(o);
    EXPECT_FALSE(r.timed_out);
    EXPECT_TRUE(r.exited && r.exit_code == 0) << r.err;
    return r;
}

std::string to_the_options() { return "4000 key space\n" + click(6000, options_button); }

// The knob of a slider at 100 % pressed, pulled to 21 % and let go (or not).
std::string drag_to_21(int row, bool let_go) {
    const std::string y = std::to_string(row + 18);
    const std::string x = std::to_string(knob_at_21);
    std::string s = std::to_string(options_ready_ms) + " motion 650 " + y + "\n+0 buttondown left 650 " +
                    y + "\n+30 motion 560 " + y + "\n+30 motion 480 " + y + "\n+30 motion " + x +
                    " " + y + "\n";
    if (let_go) s += "+30 buttonup left " + x + " " + y + "\n";
    return s;
}

std::map<std::string, std::string> with_options(const std::string& options) {
    std::map<std::string, std::string> files = {{player_file(0), named_player("vega", true)}};
    if (!options.empty()) files[folder + "options.dat"] = options;
    return files;
}

TEST(OptionsRun, WhatThePlayerSetSurvivesTheWindowClosedOnTheScreen) {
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
TEST(OptionsRun, NothingChangedNothingWritten) {
    const struct {
        const char* name;
        std::string options;
        std::vector<std::string> args;
        std::string script;
    } cases[] = {
        {"no file, -w", "", {"-w", "-A"}, "4000 key space\n6000 quit\n"},
        {"a level above 100, -w", options_bytes(1, 150, 57, 75), {"-w", "-A"},
         "4000 key space\n6000 quit\n"},
        {"-f, closed on the screen", options_bytes(0, 57, 33, 75), {"-f", "-A"},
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
TEST(OptionsRun, TheBoxesShowTheModeInForce) {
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
