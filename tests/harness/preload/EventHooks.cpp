// Scripted input enters SDL's queue once its virtual time has come, whenever
// the program looks at the queue. SDL_PushEvent does not touch the mouse or
// application state the way real input does, so those follow the script here,
// changing when the event enters the queue as they would in SDL.
#include <SDL/SDL.h>
#include <unistd.h>

#include "tests/harness/preload/Guard.h"
#include "tests/harness/preload/Log.h"
#include "tests/harness/preload/Real.h"
#include "tests/harness/preload/Session.h"
#include "tests/harness/preload/VirtualClock.h"

namespace {

struct Mouse {
    int x = 0, y = 0;
    int rel_x = 0, rel_y = 0;  // since the last SDL_GetRelativeMouseState
    Uint8 buttons = 0;
};

Mouse mouse;
Uint8 app_mask = 0;  // the flags the script has set so far
Uint8 app_bits = 0;
size_t next_event = 0;
thread_local int queue_depth = 0;

const char* type_name(Uint8 type) {
    switch (type) {
        case SDL_KEYDOWN:
            return "keydown";
        case SDL_KEYUP:
            return "keyup";
        case SDL_MOUSEMOTION:
            return "motion";
        case SDL_MOUSEBUTTONDOWN:
            return "buttondown";
        case SDL_MOUSEBUTTONUP:
            return "buttonup";
        case SDL_ACTIVEEVENT:
            return "active";
        case SDL_VIDEOEXPOSE:
            return "expose";
        case SDL_QUIT:
            return "quit";
        default:
            return "other";
    }
}

// Fills in what SDL itself would put into the event at this moment.
void complete(const e2h::ScriptEvent& se, SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION) {
        e.motion.state = mouse.buttons;
        e.motion.xrel = static_cast<Sint16>(e.motion.x - mouse.x);
        e.motion.yrel = static_cast<Sint16>(e.motion.y - mouse.y);
    } else if (e.type == SDL_KEYDOWN && se.default_unicode) {
        const int sym = e.key.keysym.sym;
        const bool shift = e.key.keysym.mod & (KMOD_SHIFT | KMOD_CAPS);
        Uint16 u = 0;
        if (sym >= 32 && sym < 127) u = shift && sym >= 'a' && sym <= 'z' ? sym - 32 : sym;
        if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) u = '\r';
        if (sym == SDLK_BACKSPACE || sym == SDLK_TAB || sym == SDLK_ESCAPE) u = sym;
        if (sym >= SDLK_KP0 && sym <= SDLK_KP9) u = '0' + (sym - SDLK_KP0);
        if (sym == SDLK_KP_MINUS) u = '-';
        if (sym == SDLK_KP_PERIOD) u = '.';
        e.key.keysym.unicode = u;
    }
    // Without unicode translation SDL leaves the character out.
    if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && SDL_EnableUNICODE(-1) == 0)
        e.key.keysym.unicode = 0;
}

void update_state(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            mouse.rel_x += e.motion.x - mouse.x;
            mouse.rel_y += e.motion.y - mouse.y;
            mouse.x = e.motion.x;
            mouse.y = e.motion.y;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            mouse.rel_x += e.button.x - mouse.x;
            mouse.rel_y += e.button.y - mouse.y;
            mouse.x = e.button.x;
            mouse.y = e.button.y;
            const Uint8 bit = SDL_BUTTON(e.button.button);
            mouse.buttons =
                e.type == SDL_MOUSEBUTTONDOWN ? mouse.buttons | bit : mouse.buttons & ~bit;
            break;
        }
        case SDL_ACTIVEEVENT:
            app_mask |= e.active.state;
            app_bits = e.active.gain ? app_bits | e.active.state : app_bits & ~e.active.state;
            break;
        default:
            break;
    }
}

// Real input passes SDL_EventState and the event filter; pushed events skip
// both, so they are applied here.
const char* admission(SDL_Event& e) {
    if (SDL_EventState(e.type, SDL_QUERY) != SDL_ENABLE) return "ignored";
    SDL_EventFilter filter = SDL_GetEventFilter();
    if (filter && !filter(&e)) return "filtered";
    return "queued";
}

// False when SDL's queue is full; the event then waits for the next look.
bool deliver(const e2h::ScriptEvent& se) {
    SDL_Event e = se.event;
    complete(se, e);
    const char* verdict = admission(e);
    const bool queued = verdict[0] == 'q';
    if (queued && E2H_REAL(SDL_PushEvent)(&e) != 0) {
        e2h::log_line("queue-full %u %d", e2h::ticks(), se.line);
        return false;
    }
    update_state(e);
    e2h::log_line("event %u %d %s %s", e2h::ticks(), se.line, type_name(e.type), verdict);
    return true;
}

void feed_due_events() {
    if (!e2h::on_main_thread()) return;
    e2h::Guard guard(queue_depth);
    if (!guard.outermost()) return;
    const auto& events = e2h::session().script.events;
    const uint64_t now = e2h::elapsed_ms();
    while (next_event < events.size() && events[next_event].at_ms <= now) {
        if (!deliver(events[next_event])) return;
        ++next_event;
    }
}

bool script_has_more() { return next_event < e2h::session().script.events.size(); }

// SDL's own wait polls every 10 ms; with a virtual clock the wait ends at the
// next scripted event. When the script has no more, only a signal (SDL turns
// SIGTERM into SDL_QUIT) can end it, so the clock stands still and the wait
// polls in real time.
int wait_for_event(SDL_Event* event) {
    bool reported_forever = false;
    for (;;) {
        feed_due_events();
        E2H_REAL(SDL_PumpEvents)();
        const int n =
            E2H_REAL(SDL_PeepEvents)(event, 1, event ? SDL_GETEVENT : SDL_PEEKEVENT, SDL_ALLEVENTS);
        if (n < 0) return 0;
        if (n > 0) return 1;
        if (script_has_more()) {
            const uint32_t from = e2h::ticks();
            e2h::advance_to_ms(e2h::session().script.events[next_event].at_ms);
            e2h::log_line("wait %u %u", from, e2h::ticks());
        } else {
            if (!reported_forever) e2h::log_line("wait-forever %u", e2h::ticks());
            reported_forever = true;
            E2H_REAL(usleep)(10000);
        }
    }
}

}  // namespace

extern "C" {

void SDL_PumpEvents(void) {
    feed_due_events();
    E2H_REAL(SDL_PumpEvents)();
}

int SDL_PollEvent(SDL_Event* event) {
    feed_due_events();
    return E2H_REAL(SDL_PollEvent)(event);
}

int SDL_PeepEvents(SDL_Event* events, int count, SDL_eventaction action, Uint32 mask) {
    feed_due_events();
    return E2H_REAL(SDL_PeepEvents)(events, count, action, mask);
}

int SDL_WaitEvent(SDL_Event* event) {
    if (!e2h::on_main_thread()) return E2H_REAL(SDL_WaitEvent)(event);
    return wait_for_event(event);
}

Uint8 SDL_GetMouseState(int* x, int* y) {
    if (x) *x = mouse.x;
    if (y) *y = mouse.y;
    return mouse.buttons;
}

Uint8 SDL_GetRelativeMouseState(int* x, int* y) {
    if (x) *x = mouse.rel_x;
    if (y) *y = mouse.rel_y;
    mouse.rel_x = mouse.rel_y = 0;
    return mouse.buttons;
}

void SDL_WarpMouse(Uint16 x, Uint16 y) {
    E2H_REAL(SDL_WarpMouse)(x, y);
    mouse.x = x;
    mouse.y = y;
    e2h::log_line("warp %u %u %u", e2h::ticks(), x, y);
}

Uint8 SDL_GetAppState(void) {
    const e2h::Script& s = e2h::session().script;
    Uint8 state = E2H_REAL(SDL_GetAppState)();
    if (s.has_appstate) state = s.appstate;
    return (state & ~app_mask) | (app_bits & app_mask);
}

}  // extern "C"
