// The program's clock under the harness: it stands still while the program
// computes and moves only when the main thread sleeps, waits for an event or
// presents a frame (with the script's frame cost).
#pragma once

#include <cstdint>

namespace e2h {

void set_start_ticks(uint32_t ticks);
uint64_t elapsed_ns();
uint64_t elapsed_ms();
// What SDL_GetTicks answers: the start ticks plus the elapsed milliseconds,
// wrapping like SDL's 32-bit count.
uint32_t ticks();
void advance_ns(uint64_t ns);
void advance_to_ms(uint64_t ms);

// Only the main thread's sleeps move the clock; other threads (SDL's audio
// thread) sleep for real so that they cannot run the clock away.
bool on_main_thread();

}  // namespace e2h
