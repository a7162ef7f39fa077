// The frame loop: at most one frame every 10 ms over the front of the
// screen stack, then the events that arrived meanwhile.
#pragma once

#include <SDL/SDL.h>

#include "engine/core/AppState.h"

class ProfileTimer;

// The frame loop's phase timers, made by the start-up in this order.
struct FrameTimers {
    ProfileTimer* loop = nullptr;
    ProfileTimer* display = nullptr;
    ProfileTimer* display_tde = nullptr;
    ProfileTimer* display_recalc = nullptr;
    ProfileTimer* display_exec = nullptr;
    ProfileTimer* flip = nullptr;
    ProfileTimer* tick = nullptr;
    ProfileTimer* proc_event = nullptr;
};

class FrameLoop {
public:
    FrameLoop(AppState& state, bool mark_dirty_rects, const FrameTimers& timers = FrameTimers());

    // Runs until the screen stack is empty or the video surface is gone.
    void run();

    // One frame with its time and the time since the previous one.
    // False when the loop must end.
    bool run_frame(Uint32 now, Uint32 elapsed);

    // Hands the queued events to the front screen (see the rules in the
    // implementation). Stops early on quit and when a button changed.
    void drain_events();

    // How long to sleep before a frame may run, 0 when one may run now.
    static Uint32 wait_before_frame(Uint32 since_last);

    static constexpr Uint32 kFrameMs = 10;

private:
    void present(SDL_Surface* screen);
    bool quit_pending(const SDL_Event& event);
    void on_active_event(const SDL_Event& event);
    // False when draining must stop.
    bool dispatch(const SDL_Event& event);

    AppState& state;
    bool mark_dirty_rects;
    FrameTimers timers;
    Uint32 last_frame = 0;
    int waited = 0;
};
