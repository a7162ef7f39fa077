// Sleeping on the main thread moves the virtual clock at once instead of
// waiting; with an epoch in the script the wall clock follows the virtual
// one too, so a program that seeds its random numbers with the time replays.
#include <SDL/SDL.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include "tests/harness/preload/Log.h"
#include "tests/harness/preload/Real.h"
#include "tests/harness/preload/Session.h"
#include "tests/harness/preload/VirtualClock.h"

namespace {

void sleep_virtually(const char* call, uint64_t ns) {
    e2h::session();
    e2h::log_line("sleep %u %s %llu", e2h::ticks(), call, static_cast<unsigned long long>(ns));
    e2h::advance_ns(ns);
}

}  // namespace

extern "C" {

Uint32 SDL_GetTicks(void) {
    e2h::session();
    return e2h::ticks();
}

void SDL_Delay(Uint32 ms) {
    if (!e2h::on_main_thread()) return E2H_REAL(SDL_Delay)(ms);
    sleep_virtually("SDL_Delay", ms * 1000000ull);
}

int usleep(useconds_t us) {
    if (!e2h::on_main_thread()) return E2H_REAL(usleep)(us);
    sleep_virtually("usleep", us * 1000ull);
    return 0;
}

int nanosleep(const struct timespec* request, struct timespec* remaining) {
    if (!e2h::on_main_thread() || !request || request->tv_nsec < 0 ||
        request->tv_nsec >= 1000000000 || request->tv_sec < 0)
        return E2H_REAL(nanosleep)(request, remaining);
    sleep_virtually("nanosleep", request->tv_sec * 1000000000ull + request->tv_nsec);
    if (remaining) *remaining = timespec{0, 0};
    return 0;
}

time_t time(time_t* out) noexcept {
    const e2h::Script& s = e2h::session().script;
    if (!s.has_epoch) return E2H_REAL(time)(out);
    const time_t now = static_cast<time_t>(s.epoch + e2h::elapsed_ms() / 1000);
    if (out) *out = now;
    return now;
}

int gettimeofday(struct timeval* tv, void* tz) noexcept {
    const e2h::Script& s = e2h::session().script;
    if (!s.has_epoch) return E2H_REAL(gettimeofday)(tv, tz);
    const uint64_t us = e2h::elapsed_ns() / 1000;
    tv->tv_sec = static_cast<time_t>(s.epoch + us / 1000000);
    tv->tv_usec = static_cast<suseconds_t>(us % 1000000);
    return 0;
}

}  // extern "C"
