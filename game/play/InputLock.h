// The first 1000 ms of a dialog that ends a round: it takes every event
// and does nothing with it, so that a key or click meant for the game
// cannot dismiss it unseen. Counted down by the dialog's own ticks.
#pragma once

#include <SDL/SDL.h>

#include <algorithm>

struct InputLock {
    static constexpr Uint32 length_ms = 1000;

    Uint32 ms = 0;

    void start() { ms = length_ms; }
    bool held() const { return ms != 0; }
    // Counts down by dt and stops at exactly 0, however long the frame;
    // true in the tick that ends the lock.
    bool run_down(Uint32 dt) {
        if (ms == 0) return false;
        ms -= std::min(dt, ms);
        return ms == 0;
    }
};
