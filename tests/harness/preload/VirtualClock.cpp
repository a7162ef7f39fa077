/*
 * Keeps virtual time as one nanosecond count and derives milliseconds and ticks on reading, so
 * sleeps shorter than a millisecond still add up.
 */
#include "tests/harness/preload/VirtualClock.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>

namespace e2h {
namespace {

std::atomic<uint64_t> now_ns{0};
std::atomic<uint32_t> start{0};

}  // namespace

void set_start_ticks(uint32_t ticks) { start = ticks; }

uint64_t elapsed_ns() { return now_ns; }

uint64_t elapsed_ms() { return now_ns / 1000000u; }

uint32_t ticks() { return static_cast<uint32_t>(start + elapsed_ms()); }

void advance_ns(uint64_t ns) { now_ns += ns; }

void advance_to_ms(uint64_t ms) {
    const uint64_t target = ms * 1000000u;
    // A time already passed leaves the clock as it is.
    if (target > now_ns) now_ns = target;
}

// On Linux the main thread's id equals the process id.
bool on_main_thread() { return syscall(SYS_gettid) == getpid(); }

}  // namespace e2h
