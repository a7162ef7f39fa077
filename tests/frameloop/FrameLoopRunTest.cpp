// The frame loop as a running program: the probe's screens under the
// harness's virtual clock and scripted input.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/harness/Harness.h"

namespace {

// Runs the probe once and returns its output, presented frames and screenshots. Each script line
// starts with the virtual time in milliseconds at which an input arrives, or with a command such
// as shot. Callers check exited first, since the other results of a run that did not finish would
// mislead.
harness::Result run_probe(const std::string& script, std::vector<std::string> args = {},
                          std::map<std::string, std::string> env = {}) {
    harness::Options o;
    o.program = FRAME_PROBE;
    o.args = std::move(args);
    o.script = script;
    o.env = std::move(env);
    o.timeout_ms = 30000;
    return harness::run(o);
}

// A trailing newline adds no empty line, so empty text gives no lines and one message gives
// exactly one.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The probe's lines that start with one of the words, in order.
std::vector<std::string> lines_starting(const harness::Result& r,
                                        const std::vector<std::string>& words) {
    // A word has to be the whole line or be followed by a space, so "key" does not match a longer
    // word that begins with it. The outer loop runs over the output, which keeps its order
    // whatever the order of the words.
    std::vector<std::string> out;
    for (const std::string& l : lines_of(r.out))
        for (const std::string& w : words)
            if (l.rfind(w + " ", 0) == 0 || l == w) out.push_back(l);
    return out;
}

// One "tick" line of the probe: the screen, the time and the milliseconds since the last frame.
// The times are unsigned so that differences stay right when the counter wraps.
struct Tick {
    std::string screen;
    unsigned now, dt;
};

std::vector<Tick> ticks(const harness::Result& r) {
    std::vector<Tick> out;
    for (const std::string& l : lines_starting(r, {"tick"})) {
        std::istringstream in(l);
        std::string word;
        Tick t;
        in >> word >> t.screen >> t.now >> t.dt;
        out.push_back(t);
    }
    return out;
}

// Pixels hold red in the top byte and alpha in the lowest, so 0xFF0000FF is opaque red and
// 0x0000FFFF opaque blue.
uint8_t red_of(uint32_t rgba) { return rgba >> 24; }
uint8_t blue_of(uint32_t rgba) { return (rgba >> 8) & 0xFF; }

// Also across the tick counter's wrap at 2^32, 250 ms into the second run.
TEST(FrameLoopRun, FramesAreTenMillisecondsApartAndSleepForTheRest) {
    for (const char* start : {"0", "0xFFFFFF06"}) {
        SCOPED_TRACE(start);
        // In busy mode something changes on every tick, so every tick also presents a frame; the
        // last check relies on it.
        const auto r = run_probe(std::string("start-ticks ") + start + "\n500 quit\n", {},
                                 {{"FRAME_PROBE_MODE", "busy"}});
        ASSERT_TRUE(r.exited) << r.err;
        EXPECT_EQ(r.exit_code, 0);
        const auto t = ticks(r);
        // 500 ms hold about 50 frames. The lower bound leaves room for the start-up.
        ASSERT_GT(t.size(), 40u);
        bool wrapped = false;
        for (size_t i = 0; i < t.size(); ++i) {
            EXPECT_EQ(t[i].dt, 10u) << i;
            if (i) {
                // Unsigned subtraction carries over the wrap: from 4294967290 to 4 is still 10.
                EXPECT_EQ(t[i].now - t[i - 1].now, 10u) << i;
                wrapped = wrapped || t[i].now < t[i - 1].now;
            }
        }
        EXPECT_EQ(wrapped, std::string(start) != "0");
        // Each tick takes 3 ms here, so the loop sleeps the other 7 of each 10.
        size_t sevens = 0;
        // The third field is the length of the sleep in nanoseconds, so 7000000 is 7 ms. The + 1
        // below allows one tick without such a sleep.
        for (const auto& e : r.entries("sleep"))
            if (e.size() >= 3 && e[2] == "7000000") ++sevens;
        EXPECT_GE(sevens + 1, t.size());
        EXPECT_EQ(r.frames.size(), t.size());
    }
}

TEST(FrameLoopRun, AQueuedQuitEndsTheRunWithoutDispatchingWhatStoodBeforeIt) {
    // The three inputs at 100 wait in the queue together. The quit is noticed before any of them
    // is handed out, so the key and the motion in front of it reach no screen, and the key at 200
    // comes too late.
    const auto r = run_probe("100 keydown a\n100 motion 5 5\n100 quit\n200 keydown b\n");
    ASSERT_TRUE(r.exited) << r.err;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(lines_starting(r, {"key", "event"}).empty()) << r.out;
    EXPECT_TRUE(lines_starting(r, {"leave"}).empty());  // no on_leave on quit
    EXPECT_EQ(lines_starting(r, {"saved", "exit"}), (std::vector<std::string>{"saved", "exit 0"}));
}

TEST(FrameLoopRun, AFadedSwitchHandsOverFrameByFrame) {
    // The key s at 100 starts a fade-out that lasts until a little after 600, and the fade-in runs
    // until a little after 1100. The shots at 350 and 870 fall near the middle of each fade, and
    // the inputs at 300 and 800 fall inside them. The y at 1500 comes when blue is in charge
    // again.
    const auto r = run_probe(
        "shot time 95 before\n"
        "100 key s\n"
        "shot time 350 fading_out\n"
        "300 key z\n"  // during the fades: reach nobody
        "+0 buttondown left 5 5\n"
        "800 key w\n"
        "+0 buttonup left 5 5\n"
        "shot time 870 fading_in\n"
        "shot time 1400 after\n"
        "1500 key y\n"
        "1600 quit\n",
        {}, {{"FRAME_PROBE_MODE", "busy"}});
    ASSERT_TRUE(r.exited) << r.err;
    // The release of s was still queued when the screens changed: dropped.
    EXPECT_EQ(lines_starting(r, {"enter", "leave", "key", "event"}),
              (std::vector<std::string>{"enter red", "key red s", "leave red", "enter blue",
                                        "key blue y", "event blue " + std::to_string(SDL_KEYUP)}));
    // Neither screen is ticked while the overlays are in front.
    const auto t = ticks(r);
    // Zero means blue has not been seen yet, which works because its first tick comes long after
    // time 0.
    unsigned last_red = 0, first_blue = 0;
    for (const auto& k : t) {
        if (k.screen == "red") last_red = k.now;
        if (k.screen == "blue" && !first_blue) first_blue = k.now;
    }
    // The key is handled around 100, so red gets at most the frame at 110.
    EXPECT_LE(last_red, 110u);
    EXPECT_GE(first_blue, last_red + 1000);  // two fades of a little over 500 ms each
    EXPECT_LE(first_blue, last_red + 1040);

    const harness::Shot* before = r.shot("before");
    const harness::Shot* out = r.shot("fading_out");
    const harness::Shot* in = r.shot("fading_in");
    const harness::Shot* after = r.shot("after");
    ASSERT_TRUE(before && out && in && after);
    EXPECT_EQ(before->image.pixel(512, 384), 0xFF0000FFu);
    const uint32_t mid_out = out->image.pixel(512, 384);
    // The shade depends on the exact frame the shot hits, so a range is checked: half of 255 is
    // about 127, well inside it.
    EXPECT_GT(red_of(mid_out), 60);
    EXPECT_LT(red_of(mid_out), 200);  // red under a half-dark veil
    const uint32_t mid_in = in->image.pixel(512, 384);
    // No red at all shows that the screens were exchanged while the picture was black.
    EXPECT_EQ(red_of(mid_in), 0);
    EXPECT_GT(blue_of(mid_in), 60);
    EXPECT_LT(blue_of(mid_in), 230);  // blue coming out of black
    EXPECT_EQ(after->image.pixel(10, 10), 0x0000FFFFu);
}

TEST(FrameLoopRun, WithoutEffectsTheSwitchIsImmediate) {
    // The key 0 asks for the switch without fades. The y just 100 ms later proves it: during a
    // fade it would have been dropped.
    const auto r = run_probe("100 key 0\n200 key y\n300 quit\n");
    ASSERT_TRUE(r.exited) << r.err;
    EXPECT_EQ(lines_starting(r, {"enter", "leave", "key"}),
              (std::vector<std::string>{"enter red", "key red 0", "leave red", "enter blue",
                                        "key blue y"}));
}

TEST(FrameLoopRun, AnUnchangedScreenIsNotPresentedAgain) {
    const auto r = run_probe("1000 quit\n");
    ASSERT_TRUE(r.exited) << r.err;
    ASSERT_GE(r.frames.size(), 1u);
    // The first frame draws the whole screen; nothing changes after it.
    EXPECT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0].call, "SDL_UpdateRects");
    // The areas are added up so that the test does not depend on how the screen is divided into
    // rectangles.
    int area = 0;
    for (const auto& rect : r.frames[0].rects) area += rect.w * rect.h;
    EXPECT_EQ(area, 1024 * 768);
}

TEST(FrameLoopRun, MarkingModeFlipsTheWholeScreenEveryFrame) {
    const auto r = run_probe("shot frame 1 first\n200 quit\n", {"-R"});
    ASSERT_TRUE(r.exited) << r.err;
    // Nothing on this screen changes, yet about 20 frames in 200 ms are presented, where the
    // normal mode presents one.
    ASSERT_GT(r.frames.size(), 10u);
    for (const auto& f : r.frames) EXPECT_EQ(f.call, "SDL_Flip");
    const harness::Shot* first = r.shot("first");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->image.pixel(0, 0), 0xFF0000FFu);  // the red outline of the dirty rectangle
}

TEST(FrameLoopRun, WhileIconifiedNoFrameRunsUntilAnEventArrives) {
    // A loss of the "active" state is how SDL reports a minimised window. The loop then waits for
    // events instead of running a frame every 10 ms.
    const auto r = run_probe("100 active 0 active\n5000 keydown q\n5050 keydown w\n5100 quit\n");
    ASSERT_TRUE(r.exited) << r.err;
    const auto t = ticks(r);
    bool gap = false;
    std::vector<unsigned> after_iconified;
    for (size_t i = 1; i < t.size(); ++i) {
        // The limit of 120 leaves the loop a frame or two to take in the event sent at 100.
        EXPECT_FALSE(t[i].now > 120 && t[i].now < 5000) << t[i].now;
        if (t[i].now > 120) after_iconified.push_back(t[i].now);
        if (t[i - 1].now <= 120 && t[i].now >= 5000) {
            gap = true;
            EXPECT_EQ(t[i].dt, t[i].now - t[i - 1].now);  // the frame after the wait covers it
        }
    }
    EXPECT_TRUE(gap);
    // One frame per batch of events: the drain that emptied the queue blocks
    // again in the next one.
    EXPECT_EQ(after_iconified, (std::vector<unsigned>{5000, 5050}));
    EXPECT_EQ(lines_starting(r, {"deactivated"}).size(), 1u);
}

TEST(FrameLoopRun, AnExposeRedrawsTheWholeScreen) {
    // The screen is still, so without the expose there would be a single frame. The second one has
    // to cover the full area again, because the window's content may be lost.
    const auto r = run_probe("500 expose\n1000 quit\n");
    ASSERT_TRUE(r.exited) << r.err;
    ASSERT_EQ(r.frames.size(), 2u);  // the first frame, and the one after the expose
    EXPECT_GE(r.frames[1].ticks, 500u);
    int area = 0;
    for (const auto& rect : r.frames[1].rects) area += rect.w * rect.h;
    EXPECT_EQ(area, 1024 * 768);
    EXPECT_TRUE(lines_starting(r, {"event"}).empty());  // not given to the screen
}

TEST(FrameLoopRun, AQuitDuringAFadeEndsTheRunWithoutHandingOver) {
    // The screens are exchanged between the two fades, a little after 600. A quit at 300 therefore
    // finds red still entered and not left, while at 800 blue has already taken over. In both
    // cases nothing more is called on the screens, but the saving still takes place.
    const struct {
        const char* quit_at;
        std::vector<std::string> calls;
    } cases[] = {
        {"300", {"enter red", "key red s"}},                             // fading out
        {"800", {"enter red", "key red s", "leave red", "enter blue"}},  // fading in
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quit_at);
        const auto r = run_probe(std::string("100 key s\n") + c.quit_at + " quit\n");
        ASSERT_TRUE(r.exited) << r.err;
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(lines_starting(r, {"enter", "leave", "key"}), c.calls);
        EXPECT_EQ(lines_starting(r, {"saved", "exit"}),
                  (std::vector<std::string>{"saved", "exit 0"}));
    }
}

TEST(FrameLoopRun, AMissingImageEndsTheRunThroughTheNormalShutDown) {
    const auto r = run_probe("1000 quit\n", {}, {{"FRAME_PROBE_MODE", "missing"}});
    ASSERT_TRUE(r.exited) << r.err;
    EXPECT_EQ(r.exit_code, 1);
    // rfind() starting at position 0 can match just there, which makes it a test for the beginning
    // of the text. What follows the file name is not compared.
    EXPECT_EQ(r.err.rfind("frame probe: cannot open image file \".i/no/such/image.png\"", 0), 0u)
        << r.err;
    // The failure comes after the start-up, so the state is saved as on a normal quit and only the
    // exit status differs.
    EXPECT_EQ(lines_starting(r, {"saved", "exit"}), (std::vector<std::string>{"saved", "exit 1"}));
}

// What the program cannot start without ends it with one line on stderr,
// named after the application, and a non-zero status; nothing is saved.
TEST(FrameLoopRun, WhatTheStartUpCannotHaveIsSaidOnceAndEndsTheRun) {
    // The rows follow the order of the start-up: the resource folder is entered, the saved files
    // are read, SDL starts and the window opens. That is why the first row alone expects no "read"
    // line.
    const struct {
        const char* what;
        std::string script;
        std::map<std::string, std::string> env;
        const char* said;
        bool read;  // the saved files had been read
    } cases[] = {
        {"no resource folder",
         "100 quit\n",
         {{"FRAME_PROBE_MODE", "no-bundle"}},
         "frame probe: cannot enter its resource folder \"no such bundle/Contents\": ",
         false},
        {"no video driver",
         "100 quit\n",
         {{"SDL_VIDEODRIVER", "no-such-driver"}},
         "frame probe: SDL could not start: ",
         true},
        {"no window",
         "refuse-video-mode\n100 quit\n",
         {},
         "frame probe: the 1024 x 768 window could not be opened: ",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = run_probe(c.script, {}, c.env);
        ASSERT_TRUE(r.exited) << r.err;
        EXPECT_NE(r.exit_code, 0);
        const std::vector<std::string> said = lines_of(r.err);
        ASSERT_EQ(said.size(), 1u) << r.err;
        EXPECT_EQ(said[0].rfind(c.said, 0), 0u) << said[0];
        // The fixed part ends where the system's own reason begins. Its wording varies, so just
        // its presence is checked.
        EXPECT_GT(said[0].size(), std::string(c.said).size()) << "the reason is given";
        EXPECT_EQ(lines_starting(r, {"read"}).size(), c.read ? 1u : 0u);
        EXPECT_EQ(lines_starting(r, {"saved", "exit"}), (std::vector<std::string>{"exit 1"}));
        EXPECT_TRUE(r.frames.empty());
    }
}

TEST(FrameLoopRun, TheWindowFollowsTheSavedChoiceTheCommandLineAndTheDesktop) {
    // -f and -w override the saved choice. Given together, -f sets the choice that is kept while
    // -w still opens a window, hence option 1 with fullscreen 0. A wide desktop turns both off,
    // even against -f: 1400 / 1000 = 1.4 is wide, 1280 / 1024 = 1.25 is not.
    const struct {
        std::vector<std::string> args;
        bool saved_fullscreen;
        const char* desktop;
        const char* window;  // the choice kept, then the mode opened
    } cases[] = {
        {{}, false, "", "window option 0 fullscreen 0"},
        {{}, true, "", "window option 1 fullscreen 1"},
        {{"-f"}, false, "", "window option 1 fullscreen 1"},
        {{"-w"}, true, "", "window option 0 fullscreen 0"},
        {{"-w", "-f"}, false, "", "window option 1 fullscreen 0"},
        {{}, true, "desktop 1280 1024", "window option 1 fullscreen 1"},
        {{}, true, "desktop 1400 1000", "window option 0 fullscreen 0"},
        {{"-f"}, true, "desktop 1680 1050", "window option 0 fullscreen 0"},
    };
    for (const auto& c : cases) {
        std::string label =
            std::string(c.desktop) + (c.saved_fullscreen ? " saved full screen" : "");
        for (const std::string& a : c.args) label += " " + a;
        SCOPED_TRACE(label);
        std::map<std::string, std::string> env;
        if (c.saved_fullscreen) env["FRAME_PROBE_MODE"] = "saved-fullscreen";
        // A row without a desktop line leaves a blank first line in the script.
        const auto r = run_probe(std::string(c.desktop) + "\n100 quit\n", c.args, env);
        ASSERT_TRUE(r.exited) << r.err;
        EXPECT_EQ(lines_starting(r, {"window"}), std::vector<std::string>{c.window});
    }
}

TEST(FrameLoopRun, TheCommandLineDecidesAudioAndSignalHandlers) {
    // The mixer's rate, sample format and channel count: 22050 Hz, signed 16-bit big-endian,
    // stereo. With -A all three read 0.
    const std::string opened = "audio 1 mixer 22050 " + std::to_string(AUDIO_S16MSB) + " 2";
    const struct {
        std::vector<std::string> args;
        std::string audio;
        // The parachute is SDL's set of handlers for fatal signals. -P leaves it out,
        // independently of -A.
        const char* parachute;
    } cases[] = {
        {{}, opened, "parachute 1"},
        {{"-A"}, "audio 0 mixer 0 0 0", "parachute 1"},  // no subsystem, no mixer
        {{"-P"}, opened, "parachute 0"},
        {{"-A", "-P"}, "audio 0 mixer 0 0 0", "parachute 0"},
    };
    for (const auto& c : cases) {
        std::string label;
        for (const std::string& a : c.args) label += a + " ";
        SCOPED_TRACE(label);
        const auto r = run_probe("100 quit\n", c.args);
        ASSERT_TRUE(r.exited) << r.err;
        EXPECT_EQ(lines_starting(r, {"audio"}), std::vector<std::string>{c.audio});
        EXPECT_EQ(lines_starting(r, {"parachute"}), std::vector<std::string>{c.parachute});
    }
}

// After the first frame only the cell under the moving marker in the top
// left corner changes: the one rectangle presented is that cell, whose size
// shows the grid that was used.
harness::Rect changed_cell(const harness::Result& r) {
    // A run with too few frames, or with more than one changed rectangle, gives an empty
    // rectangle. It equals none of the expected cells, so the test fails instead of reading past
    // the end.
    if (r.frames.size() < 3 || r.frames[1].rects.size() != 1) return harness::Rect{};
    return r.frames[1].rects[0];
}

TEST(FrameLoopRun, AGridCountSplitsTheScreenIntoItsCells) {
    // A count of n gives cells of 1024 / n by 768 / n: 4 makes 256 x 192, and the default of 128 x
    // 96 is a count of 8. The row with 0x2 shows that hexadecimal is accepted.
    const struct {
        std::vector<std::string> args;
        harness::Rect cell;
    } cases[] = {
        {{}, {0, 0, 128, 96}},
        {{"-r", "4"}, {0, 0, 256, 192}},
        {{"-r", "0x2"}, {0, 0, 512, 384}},
        {{"-r", "1"}, {0, 0, 1024, 768}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "default" : c.args[1]);
        const auto r = run_probe("100 quit\n", c.args, {{"FRAME_PROBE_MODE", "busy"}});
        ASSERT_TRUE(r.exited) << r.err;
        // changed_cell() needs three frames, so a short run is reported here first.
        ASSERT_GE(r.frames.size(), 3u);
        // The first frame draws everything.
        int area = 0;
        for (const auto& rect : r.frames[0].rects) area += rect.w * rect.h;
        EXPECT_EQ(area, 1024 * 768);
        EXPECT_EQ(changed_cell(r), c.cell);
        EXPECT_EQ(r.frames[1].rects.size(), 1u);
    }
}

TEST(FrameLoopRun, ABadGridCountIsReportedAndTheDefaultUsed) {
    // 7 does not divide 1024 evenly, and 1025 is more than the screen's width in pixels. Reading
    // "8x" as 8 would give the same cells as the default, so for that row the message on stderr is
    // what shows it was refused.
    for (const char* count : {"7", "0", "-8", "1025", "8x"}) {
        SCOPED_TRACE(count);
        const auto r = run_probe("100 quit\n", {"-r", count}, {{"FRAME_PROBE_MODE", "busy"}});
        ASSERT_TRUE(r.exited) << r.err;
        EXPECT_EQ(r.exit_code, 0);
        // The message has to quote the count as it was typed, and the run still goes on to a
        // normal exit.
        EXPECT_NE(r.err.find(std::string("-r ") + count), std::string::npos) << r.err;
        EXPECT_EQ(changed_cell(r), (harness::Rect{0, 0, 128, 96}));
    }
}

}  // namespace
