/*
 * Checks how ProfileTimer turns clock readings into a tick count and a total of seconds and
 * microseconds. A fake clock replaces the real one, so a test sets fake_now, calls the timer and
 * compares exact totals. Whether the timer does anything depends on the top of a global enable
 * stack, which the tests push to first. The last test reads the real monotonic clock instead.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/platform/ProfileTimer.h"

namespace {

// A clock the test sets by hand; counts how often it is read.
ProfileTime fake_now;
int clock_reads = 0;
ProfileTime fake_clock() {
    ++clock_reads;
    return fake_now;
}

// The enable stack outlives a test, so depth_ counts the pushes still open and TearDown pops that
// many. A test that pops one of them itself must lower depth_ too.
class ProfileTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_profile_clock(fake_clock);
        clock_reads = 0;
        fake_now = {0, 0};
    }
    void TearDown() override {
        for (; depth_ > 0; --depth_) pop_profile_enabled();
        set_profile_clock(nullptr);
    }
    void push(bool on) {
        push_profile_enabled(on);
        ++depth_;
    }
    int depth_ = 0;
};

TEST_F(ProfileTimerTest, EmptyEnableStackCountsNothingAndReadsNoClock) {
    EXPECT_FALSE(profile_enabled());
    // The true asks for a start at construction, which has no effect while profiling is off.
    ProfileTimer t("idle", true);
    t.start(1);
    EXPECT_EQ(t.count, 0u);
    EXPECT_EQ(t.running, 0);
    t.restart();
    t.accumulate();
    t.stop();
    EXPECT_EQ(t.running, 0);
    EXPECT_EQ(clock_reads, 0);
}

TEST_F(ProfileTimerTest, EnableStackTopDecides) {
    push(true);
    EXPECT_TRUE(profile_enabled());
    push(false);
    EXPECT_FALSE(profile_enabled());
    pop_profile_enabled();
    --depth_;
    EXPECT_TRUE(profile_enabled());
    pop_profile_enabled();
    --depth_;
    EXPECT_FALSE(profile_enabled());
    pop_profile_enabled();  // popping an empty stack is harmless
    EXPECT_FALSE(profile_enabled());
}

TEST_F(ProfileTimerTest, StartCountsTicksAndOpensOneMeasurement) {
    push(true);
    ProfileTimer t("frame", false);
    EXPECT_EQ(t.running, 0);
    fake_now = {5, 100};
    t.start(2);
    fake_now = {7, 0};
    t.start(3);  // already running: only counts
    EXPECT_EQ(t.count, 5u);
    EXPECT_EQ(t.running, 1);
    EXPECT_EQ(t.start_time.sec, 5);
    EXPECT_EQ(t.start_time.usec, 100);
    t.stop();
    EXPECT_EQ(t.running, 0);
    // From 5.000100 to 7.000000 is 1.999900 s: the second start did not move start_time, and one
    // stop ends the measurement however many starts came before.
    EXPECT_EQ(t.total_sec, 1);
    EXPECT_EQ(t.total_usec, 999900);
}

TEST_F(ProfileTimerTest, BorrowAndCarryKeepMicrosecondsInRange) {
    push(true);
    ProfileTimer t("flip", false);
    fake_now = {10, 999900};
    t.start(1);
    fake_now = {11, 100};
    t.stop();
    // The seconds differ by 1 and the microseconds by -999800; borrowing one second leaves 0 and
    // 200.
    EXPECT_EQ(t.total_sec, 0);
    EXPECT_EQ(t.total_usec, 200);

    // 0.9999 s more carries into the seconds.
    fake_now = {20, 0};
    t.start(1);
    fake_now = {20, 999900};
    t.stop();
    // 200 + 999900 = 1000100 microseconds, so one second carries over and 100 remain.
    EXPECT_EQ(t.total_sec, 1);
    EXPECT_EQ(t.total_usec, 100);
    EXPECT_FLOAT_EQ(t.seconds(), 1.0001f);
}

TEST_F(ProfileTimerTest, AccumulateMeasuresConsecutiveStretchesWhileRunning) {
    push(true);
    ProfileTimer t("blit", false);
    fake_now = {1, 0};
    t.start(1);
    fake_now = {3, 0};
    // Adds the 2 s so far and moves start_time to now. Without that move the next call would count
    // them again and reach 5.5 s instead of 3.5.
    t.accumulate();
    EXPECT_EQ(t.running, 1);
    EXPECT_EQ(t.start_time.sec, 3);
    fake_now = {4, 500000};
    t.accumulate();
    EXPECT_EQ(t.total_sec, 3);
    EXPECT_EQ(t.total_usec, 500000);
}

TEST_F(ProfileTimerTest, StopWhileDisabledOnlyClearsRunning) {
    push(true);
    ProfileTimer t("x", true);
    EXPECT_EQ(t.running, 1);
    push(false);
    fake_now = {9, 0};
    t.stop();
    EXPECT_EQ(t.running, 0);
    EXPECT_EQ(t.total_sec, 0);
    EXPECT_EQ(t.total_usec, 0);
}

TEST_F(ProfileTimerTest, RestartReopensWithoutCounting) {
    push(true);
    ProfileTimer t("r", false);
    fake_now = {2, 0};
    t.restart();
    EXPECT_EQ(t.running, 1);
    EXPECT_EQ(t.count, 0u);
    fake_now = {3, 0};
    t.stop();
    EXPECT_EQ(t.total_sec, 1);
}

TEST_F(ProfileTimerTest, MsPerTickAndPrintedLine) {
    push(true);
    ProfileTimer t("flip", false);
    // With no ticks the result is 0 rather than a division by zero.
    EXPECT_EQ(t.ms_per_tick(), 0.0f);
    t.total_sec = 1;
    t.total_usec = 250000;
    t.count = 250;
    // 1250 ms spread over 250 ticks.
    EXPECT_FLOAT_EQ(t.ms_per_tick(), 5.0f);
    std::ostringstream out;
    t.print(out);
    EXPECT_EQ(out.str(), "flip 250 ticks in 1.25 seconds (5 ms/tick)0");
}

TEST(ProfileMonotonicClock, NeverRunsBackwards) {
    ProfileTime a = profile_monotonic_clock();
    ProfileTime b = profile_monotonic_clock();
    EXPECT_GE(a.usec, 0);
    EXPECT_LT(a.usec, 1000000);
    // Equal readings are allowed, since both calls can fall in the same microsecond.
    EXPECT_TRUE(b.sec > a.sec || (b.sec == a.sec && b.usec >= a.usec));
}

}  // namespace
