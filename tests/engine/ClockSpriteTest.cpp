/*
 * Checks a clock that keeps milliseconds but shows minutes and seconds, and tells its listener
 * when the shown text changes. Time is either set directly or counted down by tick while running
 * is set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sprites/ClockSprite.h"

namespace {

struct Listener : ClockListener {
    void on_time_changed(ClockSprite* c) override { shown.push_back(c->text()); }
    std::vector<std::string> shown;
};

TEST(ClockSprite, StartsAtZero) {
    ClockSprite c;
    EXPECT_EQ(c.text(), "0:00");
    EXPECT_EQ(c.get_time(), 0u);
}

TEST(ClockSprite, ShowsWholeSecondsAndTellsOnlyWhenTheyChange) {
    ClockSprite c;
    Listener l;
    c.listener = &l;
    const struct {
        Uint32 ms;
        const char* text;
        size_t told;
    } steps[] = {
        {59999, "0:59", 1},  {60000, "1:00", 2},           {60500, "1:00", 2}, {2999, "0:02", 3},
        {179000, "2:59", 4}, {3600000 + 61000, "1:01", 5}, {0, "0:00", 6},
    };
    for (const auto& s : steps) {
        c.set_time(s.ms);
        EXPECT_EQ(c.get_time(), s.ms);
        EXPECT_EQ(c.text(), s.text) << s.ms;
        EXPECT_EQ(l.shown.size(), s.told) << s.ms;
    }
}

TEST(ClockSprite, ARunningClockStopsAtZeroAndTellsOnce) {
    ClockSprite c;
    Listener l;
    c.set_time(1500);
    // Attached after the time is set, so that first change is not recorded.
    c.listener = &l;
    c.running = 1;
    c.tick(0, 400);
    EXPECT_EQ(c.get_time(), 1100u);
    EXPECT_TRUE(l.shown.empty());
    // More time than the 1100 ms left must stop at 0 instead of wrapping the unsigned count.
    c.tick(0, 5000);
    EXPECT_EQ(c.get_time(), 0u);
    EXPECT_EQ(l.shown, (std::vector<std::string>{"0:00"}));
    c.tick(0, 10);
    c.tick(0, 10);
    EXPECT_EQ(l.shown.size(), 1u);
}

TEST(ClockSprite, AStoppedClockKeepsItsTime) {
    ClockSprite c;
    c.set_time(90000);
    for (int i = 0; i < 100; ++i) c.tick(0, 1000);
    EXPECT_EQ(c.get_time(), 90000u);
    EXPECT_EQ(c.text(), "1:30");
}

}  // namespace
