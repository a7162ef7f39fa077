#include "engine/frame/FrameLoop.h"

#include <SDL/SDL_gfxPrimitives.h>

#include <vector>

#include "engine/audio/MusicCtl.h"
#include "engine/core/EventPredicates.h"
#include "engine/core/RedrawNow.h"
#include "engine/frame/ScreenStack.h"
#include "engine/gfx/BlitJobManager.h"
#include "engine/gfx/MissingImageFile.h"
#include "engine/platform/OS.h"
#include "engine/platform/ProfileTimer.h"
#include "engine/sprites/PointerSprite.h"

namespace {

// Times the enclosing scope with a timer that may be absent.
class Timed {
public:
    explicit Timed(ProfileTimer* t) : timer(t) {
        if (timer) timer->start(1);
    }
    ~Timed() {
        if (timer) timer->stop();
    }
    Timed(const Timed&) = delete;
    Timed& operator=(const Timed&) = delete;

private:
    ProfileTimer* timer;
};

}  // namespace

FrameLoop::FrameLoop(AppState& state, bool mark_dirty_rects, const FrameTimers& timers)
    : state(state), mark_dirty_rects(mark_dirty_rects), timers(timers) {}

Uint32 FrameLoop::wait_before_frame(Uint32 since_last) {
    return since_last < kFrameMs ? kFrameMs - since_last : 0;
}

void FrameLoop::run() {
    last_frame = SDL_GetTicks();
    waited = 0;
    while (!screen_stack.empty()) {
        if (timers.loop) timers.loop->start(1);  // never stopped: it counts loop turns
        const Uint32 now = SDL_GetTicks();
        const Uint32 dt = now - last_frame;  // wraps like the tick count
        if (const Uint32 rest = wait_before_frame(dt)) {
            E2::OS::instance()->sleep_ms(static_cast<int>(rest));
            continue;
        }
        last_frame = now;
        if (!run_frame(now, dt)) break;
        Timed timed(timers.proc_event);
        drain_events();
        // The game cannot go on without its pictures; leave through the
        // normal shut-down so that the saved games are written.
        if (E2::image_file_missing()) break;
    }
}

bool FrameLoop::run_frame(Uint32 now, Uint32 elapsed) {
    BlitJobManager& jobs = BlitJobManager::instance();
    {
        Timed timed(timers.tick);
        screen_stack.front()->tick(now, elapsed);
        MusicCtl::instance().tick(now, elapsed);
        pointer_sprite.tick(now, elapsed);
    }
    jobs.tick(now, elapsed);
    if (screen_stack.empty()) return false;

    SDL_Surface* screen;
    {
        Timed timed(timers.display);
        screen = SDL_GetVideoSurface();
        if (!screen) return false;
        {
            Timed tde(timers.display_tde);
            // A tick may have changed the front, so it is read again.
            screen_stack.front()->display(screen);
            pointer_sprite.display(screen);
        }
        jobs.apply_effects();
        {
            Timed recalc(timers.display_recalc);
            jobs.recalc();
        }
        Timed exec(timers.display_exec);
        jobs.exec(screen);
    }
    present(screen);
    jobs.end_frame();
    return true;
}

void FrameLoop::present(SDL_Surface* screen) {
    std::vector<SDL_Rect>& rects = BlitJobManager::instance().update_rects;
    if (mark_dirty_rects) {
        for (const SDL_Rect& r : rects) {
            const Sint16 x2 = static_cast<Sint16>(r.x + r.w), y2 = static_cast<Sint16>(r.y + r.h);
            boxRGBA(screen, r.x, r.y, x2, y2, 255, 0, 0, 51);
            rectangleRGBA(screen, r.x, r.y, x2, y2, 255, 0, 0, 255);
        }
        SDL_Flip(screen);
        return;
    }
    Timed timed(timers.flip);
    if (!rects.empty()) SDL_UpdateRects(screen, static_cast<int>(rects.size()), rects.data());
}

// A quit overtakes everything queued in front of it.
bool FrameLoop::quit_pending(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return true;
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUITMASK) > 0;
}

void FrameLoop::on_active_event(const SDL_Event& event) {
    state.refresh();
    if (event.active.state & SDL_APPACTIVE) {
        TDE* front = screen_stack.front();
        if (event.active.gain)
            front->on_activated(state);
        else
            front->on_deactivated(state);
    }
    // The activation may have switched screens: a screen that has left
    // gets no more calls, so the focus goes to the front as it is now.
    if ((event.active.state & SDL_APPINPUTFOCUS) && !screen_stack.empty()) {
        TDE* front = screen_stack.front();
        if (event.active.gain)
            front->on_input_focus_gained(state);
        else
            front->on_input_focus_lost(state);
    }
}

bool FrameLoop::dispatch(const SDL_Event& event) {
    TDE* front = screen_stack.front();
    front->proc_event(event);
    if (!screen_stack.empty() && screen_stack.front() != front) {
        // Input meant for the old screen must not reach the new one.
        flush_input_events();
        redraw_now = 0;
        return true;
    }
    if (redraw_now) {
        // Show the button's new state before handling more input.
        redraw_now = 0;
        return false;
    }
    return true;
}

void FrameLoop::drain_events() {
    while (!screen_stack.empty()) {
        SDL_Event event;
        int got;
        if (state.active || waited) {
            got = SDL_PollEvent(&event);
        } else {
            // Iconified: sleep until something happens.
            got = SDL_WaitEvent(&event);
            if (got) waited = 1;
        }
        if (!got) {
            waited = 0;
            return;
        }
        if (quit_pending(event)) {
            screen_stack.clear();
            return;
        }
        switch (event.type) {
            case SDL_VIDEOEXPOSE:
                BlitJobManager::instance().invalidate();
                break;
            case SDL_ACTIVEEVENT:
                on_active_event(event);
                break;
            default:
                if (!dispatch(event)) return;
                break;
        }
    }
}
