/*
 * Adds up elapsed time as differences between clock readings. start opens an interval, accumulate
 * books it and begins the next, and stop books it and ends the run. The timers share one enable
 * stack and one clock, so pushing false or changing the clock affects them all.
 */
#include "engine/platform/ProfileTimer.h"

#include <time.h>

#include <vector>

namespace {

std::vector<bool>& enable_stack() {
    static std::vector<bool> stack;
    return stack;
}

ProfileClock current_clock = profile_monotonic_clock;

ProfileTime now() { return current_clock(); }

}  // namespace

void push_profile_enabled(bool enabled) { enable_stack().push_back(enabled); }

void pop_profile_enabled() {
    if (!enable_stack().empty()) enable_stack().pop_back();
}

bool profile_enabled() {
    const std::vector<bool>& stack = enable_stack();
    // An empty stack means disabled.
    return !stack.empty() && stack.back();
}

ProfileTime profile_monotonic_clock() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ProfileTime{ts.tv_sec, ts.tv_nsec / 1000};
}

void set_profile_clock(ProfileClock clock) {
    current_clock = clock != nullptr ? clock : profile_monotonic_clock;
}

ProfileTimer::ProfileTimer(const std::string& name_, bool start_now) : name(name_) {
    if (start_now && profile_enabled()) {
        running = 1;
        start_time = now();
    }
}

void ProfileTimer::start(unsigned n) {
    if (!profile_enabled()) return;
    count += n;
    // Starting a running timer adds ticks but keeps the open interval.
    if (!running) {
        running = 1;
        start_time = now();
    }
}

void ProfileTimer::stop() {
    // Must come before running is cleared, since accumulate ignores a stopped timer.
    accumulate();
    running = 0;
}

void ProfileTimer::accumulate() {
    if (!profile_enabled() || !running) return;
    const ProfileTime t = now();
    std::int64_t d_s = t.sec - start_time.sec;
    std::int64_t d_us = t.usec - start_time.usec;
    // Borrows a second: from 1 s 900000 to 3 s 100000 gives 2 and -800000, which becomes 1 s
    // 200000.
    if (d_us < 0) {
        d_us += 1000000;
        d_s -= 1;
    }
    total_usec += static_cast<std::int32_t>(d_us);
    total_sec += static_cast<std::int32_t>(d_s);
    // Both parts were below 1000000, so one carry is enough.
    if (total_usec > 999999) {
        total_usec -= 1000000;
        total_sec += 1;
    }
    start_time = now();
}

void ProfileTimer::restart() {
    if (!profile_enabled()) return;
    running = 1;
    // Time since the last reading is discarded; totals and count stay.
    start_time = now();
}

float ProfileTimer::seconds() const {
    return static_cast<float>(total_sec) + static_cast<float>(total_usec) / 1000000.0f;
}

float ProfileTimer::ms_per_tick() const {
    if (count == 0) return 0.0f;
    return seconds() * 1000.0f / static_cast<float>(count);
}

void ProfileTimer::print(std::ostream& out) const {
    // The trailing 0 is part of the established line format.
    out << name << ' ' << count << " ticks in " << seconds() << " seconds (" << ms_per_tick()
        << " ms/tick)" << 0;
}
