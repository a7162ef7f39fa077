#include "engine/frame/FadeOverlays.h"

#include <algorithm>
#include <vector>

#include "engine/frame/ScreenStack.h"
#include "engine/gfx/BlitJob.h"
#include "engine/gfx/BlitJobManager.h"

namespace {
std::vector<TDEOverlay*>& live_overlays() {
    static std::vector<TDEOverlay*> live;
    return live;
}
}  // namespace

TDEOverlay::TDEOverlay(TDE* screen) : screen(screen) { live_overlays().push_back(this); }

TDEOverlay::~TDEOverlay() {
    auto& live = live_overlays();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void release_fade_overlays() {
    auto& live = live_overlays();
    while (!live.empty()) delete live.back();
}

void TDEOverlay::display(SDL_Surface* surface) {
    if (screen) screen->display(surface);
}

bool TDEOverlay::proc_event(const SDL_Event&) { return true; }

int fade_veil_alpha(Uint32 elapsed, Uint32 duration) {
    return static_cast<int>(static_cast<float>(elapsed) * 255.0f / static_cast<float>(duration));
}

namespace {

// Time is up on the first tick that passes the duration; only the front
// overlay may pop itself.
bool time_is_up(TDE* self, Uint32& elapsed_ms, Uint32 duration_ms, Uint32 dt) {
    elapsed_ms += dt;
    return elapsed_ms > duration_ms && !screen_stack.empty() && screen_stack.front() == self;
}

// One full-screen black rectangle over the wrapped screen.
void queue_veil(SDL_Surface* surface, int alpha) {
    if (!surface) return;
    BlitJobManager::instance().add(BlitJob(BlitJob::rect, BlitJob::alpha, nullptr,
                                           E2::Rect<int>(0, 0, surface->w, surface->h), 0x000000FF,
                                           alpha));
}

}  // namespace

FadeFromBlackOverlay::FadeFromBlackOverlay(TDE* new_screen, Uint32 duration)
    : TDEOverlay(new_screen), duration_ms(duration) {}

void FadeFromBlackOverlay::tick(Uint32, Uint32 elapsed) {
    if (time_is_up(this, elapsed_ms, duration_ms, elapsed)) pop_screen(screen_stack);
}

void FadeFromBlackOverlay::display(SDL_Surface* surface) {
    TDEOverlay::display(surface);
    if (elapsed_ms <= duration_ms)
        queue_veil(surface, 255 - fade_veil_alpha(elapsed_ms, duration_ms));
}

void FadeFromBlackOverlay::on_enter() {
    elapsed_ms = 0;
    // The screen may switch away at once, which deletes this overlay:
    // nothing may touch it after this call.
    if (screen) screen->on_enter();
}

void FadeFromBlackOverlay::on_leave() {
    // The new screen was entered when the fade-in began.
    screen_stack.push_front(screen);
    delete this;
}

FadeToBlackOverlay::FadeToBlackOverlay(TDE* old_screen, FadeFromBlackOverlay* next, Uint32 duration,
                                       Uint32 started_ms)
    : TDEOverlay(old_screen), duration_ms(duration), started_ms(started_ms), next(next) {}

void FadeToBlackOverlay::tick(Uint32, Uint32 elapsed) {
    if (!time_is_up(this, elapsed_ms, duration_ms, elapsed)) return;
    // The old screen leaves while this fade is still in front, so that a
    // switch it asks for on leaving redirects the fade.
    leave_old_screen();
    pop_screen(screen_stack);
}

void FadeToBlackOverlay::leave_old_screen() {
    if (!screen) return;
    TDE* old = screen;
    screen = nullptr;
    old->on_leave();
}

void FadeToBlackOverlay::display(SDL_Surface* surface) {
    TDEOverlay::display(surface);
    if (elapsed_ms <= duration_ms) queue_veil(surface, fade_veil_alpha(elapsed_ms, duration_ms));
}

void FadeToBlackOverlay::on_enter() { elapsed_ms = started_ms; }

void FadeToBlackOverlay::on_leave() {
    leave_old_screen();
    push_screen(screen_stack, next);
    delete this;
}
