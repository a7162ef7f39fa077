/*
 * Time runs down through set_time, which rewrites the text and calls the listener only when the
 * whole second changes.
 */
#include "engine/sprites/ClockSprite.h"

#include <cstdio>

ClockSprite::ClockSprite() { text() = "0:00"; }

void ClockSprite::set_time(Uint32 ms) {
    // Within the same whole second nothing is shown or told.
    if (ms / 1000 == remaining_ms / 1000) {
        remaining_ms = ms;
        return;
    }
    remaining_ms = ms;
    char buf[16];
    // Whole hours are dropped: 3,725,000 ms shows as 2:05.
    std::snprintf(buf, sizeof buf, "%u:%02u", (ms % 3600000u) / 60000u, (ms % 60000u) / 1000u);
    text() = buf;
    if (listener) listener->on_time_changed(this);
}

void ClockSprite::tick(Uint32 now, Uint32 dt) {
    if (running) {
        if (remaining_ms == 0) return;
        // Stops at 0, because the unsigned subtraction would wrap.
        set_time(dt >= remaining_ms ? 0 : remaining_ms - dt);
    }
    TextSprite::tick(now, dt);
}
