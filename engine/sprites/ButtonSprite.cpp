/*
 * Runs a button as a state machine driven by the mouse: the handlers pick a new state, and
 * set_state changes the shown image, mouse interest, glow timer and hover sound together. Moves go
 * through set_state_and_redraw and do not click; presses and releases go through
 * set_state_and_fire, which compares the old and new state to decide on a click. The timer
 * advanced by tick gives display the strength of the glow.
 */
#include "engine/sprites/ButtonSprite.h"

#include "engine/audio/SoundHandles.h"
#include "engine/core/EffectsLevel.h"
#include "engine/core/RedrawNow.h"
#include "engine/gfx/BlitJob.h"
#include "engine/gfx/BlitJobManager.h"
#include "engine/gfx/Surf.h"

namespace {

constexpr Uint32 kGlowInMs = 150;
constexpr Uint32 kGlowOutMs = 400;

bool is_lit(int s) { return s == ButtonSprite::over || s == ButtonSprite::down; }

}  // namespace

ButtonSprite::ButtonSprite() {
    wants_mouse_motion = 1;
    wants_mouse_buttons = 1;
}

void ButtonSprite::tick(Uint32 now, Uint32 dt) {
    Sprite::tick(now, dt);
    state_ms += dt;
}

void ButtonSprite::display(SDL_Surface* screen) {
    Sprite::display(screen);
    if (state == off || !Surf::is_loaded(glow) || !effects_button_glow()) return;
    // Fading in, 75 ms gives 75 * 255 / 150 = 127; fading out, 100 ms gives 300 * 255 / 400 = 191.
    // Once the fade-out time is over nothing is queued.
    int alpha;
    if (is_lit(state))
        alpha = state_ms < kGlowInMs ? static_cast<int>(state_ms * 255 / kGlowInMs) : 255;
    else if (state_ms < kGlowOutMs)
        alpha = static_cast<int>((kGlowOutMs - state_ms) * 255 / kGlowOutMs);
    else
        return;
    BlitJobManager::instance().add(BlitJob(
        BlitJob::surf, BlitJob::additive, glow,
        E2::Rect<int>(static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0), 0x000000FF, alpha));
}

bool ButtonSprite::contains(int px, int py) {
    if (Surf::is_loaded(surf)) return Sprite::contains(px, py);
    // Without a loaded image for the current state, the first loaded one sets the clickable area;
    // its right and bottom edges lie outside.
    for (Surf* img : images) {
        if (Surf::is_loaded(img))
            return x <= px && px < x + img->width() && y <= py && py < y + img->height();
    }
    return false;
}

void ButtonSprite::load() {
    for (Surf* img : images)
        if (img) img->load();
}

void ButtonSprite::unload() {
    for (Surf* img : images)
        if (img) img->unload();
}

void ButtonSprite::set_enabled(bool enabled) {
    if (enabled)
        enable();
    else
        disable();
}

void ButtonSprite::enable() { set_state(up); }
void ButtonSprite::disable() { set_state(off); }

void ButtonSprite::on_state_changed(int old_state) {
    if (!is_enabled() || !Surf::is_loaded(glow)) return;
    // Going between over and down keeps the timer running, so a press does not restart the glow.
    const bool lights_up = is_lit(state) && !is_lit(old_state);
    const bool goes_dark = state == up && is_lit(old_state);
    if (lights_up || goes_dark) state_ms = 0;
}

void ButtonSprite::set_state(int s) {
    const int old = state;
    state = s;
    // A value outside the four states leaves no image to draw.
    surf = (s >= 0 && s < 4) ? images[s] : nullptr;
    const unsigned interested = s == off ? 0 : 1;
    wants_mouse_motion = interested;
    wants_mouse_buttons = interested;
    // Called after state is assigned, because the handler compares the new state with the old one
    // passed in.
    on_state_changed(old);
    if (is_enabled() && Surf::is_loaded(glow) && !is_lit(old) && is_lit(s)) play_over_sound();
}

bool ButtonSprite::set_state_and_redraw(int s) {
    const bool changed = s != state;
    if (changed) redraw_now = 1;
    set_state(s);
    return changed;
}

void ButtonSprite::set_state_and_fire(int s) {
    const int old = state;
    set_state(s);
    // Normally a click is a release from down. A pointer dragged off has already set the state to
    // up, so a later release does not count.
    const bool click =
        fire_on_press ? (s == down && old != down) : (old == down && (s == up || s == over));
    if (!click) return;
    play_click_sound();
    // By index: a listener may add another while it is told, which would
    // move the vector's storage from under an iterator.
    for (size_t i = 0; i < listeners.size(); ++i)
        if (listeners[i]) listeners[i]->on_click(this);
}

void ButtonSprite::add_listener(Listener* l) { listeners.push_back(l); }

void ButtonSprite::play_click_sound() {
    if (snd_button_down) snd_button_down->play();
}

void ButtonSprite::play_over_sound() {
    if (snd_button_over) snd_button_over->play();
}

bool ButtonSprite::on_mouse_move(int px, int py, bool no_button_held) {
    if (!is_enabled()) return false;
    // With a button held, entering the area shows down rather than over.
    if (contains(px, py)) return set_state_and_redraw(no_button_held ? over : down);
    if (state == up) return false;
    return set_state_and_redraw(up);
}

bool ButtonSprite::on_mouse_down(int, int) {
    if (!is_enabled()) return false;
    set_state_and_fire(down);
    return true;
}

bool ButtonSprite::on_mouse_up(int, int) {
    if (!is_enabled()) return false;
    set_state_and_fire(over);
    return true;
}
