// A frame is one presentation of the screen: SDL_UpdateRects, SDL_UpdateRect
// or SDL_Flip called by the program (not the ones SDL makes inside another).
// Each is logged with its rectangles, may be saved as an image, and costs the
// script's frame time.
#include <SDL/SDL.h>

#include <string>

#include "tests/harness/preload/Guard.h"
#include "tests/harness/preload/Log.h"
#include "tests/harness/preload/Real.h"
#include "tests/harness/preload/Screenshot.h"
#include "tests/harness/preload/Session.h"
#include "tests/harness/preload/VirtualClock.h"

namespace {

// Counts how deep this thread is inside the three hooks below. It is per thread, so a presentation
// running on another thread cannot make an outer call here look like an inner one.
thread_local int present_depth = 0;
unsigned frame_count = 0;

// A frame request fires on the frame with exactly that number. A time request fires on the first
// frame at or after its time: with frames at 480 and 520 ms, "time 500" is taken at 520.
void take_due_shots(SDL_Surface* screen, unsigned frame) {
    e2h::Session& s = e2h::session();
    for (e2h::ShotRequest& r : s.script.shots) {
        if (r.done) continue;
        if (r.by_frame ? r.value != frame : r.value > e2h::elapsed_ms()) continue;
        // Marked before saving, so a time request whose save fails is logged once and not tried
        // again on each later frame.
        r.done = true;
        const std::string path = s.out_dir + "/" + r.name + ".png";
        if (e2h::save_png(screen, path))
            e2h::log_line("shot %u %u %s", frame, e2h::ticks(), path.c_str());
        else
            e2h::log_line("shot-failed %u %u %s", frame, e2h::ticks(), path.c_str());
    }
}

// The clock moves last, so the frame line and its shots both carry the time at which the frame was
// shown, before its cost is added.
void end_frame(SDL_Surface* screen, const char* call, int count, const SDL_Rect* rects) {
    const unsigned frame = ++frame_count;
    std::string line = "frame " + std::to_string(frame) + " " + std::to_string(e2h::ticks()) + " " +
                       call + " " + std::to_string(count);
    for (int i = 0; i < count; ++i) {
        const SDL_Rect& r = rects[i];
        line += " " + std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.w) +
                " " + std::to_string(r.h);
    }
    e2h::log_line("%s", line.c_str());
    take_due_shots(screen, frame);
    // The ull factor keeps the product in 64 bits: 5000 ms is 5000000000 ns, more than 32 bits
    // hold.
    e2h::advance_ns(e2h::session().script.frame_ms * 1000000ull);
}

// Has meaning only while the caller's Guard is alive, since that Guard brings the depth to 1.
bool counts() { return present_depth == 1 && e2h::on_main_thread(); }

}  // namespace

extern "C" {

void SDL_UpdateRects(SDL_Surface* screen, int count, SDL_Rect* rects) {
    // The guard must exist before the real call, so that a hook entered from inside SDL sees depth
    // 2 and logs no second frame.
    e2h::Guard guard(present_depth);
    E2H_REAL(SDL_UpdateRects)(screen, count, rects);
    // A negative count becomes 0, so the log shows 0 and no rectangle is read.
    if (counts()) end_frame(screen, "SDL_UpdateRects", count > 0 ? count : 0, rects);
}

void SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
    e2h::Guard guard(present_depth);
    E2H_REAL(SDL_UpdateRect)(screen, x, y, w, h);
    SDL_Rect r{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
               static_cast<Uint16>(h)};
    if (counts()) end_frame(screen, "SDL_UpdateRect", 1, &r);
}

int SDL_Flip(SDL_Surface* screen) {
    e2h::Guard guard(present_depth);
    const int result = E2H_REAL(SDL_Flip)(screen);
    SDL_Rect r{0, 0, static_cast<Uint16>(screen ? screen->w : 0),
               static_cast<Uint16>(screen ? screen->h : 0)};
    if (counts()) end_frame(screen, "SDL_Flip", 1, &r);
    return result;
}

}  // extern "C"
