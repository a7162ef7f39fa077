// Profiling timers: named accumulators of wall-clock time and tick counts
// for the phases of the frame loop. They count only while the top of the
// enable stack is true; otherwise each call costs one check and reads no
// clock.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

void push_profile_enabled(bool enabled);
void pop_profile_enabled();
bool profile_enabled();

// A point in time as whole seconds and microseconds (0..999999).
struct ProfileTime {
    std::int64_t sec = 0;
    std::int64_t usec = 0;
};

// The timers' clock. The default is monotonic, so that totals never run
// backwards when the time of day is set; tests inject their own.
using ProfileClock = ProfileTime (*)();
ProfileTime profile_monotonic_clock();
// Passing nullptr restores the monotonic clock.
void set_profile_clock(ProfileClock clock);

class ProfileTimer {
public:
    ProfileTimer(const std::string& name, bool start_now);

    void start(unsigned n);
    void stop();
    void accumulate();
    void restart();
    float seconds() const;
    float ms_per_tick() const;
    void print(std::ostream& out) const;

    std::string name;
    std::uint32_t count = 0;
    int running = 0;
    std::int32_t total_sec = 0;
    std::int32_t total_usec = 0;
    ProfileTime start_time;
};
