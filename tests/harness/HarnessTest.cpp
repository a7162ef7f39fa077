// The harness over its probe program: the clock moves only by sleeps and
// frames, scripted input arrives at its virtual time with the state SDL
// would show, the home folder is the run's own, and saved images hold what
// was drawn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/EnvGuard.h"
#include "tests/harness/Harness.h"

namespace {

// Every option not set here keeps its default: the user is "player", the home folder starts
// without files and the program starts in the caller's directory. Tests that need another user,
// home files, a working directory or a watcher fill in a harness::Options themselves.
harness::Result run_probe(const std::vector<std::string>& args, const std::string& script,
                          int timeout_ms = 60000) {
    harness::Options o;
    o.program = HARNESS_PROBE;
    o.args = args;
    o.script = script;
    o.timeout_ms = timeout_ms;
    return harness::run(o);
}

// The probe's output lines that begin with the word, in order.
std::vector<std::string> lines(const std::string& out, const std::string& word) {
    std::vector<std::string> found;
    std::istringstream in(out);
    // Calling rfind with position 0 can match only at the start of the line, so this is a prefix
    // test. The added space keeps a word from matching a longer one that begins with it, and a
    // line holding the word alone is not found either.
    for (std::string line; std::getline(in, line);)
        if (line.rfind(word + " ", 0) == 0) found.push_back(line);
    return found;
}

// Anything on stderr counts as a failure, so the probe has to stay silent there on a normal run.
// The checks are EXPECTs and let the caller go on; their failures name these lines, which is why
// callers with several cases set a SCOPED_TRACE first.
void expect_clean_exit(const harness::Result& r) {
    EXPECT_FALSE(r.timed_out);
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
}

std::vector<uint32_t> frame_ticks(const harness::Result& r) {
    std::vector<uint32_t> t;
    for (const harness::Frame& f : r.frames) t.push_back(f.ticks);
    return t;
}

// The probe prints two readings of the tick count on one line, and the test wants them equal. With
// start-ticks the first reading is already the script's number rather than 0.
TEST(HarnessClock, StandsStillWhileTheProgramWorks) {
    struct Case {
        const char* script;
        const char* expected;
    } const cases[] = {
        {"", "ticks 0 0"},
        {"start-ticks 123456", "ticks 123456 123456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const harness::Result r = run_probe({"--frames=1"}, c.script);
        expect_clean_exit(r);
        EXPECT_EQ(lines(r.out, "ticks"), std::vector<std::string>{c.expected});
    }
}

TEST(HarnessClock, MovesByEachSleepAndTheFrameCost) {
    // The probe aims at a frame every 10 ms and sleeps only for what is left. With a frame cost of
    // 3, the frame at 10 leaves the clock at 13, so the next sleep is 7 and the frame falls on 20.
    // With a cost of 25, the clock reads 35 after the first frame and the next one is already
    // late, so no sleep follows the first and the frames come 25 apart.
    struct Case {
        const char* sleep;
        uint32_t frame_ms;
        std::vector<uint32_t> frames;
        std::vector<uint64_t> sleeps_ms;
    } const cases[] = {
        {"delay", 0, {10, 20, 30, 40, 50}, {10, 10, 10, 10, 10}},
        {"usleep", 0, {10, 20, 30, 40, 50}, {10, 10, 10, 10, 10}},
        {"nanosleep", 0, {10, 20, 30, 40, 50}, {10, 10, 10, 10, 10}},
        {"delay", 3, {10, 20, 30, 40, 50}, {10, 7, 7, 7, 7}},
        {"nanosleep", 25, {10, 35, 60, 85, 110}, {10}},
    };
    // Maps the probe's --sleep word to the function name that the log records for it. A new sleep
    // kind among the cases needs an entry here too, or at() throws.
    const std::map<std::string, std::string> call = {
        {"delay", "SDL_Delay"}, {"usleep", "usleep"}, {"nanosleep", "nanosleep"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sleep) + " frame-ms " + std::to_string(c.frame_ms));
        const harness::Result r = run_probe({"--frames=5", std::string("--sleep=") + c.sleep},
                                            "frame-ms " + std::to_string(c.frame_ms));
        expect_clean_exit(r);
        EXPECT_EQ(frame_ticks(r), c.frames);
        std::vector<uint64_t> sleeps;
        for (const auto& s : r.entries("sleep")) {
            EXPECT_EQ(s.at(1), call.at(c.sleep));
            // The log gives the length in nanoseconds, so 10 ms stands there as 10000000. The
            // division drops any fraction, and the remainder check that follows keeps a sleep of
            // 10.4 ms from passing as 10.
            sleeps.push_back(std::stoull(s.at(2)) / 1000000);
            EXPECT_EQ(std::stoull(s.at(2)) % 1000000, 0u);
        }
        EXPECT_EQ(sleeps, c.sleeps_ms);
        // The last frame's cost is still charged after its tick is recorded, so the program ends
        // later than its last frame: 50 + 3 = 53 in the fourth case and 110 + 25 = 135 in the
        // fifth.
        const uint32_t end = c.frames.back() + c.frame_ms;
        EXPECT_EQ(lines(r.out, "end"), std::vector<std::string>{"end " + std::to_string(end)});
    }
}

// SDL's audio thread sleeps between buffers; those sleeps are real, so only
// the main thread's sleeps show in the clock and the log.
TEST(HarnessClock, OtherThreadsDoNotMoveIt) {
    const harness::Result r = run_probe({"--audio", "--frames=20"}, "");
    expect_clean_exit(r);
    EXPECT_EQ(lines(r.out, "audio"), std::vector<std::string>{"audio played 0"});
    EXPECT_EQ(lines(r.out, "ticks"), std::vector<std::string>{"ticks 0 0"});
    // One sleep of 10 ms per frame gives 20 entries and a last frame at 200. A sleep of the audio
    // thread that leaked into the log would raise the count, and one that moved the clock would
    // push that frame past 200.
    EXPECT_EQ(r.entries("sleep").size(), 20u);
    // An ASSERT, because back() on an empty vector is undefined.
    ASSERT_EQ(r.frames.size(), 20u);
    EXPECT_EQ(r.frames.back().ticks, 200u);
}

TEST(HarnessClock, WrapsLikeSdlsTickCount) {
    // The start lies 6 below 2^32. The first 10 ms sleep reaches 4294967300, which is 4 once
    // 4294967296 is taken off, and the later frames go on from there in steps of 10.
    const harness::Result r = run_probe({"--frames=3"}, "start-ticks 4294967290");
    expect_clean_exit(r);
    EXPECT_EQ(frame_ticks(r), (std::vector<uint32_t>{4, 14, 24}));
}

// An hour of sleep would outlast the timeout many times over if it were real.
TEST(HarnessClock, LongSleepsReturnAtOnce) {
    // The virtual sleep is 3600000 ms against a real timeout of 60000 ms, so a sleep function that
    // really slept would end in a kill and fail expect_clean_exit. Each of the three functions is
    // tried by itself, since a program may call any of them.
    for (const char* sleep : {"delay", "usleep", "nanosleep"}) {
        SCOPED_TRACE(sleep);
        const harness::Result r = run_probe(
            {"--frames=1", "--long-sleep=3600000", std::string("--sleep=") + sleep}, "", 60000);
        expect_clean_exit(r);
        EXPECT_EQ(lines(r.out, "slept"), std::vector<std::string>{"slept 3600000"});
    }
}

TEST(HarnessClock, EpochMakesTheWallClockFollowTheVirtualOne) {
    const harness::Result r = run_probe({"--frames=1", "--long-sleep=2500"}, "epoch 1000000");
    expect_clean_exit(r);
    // Each line holds the second twice, as read through two calls, and then the microseconds. The
    // 2500 ms sleep adds 2 whole seconds and leaves 500 ms, shown as 500000.
    EXPECT_EQ(lines(r.out, "wall"),
              (std::vector<std::string>{"wall 1000000 1000000 0", "wall 1000002 1000002 500000"}));
}

// A program seeded from time() replays only if every run starts at a known
// second: the script's own epoch when it gives one, a fixed one otherwise.
TEST(HarnessClock, EveryRunHasAFixedEpochUnlessItsScriptGivesOne) {
    // These scripts try the ways an epoch line can be present, absent or only seem present. An
    // epoch inside a comment does not count, while indentation, a hexadecimal number (0x100 is
    // 256) and a trailing comment are accepted. Where the script lacks a final line end, the
    // default epoch must still land on a line of its own and not run into "frame-ms 3".
    struct Case {
        const char* script;
        long long epoch;
    } const cases[] = {
        {"", harness::default_epoch},
        {"frame-ms 3", harness::default_epoch},  // no line end after the last line
        {"# epoch 5\n", harness::default_epoch},
        {"epoch 1000000\n", 1000000},
        {"frame-ms 3\n  epoch 0x100  # hex\n", 256},
        {"epoch 7\nepoch 9\n", 9},  // the last one, as the library takes it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const harness::Result r = run_probe({"--frames=1", "--long-sleep=2500"}, c.script);
        expect_clean_exit(r);
        // This is the epoch as the harness reports it, while the "wall" lines below show what the
        // program saw. Both are compared with the same number so that the two readings of a script
        // cannot drift apart.
        EXPECT_EQ(r.epoch, c.epoch);
        const std::string e = std::to_string(c.epoch);
        EXPECT_EQ(lines(r.out, "wall"),
                  (std::vector<std::string>{"wall " + e + " " + e + " 0",
                                            "wall " + std::to_string(c.epoch + 2) + " " +
                                                std::to_string(c.epoch + 2) + " 500000"}));
    }
}

// A failure message built from the result tells how to replay the run.
TEST(HarnessResult, DescribesHowTheRunEndedAndItsEpoch) {
    // With nothing on stderr the description is one fixed sentence, so it can be compared whole.
    // The faulty run below is searched for parts instead.
    const harness::Result clean = run_probe({"--frames=1"}, "epoch 1234\n");
    EXPECT_EQ(clean.describe(), "exited with status 0; script line to replay: epoch 1234");
    // The fixed epoch is added after the script's own lines, which keep
    // their numbers.
    const harness::Result faulty = run_probe({"--frames=1"}, "frame-ms 3\nbogus");
    // 97 is the status of a run stopped by a fault in its script; the HarnessScript test expects
    // it for every faulty script.
    EXPECT_EQ(faulty.exit_code, 97);
    EXPECT_NE(faulty.err.find("line 2"), std::string::npos) << faulty.err;
    EXPECT_NE(faulty.describe().find("exited with status 97"), std::string::npos);
    EXPECT_NE(faulty.describe().find("epoch " + std::to_string(harness::default_epoch)),
              std::string::npos);
    // What the program said last is part of it.
    EXPECT_NE(faulty.describe().find(faulty.err), std::string::npos);
    // Searching for an empty string always succeeds, so the check above means something only if
    // stderr held text.
    EXPECT_NE(faulty.err, "");
}

TEST(HarnessEvents, ArriveAtTheirVirtualTimesInScriptOrder) {
    // The probe looks for events every 10 ms, so one due at 105 shows up at 110, and one due at
    // 301 at 310. A time with a plus counts from the previous line's time, not from its delivery:
    // +31 after 200 is due at 231 and arrives at 240. "key" makes a press and a release in one
    // line. The quit at 400 ends the program before the last key is due.
    const harness::Result r = run_probe({"--unicode"},
                                        "105 key r mod=lshift\n"
                                        "110 keydown kp_enter\n"
                                        "+0 keydown a unicode=0x20AC\n"
                                        "+0 keyup a\n"
                                        "200 motion 10 20\n"
                                        "+0 buttondown left 10 20\n"
                                        "+31 buttonup 1 11 21\n"
                                        "300 active 0 input|active\n"
                                        "301 expose\n"
                                        "400 quit\n"
                                        "500 key g\n");
    expect_clean_exit(r);
    // A key press shows its key code, modifiers and character: r with shift gives 82, the code of
    // R, and 0x20AC reads 8364 in decimal. Releases carry character 0. In the active event, input
    // (2) and active (4) add up to 6.
    EXPECT_EQ(lines(r.out, "event"), (std::vector<std::string>{
                                         "event 110 keydown 114 1 82",
                                         "event 110 keyup 114 1 0",
                                         "event 110 keydown 271 0 13",
                                         "event 110 keydown 97 0 8364",
                                         "event 110 keyup 97 0 0",
                                         "event 200 motion 10 20 10 20 0",
                                         "event 200 buttondown 1 10 20",
                                         "event 240 buttonup 1 11 21",
                                         "event 300 active 0 6",
                                         "event 310 expose",
                                         "event 400 quit",
                                     }));
    EXPECT_EQ(lines(r.out, "end"), std::vector<std::string>{"end 400"});
    // The log names the script line of each event that entered the queue.
    std::vector<std::string> logged;
    for (const auto& e : r.entries("event")) logged.push_back(e.at(0) + ":" + e.at(1));
    EXPECT_EQ(logged,
              (std::vector<std::string>{"110:1", "110:1", "110:2", "110:3", "110:4", "200:5",
                                        "200:6", "240:7", "300:8", "310:9", "400:10"}));
}

TEST(HarnessEvents, CharactersAreLeftOutWithoutUnicodeTranslation) {
    // No --unicode here, so the press of r carries 0 where the translated character would be,
    // while its key code 114 is unchanged.
    const harness::Result r = run_probe({}, "10 keydown r\n20 quit\n");
    expect_clean_exit(r);
    EXPECT_EQ(lines(r.out, "event"),
              (std::vector<std::string>{"event 10 keydown 114 0 0", "event 20 quit"}));
}

TEST(HarnessEvents, BlockingWaitJumpsTheClockToTheNextEvent) {
    const harness::Result r = run_probe({"--wait"}, "5000 key a\n7000 quit\n");
    expect_clean_exit(r);
    EXPECT_EQ(lines(r.out, "event"),
              (std::vector<std::string>{"event 5000 keydown 97 0 0", "event 5000 keyup 97 0 0",
                                        "event 7000 quit"}));
    const auto waits = r.entries("wait");
    // Two waits serve three events: the press and the release of a fall due together at 5000, so
    // the second is taken without waiting. Each entry holds the tick the wait began at and the
    // tick it jumped to.
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(waits[0], (std::vector<std::string>{"0", "5000"}));
    EXPECT_EQ(waits[1], (std::vector<std::string>{"5000", "7000"}));
}

TEST(HarnessEvents, IgnoredEventsStillMoveTheMouse) {
    const harness::Result r =
        run_probe({"--ignore-motion"}, "50 motion 10 20\n60 buttondown right 12 22\n70 quit\n");
    expect_clean_exit(r);
    EXPECT_EQ(lines(r.out, "event"),
              (std::vector<std::string>{"event 60 buttondown 3 12 22", "event 70 quit"}));
    // The position at 50 changes although the program never receives that motion event. The last
    // number is the mask of held buttons, in which right, button 3, is bit 2 and so shows as 4.
    EXPECT_EQ(lines(r.out, "mouse"),
              (std::vector<std::string>{"mouse 0 0 0 0", "mouse 50 10 20 0", "mouse 60 12 22 4"}));
    const auto events = r.entries("event");
    ASSERT_FALSE(events.empty());
    // An event that the program has switched off is still logged at its time and with its script
    // line, with "ignored" as an extra field at the end.
    EXPECT_EQ(events[0], (std::vector<std::string>{"50", "1", "motion", "ignored"}));
}

TEST(HarnessMouse, StateFollowsTheScript) {
    const harness::Result r = run_probe({},
                                        "20 motion 5 6\n"
                                        "40 buttondown right 7 8\n"
                                        "60 buttondown left 7 8\n"
                                        "80 buttonup right 7 8\n"
                                        "100 motion 10 10\n"
                                        "120 buttonup left 10 10\n"
                                        "130 quit\n");
    expect_clean_exit(r);
    // In the mask left is 1 and right is 4, so both held give 5, and releasing right leaves 1. The
    // event at index 4 is the motion at 100: from 7,8 to 10,10 is a move of 3 and 2, with left
    // still held.
    EXPECT_EQ(lines(r.out, "mouse"),
              (std::vector<std::string>{"mouse 0 0 0 0", "mouse 20 5 6 0", "mouse 40 7 8 4",
                                        "mouse 60 7 8 5", "mouse 80 7 8 1", "mouse 100 10 10 1",
                                        "mouse 120 10 10 0"}));
    // Motion events carry the relative move and the buttons held.
    EXPECT_EQ(lines(r.out, "event")[4], "event 100 motion 10 10 3 2 1");
}

TEST(HarnessMouse, WarpMovesTheReportedPosition) {
    const harness::Result r = run_probe({"--warp=30,40"}, "10 quit\n");
    expect_clean_exit(r);
    // The script moves nothing, so the one position reported comes from the warp, and it is
    // already in place at tick 0.
    EXPECT_EQ(lines(r.out, "mouse"), std::vector<std::string>{"mouse 0 30 40 0"});
}

TEST(HarnessAppState, StartsFromTheScriptAndFollowsActiveEvents) {
    const harness::Result r = run_probe({},
                                        "appstate mouse|active\n"
                                        "100 active 1 input\n"
                                        "200 active 0 active|input\n"
                                        "300 active 1 4\n"
                                        "400 quit\n");
    expect_clean_exit(r);
    // The flags are mouse 1, input 2 and active 4. The script starts with 1 + 4 = 5; gaining input
    // makes 7; losing active and input leaves 1; gaining 4, given as a plain number, makes 5
    // again.
    EXPECT_EQ(lines(r.out, "app"),
              (std::vector<std::string>{"app 0 5", "app 100 7", "app 200 1", "app 300 5"}));
}

TEST(HarnessDesktop, ReportsTheScriptsSizeUntilTheFirstMode) {
    const struct {
        const char* script;
        const char* desktop;
    } cases[] = {
        {"", "desktop 0 0"},
        {"desktop 1680 1050\n", "desktop 1680 1050"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const harness::Result r = run_probe({"--frames=1"}, c.script);
        expect_clean_exit(r);
        EXPECT_EQ(lines(r.out, "desktop"), std::vector<std::string>{c.desktop});
        // Once the probe has set its mode, the reported size is that of its own 64 by 48 screen,
        // whatever the script gave as the desktop.
        EXPECT_EQ(lines(r.out, "video"), std::vector<std::string>{"video 64 48"});
    }
}

TEST(HarnessHome, IsAFreshTemporaryFolderPerRun) {
    harness::Options o;
    o.program = HARNESS_PROBE;
    o.args = {"--frames=1"};
    o.user = "tess";
    o.home_files = {{"probe/seed.txt", "carrot\n"}};
    // The same options run twice, so whatever the first run left behind would show in the second.
    // Both must see the seed file, end with a single visit recorded and have used different
    // folders.
    const harness::Result first = harness::run(o);
    const harness::Result second = harness::run(o);
    for (const harness::Result* r : {&first, &second}) {
        expect_clean_exit(*r);
        EXPECT_EQ(lines(r->out, "home"), std::vector<std::string>{"home " + r->home + " tess"});
        EXPECT_EQ(lines(r->out, "seed"), std::vector<std::string>{"seed carrot"});
        EXPECT_EQ(r->home_files,
                  (std::map<std::string, std::string>{{"probe/seed.txt", "carrot\n"},
                                                      {"probe/visits.txt", "visit by tess\n"}}));
        // The folder is already gone when run() returns. Its files can be checked only through
        // home_files, and r->home is no more than the path it had.
        EXPECT_FALSE(std::filesystem::exists(r->home));
    }
    EXPECT_NE(first.home, second.home);
    // getenv returns null when HOME is unset, and a std::string cannot be compared with a null
    // pointer, hence the empty string as a fallback.
    const char* real_home = std::getenv("HOME");
    EXPECT_NE(first.home, real_home ? real_home : "");
}

TEST(HarnessHome, HidesTheUsersOwnFolders) {
    const char* const folders[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME",
                                   "XDG_CACHE_HOME"};
    test::EnvGuard data(folders[0]), config(folders[1]), state(folders[2]), cache(folders[3]);
    // The variables are set in the test's own environment, which a child process would normally
    // inherit. The "(unset)" lines expected below therefore show that run() withheld them.
    for (test::EnvGuard* guard : {&data, &config, &state, &cache}) guard->set("/the-real-user");
    harness::Options o;
    o.program = HARNESS_PROBE;
    o.args = {"--frames=1"};
    const harness::Result hidden = harness::run(o);
    expect_clean_exit(hidden);
    std::vector<std::string> expected{"env HOME " + hidden.home};
    for (const char* name : folders) expected.push_back(std::string("env ") + name + " (unset)");
    EXPECT_EQ(lines(hidden.out, "env"), expected);

    // A test may still name a folder of its own.
    o.env = {{"XDG_DATA_HOME", "/chosen/data"}};
    const harness::Result chosen = harness::run(o);
    expect_clean_exit(chosen);
    expected = {"env HOME " + chosen.home};
    for (const char* name : folders) expected.push_back(std::string("env ") + name + " (unset)");
    // Index 0 is the HOME line and the folders follow in array order, so index 1 is XDG_DATA_HOME.
    // Reordering the folders array would break this.
    expected[1] = "env XDG_DATA_HOME /chosen/data";
    EXPECT_EQ(lines(chosen.out, "env"), expected);
}

TEST(HarnessShots, HoldTheDrawnPixels) {
    // A shot by time is taken from the first frame at or after that time. "red" asks for 110 and
    // gets frame 11 at exactly 110, which already shows the key that arrived in that pass. "click"
    // asks for 205 and gets frame 21 at 210.
    const harness::Result r = run_probe({},
                                        "shot frame 1 blank\n"
                                        "105 key r\n"
                                        "shot time 110 red\n"
                                        "200 buttondown left 40 30\n"
                                        "shot time 205 click\n"
                                        "250 key g\n"
                                        "260 quit\n");
    expect_clean_exit(r);
    const uint32_t background = 0x203040FF, red = 0xFF0000FF, white = 0xFFFFFFFF;
    const harness::Shot* blank = r.shot("blank");
    const harness::Shot* with_red = r.shot("red");
    const harness::Shot* click = r.shot("click");
    // shot() gives a pointer, null for a name that was not saved, so the test must stop here
    // before the pointers are used.
    ASSERT_TRUE(blank && with_red && click);
    EXPECT_EQ(blank->frame, 1u);
    EXPECT_EQ(blank->ticks, 10u);
    EXPECT_EQ(with_red->frame, 11u);
    EXPECT_EQ(with_red->ticks, 110u);
    EXPECT_EQ(click->frame, 21u);
    EXPECT_EQ(click->ticks, 210u);
    for (const harness::Shot* s : {blank, with_red, click}) {
        ASSERT_EQ(s->image.width, 64);
        ASSERT_EQ(s->image.height, 48);
    }
    // The right and bottom edges are exclusive: a square at 8 with width 16 covers 8 to 23.
    auto in = [](int x, int y, int left, int top, int w, int h) {
        return x >= left && x < left + w && y >= top && y < top + h;
    };
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            const bool square = in(x, y, 8, 8, 16, 16), dot = in(x, y, 40, 30, 4, 4);
            // ASSERT ends the test at the first wrong pixel. With EXPECT, a wrong background could
            // report thousands of failures.
            ASSERT_EQ(blank->image.pixel(x, y), background);
            ASSERT_EQ(with_red->image.pixel(x, y), square ? red : background);
            ASSERT_EQ(click->image.pixel(x, y), square ? red : dot ? white : background);
        }
    }
    // The frames log what the program presented.
    ASSERT_GE(r.frames.size(), 21u);
    // The vector counts from 0 but frame numbers from 1, so frames[10] is frame 11 at tick 110,
    // and frames[19] is frame 20 at tick 200, when the click arrived. frames[11] shows that
    // presenting an empty list of rectangles still counts as a frame.
    EXPECT_EQ(r.frames[0].call, "SDL_Flip");
    EXPECT_EQ(r.frames[0].rects, (std::vector<harness::Rect>{{0, 0, 64, 48}}));
    EXPECT_EQ(r.frames[10].call, "SDL_UpdateRects");
    EXPECT_EQ(r.frames[10].rects, (std::vector<harness::Rect>{{8, 8, 16, 16}}));
    EXPECT_EQ(r.frames[11].rects, std::vector<harness::Rect>{});
    EXPECT_EQ(r.frames[19].rects, (std::vector<harness::Rect>{{40, 30, 4, 4}}));
}

TEST(HarnessRun, ReportsExitStatusAndOutput) {
    // expect_clean_exit does not fit here, since both the status and the text on stderr are meant
    // to be there.
    const harness::Result r = run_probe({"--exit=3"}, "10 quit\n");
    EXPECT_FALSE(r.timed_out);
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.err, "probe: exit 3\n");
    EXPECT_EQ(lines(r.out, "end"), std::vector<std::string>{"end 10"});
}

TEST(HarnessRun, ReportsTheWorkingDirectoryTheProgramEndedIn) {
    const std::filesystem::path root =
        std::filesystem::canonical(std::filesystem::temp_directory_path()) /
        ("harness-cwd-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "a sub folder");
    const struct {
        std::vector<std::string> args;
        std::filesystem::path expected;
    } cases[] = {
        {{}, root},
        {{"--chdir=a sub folder"}, root / "a sub folder"},
        {{"--chdir=/"}, "/"},
    };
    for (const auto& c : cases) {
        harness::Options o;
        o.program = HARNESS_PROBE;
        o.args = c.args;
        // The frame limit ends the probe without a script; each case adds only its change of
        // directory. A relative one is taken from working_dir.
        o.args.push_back("--frames=1");
        o.working_dir = root.string();
        const harness::Result r = harness::run(o);
        expect_clean_exit(r);
        EXPECT_EQ(r.end_dir, c.expected.string());
    }
    // The checks in the loop are EXPECTs, so a failed one does not return early and this removal
    // is still reached.
    std::filesystem::remove_all(root);
}

TEST(HarnessRun, KillsAProgramThatWaitsForeverAtTheTimeout) {
    // The 1500 ms are real time. The script has no quit, so after the key the virtual clock stays
    // at 100 with nothing left to jump to, and only the timeout can end the run.
    const harness::Result r = run_probe({"--wait"}, "100 key a\n", 1500);
    EXPECT_TRUE(r.timed_out);
    EXPECT_FALSE(r.exited);
    EXPECT_EQ(r.signal, SIGKILL);
    EXPECT_EQ(r.entries("wait-forever"), std::vector<std::vector<std::string>>{{"100"}});
    // Output written before the timeout is kept.
    EXPECT_EQ(lines(r.out, "event").size(), 2u);
}

TEST(HarnessRun, AWatcherGetsTheRunningProgramAndItsHome) {
    harness::Options o;
    o.program = HARNESS_PROBE;
    o.args = {"--wait"};
    o.script = "100 key a\n";
    int watched_pid = 0;
    std::string watched_home;
    // run() calls this before it waits for the program, so both captured variables are set by the
    // time it returns. The kill may come before the probe has done anything, so nothing is
    // expected of its output.
    o.while_running = [&](int pid, const std::string& home) {
        watched_pid = pid;
        watched_home = home;
        kill(pid, SIGKILL);
    };
    const harness::Result r = harness::run(o);
    EXPECT_GT(watched_pid, 0);
    EXPECT_EQ(watched_home, r.home);
    // Killed by the watcher long before the timeout.
    EXPECT_FALSE(r.timed_out);
    EXPECT_FALSE(r.exited);
    EXPECT_EQ(r.signal, SIGKILL);
}

TEST(HarnessRun, AProgramThatCannotStartReportsStatus127) {
    harness::Options o;
    o.program = "/nonexistent/program";
    const harness::Result r = harness::run(o);
    // A program that cannot start is reported as an ordinary exit with a status, not as a signal
    // or a timeout.
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exit_code, 127);
}

TEST(HarnessScript, FaultsStopTheRunAndNameTheLine) {
    struct Case {
        const char* script;
        const char* where;
    } const cases[] = {
        {"100 jump", "line 1: unknown event"},
        {"# fine\n100 key", "line 2: a key event needs a key"},
        {"100 key nosuchkey", "line 1: a key event needs a key"},
        {"100 key a mod=hyper", "line 1: bad key argument"},
        {"200 quit\n100 quit", "line 2: event times must not decrease"},
        {"shot frame x", "line 1: shot needs"},
        {"frame-ms -1", "line 1: frame-ms needs one unsigned number"},
        {"100 buttondown sideways 1 2", "line 1: bad button"},
        {"100 motion 1", "line 1: motion needs X Y"},
        {"100 active 2 input", "line 1: active needs"},
        {"appstate focus", "line 1: appstate needs"},
        {"desktop 1680", "line 1: desktop needs"},
        {"desktop 0 768", "line 1: desktop needs"},
        {"soon quit", "line 1: expected a setting or a time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const harness::Result r = run_probe({"--frames=1"}, c.script);
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.exit_code, 97);
        EXPECT_NE(r.err.find(c.where), std::string::npos) << r.err;
        // With --frames=1 a good script would present one frame. None here means the whole script
        // is checked before the program gets to show anything.
        EXPECT_TRUE(r.frames.empty());
    }
}

}  // namespace
